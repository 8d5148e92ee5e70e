// Replacing a file through a temporary file beside it.
#include "files/safe_file.h"

#include <filesystem>
#include <system_error>

#include "files/coded_file.h"
#include "files/file_ops.h"

namespace rw {

namespace fs = std::filesystem;

// Each write that Begin started and Finish did not end has its temporary file closed and removed
// when the SafeFile goes.
SafeFile::~SafeFile() {
    Abandon();
}

bool SafeFile::Begin(const std::string& path) {
    // A second Begin on the same object first drops the temporary file of the one before.
    Abandon();
    std::error_code error;
    fs::path target = path;
    // A link is resolved to the file it names, so the rename replaces that file and leaves the
    // link in place; a link that cannot be resolved refuses the write.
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
    // A bare name such as "settings.txt" has no parent part, so the temporary file goes in the
    // current folder.
    if (folder.empty()) {
        folder = ".";
    }
    temp_ = Create_temp_file_in(folder.string(), &temp_path_);
    if (temp_ == nullptr) {
        temp_path_.clear();
        return false;
    }
    // The new file keeps the old one's permissions.
    if (exists) {
        // A failure to copy the permissions is not checked; the write goes on.
        fs::permissions(temp_path_, status.permissions(), error);
    }
    target_ = target.string();
    return true;
}

bool SafeFile::Finish() {
    if (temp_ == nullptr) {
        return false;
    }
    // Each step runs even after one fails, so the temporary file is always closed; the result is
    // false if any step failed.
    bool ok = !file_ops::Has_failed(temp_);
    ok = file_ops::Flush(temp_) && ok;
    ok = file_ops::Close(temp_) && ok;
    temp_ = nullptr;
    // The name is checked again: whatever stands there now must still be a regular file.
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        ok = false;
    }
    // The rename runs only when every step before it succeeded.
    ok = ok && file_ops::Rename(temp_path_, target_);
    if (!ok) {
        file_ops::Remove(temp_path_);
    }
    temp_path_.clear();
    return ok;
}

void SafeFile::Abandon() {
    if (temp_ != nullptr) {
        file_ops::Close(temp_);
        temp_ = nullptr;
    }
    if (!temp_path_.empty()) {
        file_ops::Remove(temp_path_);
        temp_path_.clear();
    }
}

DialogFile dialog_file;

void Release_dialog_file(const std::string& path, bool written) {
    if (!written && !dialog_file.created.empty() && dialog_file.created == path) {
        std::error_code error;
        // Only a regular file that is still empty goes; a failed size query does not compare equal
        // to zero, so the file is kept.
        if (fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 && !error) {
            file_ops::Remove(path);
        }
    }
    dialog_file.created.clear();
}

bool Write_bytes(std::FILE* stream, const void* bytes, size_t count) {
    return file_ops::Write(stream, bytes, count);
}

}  // namespace rw
