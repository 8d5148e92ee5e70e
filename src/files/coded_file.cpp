// Decoding and encoding coded files through temporary files in data/.
#include "files/coded_file.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/fatal.h"
#include "core/messages.h"
#include "files/file_ops.h"
#include "files/safe_file.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Copies every byte of in to out, shifted by delta (mod 256); false when a read or a write
// failed.
bool copy_shifted(std::FILE* in, std::FILE* out, int delta) {
    unsigned char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            buffer[i] = static_cast<unsigned char>(buffer[i] + delta);
        }
        if (!Write_bytes(out, buffer, got)) {
            return false;
        }
    }
    return std::ferror(in) == 0;
}

// Writes a copy of the open stream in, shifted by delta, to path through a SafeFile.
bool write_shifted(std::FILE* in, const std::string& path, int delta) {
    SafeFile out;
    return out.Begin(path) && copy_shifted(in, out.stream(), delta) && out.Finish();
}

// The counter of temporary names runs for the whole program, from a random start so that two
// runs rarely try the same names; an existing file is skipped in any case.
uint32_t temp_counter = std::random_device{}();

uint32_t next_temp_number() {
    return temp_counter++;
}

}  // namespace

bool Decode_stream(std::FILE* coded, std::FILE* plain) {
    return copy_shifted(coded, plain, -kCodeOffset);
}

void make_data_dir() {
    std::error_code error;
    if (fs::is_directory(kDataDir, error)) {
        return;
    }
    fs::create_directory(kDataDir, error);
    if (!fs::is_directory(kDataDir, error)) {
        Fatal_exit("Unable to create 'data' sub-directory.", -1, -1, 1);
    }
}

void Restart_temp_names(uint32_t start) {
    temp_counter = start;
}

bool Try_make_temp_name(std::string* name) {
    std::error_code error;
    fs::create_directory(kDataDir, error);
    return fs::is_directory(kDataDir, error) && Try_make_temp_name_in(kDataDir, name);
}

bool Try_make_temp_name_in(const std::string& folder, std::string* name) {
    std::error_code error;
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        uint32_t number = next_temp_number();
        std::string candidate = folder + "/RW";
        for (int i = 0; i < 6; ++i) {
            candidate += kDigits[number % 36];
            number /= 36;
        }
        candidate += ".$$$";
        // "x": created new or not at all, so no existing file is ever taken over.
        if (std::FILE* file = file_ops::Open(candidate, "wbx")) {
            file_ops::Close(file);
            *name = candidate;
            return true;
        }
        if (fs::exists(candidate, error)) {
            continue;  // taken: try the next name
        }
        return false;  // nothing can be created in the folder
    }
    return false;
}

std::string Make_temp_name() {
    make_data_dir();
    std::string name;
    if (!Try_make_temp_name(&name)) {
        Fatal_exit("Unable to create a temporary file in 'data' sub-directory.", -1, -1, 1);
    }
    return name;
}

std::FILE* Decode_file(const std::string& coded_path, const std::string& temp_name) {
    std::FILE* coded = file_ops::Open(coded_path, "rb");
    if (coded == nullptr) {
        return nullptr;
    }
    std::FILE* plain = file_ops::Open(temp_name, "w+b");
    if (plain == nullptr) {
        file_ops::Close(coded);
        return nullptr;
    }
    const bool copied = Decode_stream(coded, plain);
    if (!file_ops::Close(plain) || !copied) {
        file_ops::Close(coded);
        return nullptr;  // a decoded text cut short would read as another file
    }
    plain = file_ops::Open(temp_name, "r+b");
    if (plain == nullptr) {
        message_boxes().err_msg("Can't open tmp file:", temp_name.c_str(), 8, -1, -1);
        file_ops::Close(coded);
        Request_shut_down();
    }
    file_ops::Close(coded);
    return plain;
}

std::FILE* Encode_file(const std::string& coded_path, const std::string& plain_path) {
    std::FILE* plain = file_ops::Open(plain_path, "rb");
    if (plain == nullptr) {
        return nullptr;
    }
    const bool written = write_shifted(plain, coded_path, kCodeOffset);
    file_ops::Close(plain);
    Delete_file(plain_path, 1);
    return written ? file_ops::Open(coded_path, "rb") : nullptr;
}

int16_t Close_temp_file(std::FILE* stream, const std::string& name) {
    file_ops::Close(stream);
    return Delete_file(name, 1);
}

int16_t Delete_file(const std::string& path, int16_t report) {
    std::error_code error;
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, error);
    if (error && report == 1) {
        message_boxes().err_msg("Can't clear read-only attrib. of file:", path.c_str(), 8, -1, -1);
    }
    if (!file_ops::Remove(path)) {
        if (report == 1) {
            message_boxes().err_msg("Can't delete temporary file:", path.c_str(), 8, -1, -1);
        }
        return 1;
    }
    return 0;
}

bool Code_copy(const std::string& in_path, const std::string& out_path, bool encode) {
    std::FILE* in = file_ops::Open(in_path, "rb");
    if (in == nullptr) {
        return false;
    }
    const bool written = write_shifted(in, out_path, encode ? kCodeOffset : -kCodeOffset);
    file_ops::Close(in);
    return written;
}

int Read_line(std::FILE* stream, char* buffer, int count) {
    int n = 0;
    int c = 0;
    int read = 0;
    while (n < count && (c = std::fgetc(stream)) != EOF) {
        ++read;
        // A carriage return before the line feed belongs to the line end: the pair counts as
        // the one line feed, also when the return is the count-th character.
        if (c == '\r') {
            const int next = std::fgetc(stream);
            if (next == '\n') {
                ++read;
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, stream);
            }
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    if (n == 0) {
        buffer[0] = '\0';
        return 0;
    }
    if (c == EOF && n < count) {
        buffer[n] = '\0';  // the last line of the file, without its line end
    } else {
        buffer[n - 1] = '\0';
    }
    // A carriage return at the very end of the file is not part of the text either.
    const size_t length = std::strlen(buffer);
    if (length > 0 && buffer[length - 1] == '\r') {
        buffer[length - 1] = '\0';
    }
    return read;
}

}  // namespace rw
