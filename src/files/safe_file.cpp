// Replacing a file through a temporary file beside it.
#include "files/safe_file.h"

#include <filesystem>
#include <system_error>

#include "files/coded_file.h"

namespace rw {

namespace fs = std::filesystem;

SafeFile::~SafeFile() {
    Abandon();
}

bool SafeFile::Begin(const std::string& path) {
    Abandon();
    std::error_code error;
    fs::path target = path;
    if (fs::is_symlink(target, error)) {
        target = fs::weakly_canonical(target, error);
        if (error) {
            return false;
        }
    }
    const fs::file_status status = fs::status(target, error);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        return false;
    }
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    if (!Try_make_temp_name_in(folder.string(), &temp_path_)) {
        temp_path_.clear();
        return false;
    }
    temp_ = std::fopen(temp_path_.c_str(), "wb");
    if (temp_ == nullptr) {
        std::remove(temp_path_.c_str());
        temp_path_.clear();
        return false;
    }
    // The new file keeps the old one's permissions.
    if (exists) {
        fs::permissions(temp_path_, status.permissions(), error);
    }
    target_ = target.string();
    return true;
}

bool SafeFile::Finish() {
    if (temp_ == nullptr) {
        return false;
    }
    bool ok = std::ferror(temp_) == 0;
    ok = std::fflush(temp_) == 0 && ok;
    ok = std::fclose(temp_) == 0 && ok;
    temp_ = nullptr;
    // The name is checked again: whatever stands there now must still be a regular file.
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        ok = false;
    }
    ok = ok && std::rename(temp_path_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        std::remove(temp_path_.c_str());
    }
    temp_path_.clear();
    return ok;
}

void SafeFile::Abandon() {
    if (temp_ != nullptr) {
        std::fclose(temp_);
        temp_ = nullptr;
    }
    if (!temp_path_.empty()) {
        std::remove(temp_path_.c_str());
        temp_path_.clear();
    }
}

bool Write_bytes(std::FILE* stream, const void* bytes, size_t count) {
    return std::fwrite(bytes, 1, count, stream) == count;
}

}  // namespace rw
