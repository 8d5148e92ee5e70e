// Coded files read into memory and written through SafeFile, temporary names, deletion.
#include "files/coded_file.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/fatal.h"
#include "core/messages.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/safe_file.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Shifts every byte of the text by delta (mod 256).
void shift(std::string* text, int delta) {
    for (char& c : *text) {
        c = static_cast<char>(static_cast<unsigned char>(c) + delta);
    }
}

// Writes the text to path through a SafeFile.
bool write_whole(const std::string& path, const std::string& text) {
    SafeFile out;
    return out.Begin(path) && Write_bytes(out.stream(), text.data(), text.size()) && out.Finish();
}

// The counter of temporary names runs for the whole program, from a random start so that two
// runs rarely try the same names; an existing file is skipped in any case.
uint32_t temp_counter = std::random_device{}();

uint32_t next_temp_number() {
    return temp_counter++;
}

}  // namespace

void make_data_dir() {
    if (!Try_make_data_dir()) {
        const std::string message = Data_dir() == kDataDir
                                        ? std::string("Unable to create 'data' sub-directory.")
                                        : "Unable to create the folder " + Data_dir() + ".";
        Fatal_exit(message.c_str(), -1, -1, 1);
    }
}

bool Try_make_data_dir() {
    std::error_code error;
    if (fs::is_directory(Data_dir(), error)) {
        return true;
    }
    fs::create_directories(Data_dir(), error);
    return fs::is_directory(Data_dir(), error);
}

void Restart_temp_names(uint32_t start) {
    temp_counter = start;
}

bool Try_make_temp_name(std::string* name) {
    return Try_make_data_dir() && Try_make_temp_name_in(Data_dir(), name);
}

bool Try_make_temp_name_in(const std::string& folder, std::string* name) {
    std::FILE* file = Create_temp_file_in(folder, name);
    if (file == nullptr) {
        return false;
    }
    file_ops::Close(file);  // an empty file: nothing to lose in its close
    return true;
}

std::FILE* Create_temp_file_in(const std::string& folder, std::string* name) {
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
            *name = candidate;
            return file;
        }
        if (fs::exists(candidate, error)) {
            continue;  // taken: try the next name
        }
        return nullptr;  // nothing can be created in the folder
    }
    return nullptr;
}

bool Read_whole_file(const std::string& path, std::string* text, bool decode) {
    text->clear();
    std::FILE* in = file_ops::Open(Rsys_path(path), "rb");
    if (in == nullptr) {
        return false;
    }
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        text->append(buffer, got);
    }
    const bool read = std::ferror(in) == 0;
    file_ops::Close(in);  // only read: its close loses nothing
    if (!read) {
        text->clear();
        return false;
    }
    if (decode) {
        shift(text, -kCodeOffset);
    }
    return true;
}

bool Write_coded_file(const std::string& path, const std::string& text) {
    std::string coded = text;
    shift(&coded, kCodeOffset);
    return write_whole(path, coded);
}

int TextLines::Read_line(char* buffer, int count) {
    int n = 0;
    int c = 0;
    int read = 0;
    while (n < count && (c = Get()) != EOF) {
        ++read;
        // A carriage return before the line feed belongs to the line end: the pair counts as
        // the one line feed, also when the return is the count-th character.
        if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') {
            ++at_;
            ++read;
            c = '\n';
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
        buffer[n] = '\0';  // the last line of the text, without its line end
    } else {
        buffer[n - 1] = '\0';
    }
    // A carriage return at the very end of the text is not part of it either.
    const size_t length = std::strlen(buffer);
    if (length > 0 && buffer[length - 1] == '\r') {
        buffer[length - 1] = '\0';
    }
    return read;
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
    std::string text;
    if (!Read_whole_file(in_path, &text, false)) {
        return false;
    }
    shift(&text, encode ? kCodeOffset : -kCodeOffset);
    return write_whole(out_path, text);
}

}  // namespace rw
