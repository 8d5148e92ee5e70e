// Coded text files (every byte shifted by kCodeOffset), temporary names in data/, deletion.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace rw {

// The one offset of every coded file, for reading and for writing. The data files built into
// rsys/ are coded with it too.
inline constexpr uint8_t kCodeOffset = 0x2A;

inline constexpr const char* kDataDir = "data";

// Makes sure the data sub-directory exists; fatal "Unable to create 'data' sub-directory."
// when it cannot be created.
void make_data_dir();

// A fresh temporary name "data/XXXXXXXX.$$$". The file is created empty and exclusively, so the
// name never names a file that existed before, even one left by an earlier run; whoever asked
// for the name owns the file and deletes it.
std::string Make_temp_name();

// The same without the fatal error: false when no temporary file can be made in data/ (the
// folder cannot be made, or nothing can be created in it).
bool Try_make_temp_name(std::string* name);

// The same in any folder: a fresh name "FOLDER/RWXXXXXX.$$$" created empty and exclusively;
// false when nothing can be created there.
bool Try_make_temp_name_in(const std::string& folder, std::string* name);

// Restarts the counter of temporary names at the given number, as another run might have
// started it (tests use it to meet the names an earlier run left behind).
void Restart_temp_names(uint32_t start);

// Decodes every byte of the coded stream into the plain stream, from where each stands to the
// end; false when a read or a write failed. The one decoder of the program's coded files.
bool Decode_stream(std::FILE* coded, std::FILE* plain);

// Decodes the coded file into the temporary file and returns a stream on it, open for reading
// and writing at its start; nullptr when the coded file cannot be opened or the temporary file
// cannot be written whole.
std::FILE* Decode_file(const std::string& coded_path, const std::string& temp_name);

// Codes the plain file into the coded file (through a SafeFile: a failure leaves an old coded
// file whole) and deletes the plain file. Returns the new coded file open for reading; nullptr
// when the plain file cannot be opened (nothing is deleted then) or the coded file cannot be
// written whole.
std::FILE* Encode_file(const std::string& coded_path, const std::string& plain_path);

// Closes the stream, then deletes the file with messages; returns Delete_file's result.
int16_t Close_temp_file(std::FILE* stream, const std::string& name);

// Makes the file writable and deletes it; report 1 shows problems in error boxes.
// 0 = deleted, 1 = the deletion failed.
int16_t Delete_file(const std::string& path, int16_t report);

// Writes a copy of in_path to out_path with every byte coded (+kCodeOffset) or decoded
// (-kCodeOffset), leaving in_path as it is; false, with an old out_path whole, when in_path
// cannot be read or out_path cannot be written whole.
bool Code_copy(const std::string& in_path, const std::string& out_path, bool encode);

// Reads up to count characters, stopping after a line feed; the last character stored (the
// line feed or the count-th character) becomes the terminator. A carriage return before the
// line feed is part of the line end. Returns the characters read.
int Read_line(std::FILE* stream, char* buffer, int count);

}  // namespace rw
