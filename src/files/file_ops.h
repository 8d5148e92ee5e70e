// Every file operation of the program that can change or lose something: opening, writing,
// flushing, closing, renaming and removing a file go through these wrappers. They count the
// operations of the run, and a test can make any one of them fail as a full disk or a broken
// device would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace rw {

// The operations counted so far and the one to fail.
struct FileOpsState {
    uint64_t count = 0;    // the operations of this run so far
    uint64_t fail_at = 0;  // the number of the operation that fails; 0 while none is to fail
    // Streams whose write or flush was made to fail: they report an error until closed.
    std::vector<std::FILE*> failed_streams;
    // When set, every operation is noted there as "number what path" (a test's view).
    std::vector<std::string>* trace = nullptr;
    std::vector<std::pair<std::FILE*, std::string>> stream_names;  // kept while tracing
    // Streams open for writing: their close completes a change.
    std::vector<std::FILE*> writers;
    // Called after every completed change of a file, once it is on disk: a stream opened for
    // writing has been closed, a file renamed or removed. The web page keeps the data folder in
    // the browser's storage this way. nullptr while no one needs to know.
    void (*after_change)() = nullptr;
};
extern FileOpsState file_ops_state;

namespace file_ops {

// std::fopen; nullptr when the file cannot be opened.
std::FILE* Open(const std::string& path, const char* mode);

// Writes the bytes; false when they were not all written (the stream then reports an error).
bool Write(std::FILE* stream, const void* bytes, size_t count);
bool Write_text(std::FILE* stream, const std::string& text);

// Flushes the stream's buffer to the file; false when that failed.
bool Flush(std::FILE* stream);

// Closes the stream (always); false when the close reported a failure. A stream only read can
// ignore the result.
bool Close(std::FILE* stream);

// Renames from over to; false when nothing was renamed.
bool Rename(const std::string& from, const std::string& to);

// Removes the file; false when it is still there (or never was).
bool Remove(const std::string& path);

// A write or a flush of the stream failed (its error indicator, or a fault made by a test).
bool Has_failed(std::FILE* stream);

}  // namespace file_ops

// For tests: the number of file operations of the run so far; a path's operations are the
// difference of the count after and before it.
uint64_t File_operations();

// For tests: the k-th file operation from now (k >= 1) fails; 0 makes none fail.
void Fail_file_operation(uint64_t k);

}  // namespace rw
