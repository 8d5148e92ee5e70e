// Writing a file whole or not at all: every file the program keeps is written to a temporary
// file in its own folder, every write and the close are checked, and only then the temporary
// file is renamed over the old one. A failure leaves the old file as it was.
#pragma once

#include <cstdio>
#include <string>

namespace rw {

class SafeFile {
  public:
    SafeFile() = default;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    ~SafeFile();  // a write that was not finished is abandoned

    // Starts writing path. False when path names something that is not a regular file (a folder,
    // a device), which is never replaced, or when its folder cannot take the temporary file. A
    // symbolic link is followed: the file it names is the one replaced.
    bool Begin(const std::string& path);

    // The temporary file, open for binary writing (nullptr before Begin).
    std::FILE* stream() const { return temp_; }

    // Checks every write, flushes and closes the temporary file and renames it over the file.
    // False, with the old file whole and the temporary file removed, when any step failed.
    bool Finish();

    // Closes and removes the temporary file; the old file stays as it was.
    void Abandon();

  private:
    std::FILE* temp_ = nullptr;
    std::string temp_path_;
    std::string target_;
};

// A new name the file-name dialog created, empty, to be sure it can be written ("" when none
// waits for its writer). The save or print that asked for the name removes the file again when
// its write fails, so a failed write leaves nothing behind.
struct DialogFile {
    std::string created;
};
extern DialogFile dialog_file;

// After a failed write to path: removes the file the dialog created there, if it is still an
// empty file. Forgets the dialog's file either way (a written file is the writer's).
void Release_dialog_file(const std::string& path, bool written);

// Writes the bytes to the stream; false when they were not all written.
bool Write_bytes(std::FILE* stream, const void* bytes, size_t count);

}  // namespace rw
