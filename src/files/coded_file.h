// Coded text files (every byte shifted by kCodeOffset), read into memory and written whole;
// temporary names; deletion.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace rw {

// The one offset of every coded file, for reading and for writing. The data files built into
// rsys/ are coded with it too.
inline constexpr uint8_t kCodeOffset = 0x2A;

// The folder the program writes into in a checkout; Data_dir() (files/game_folders.h) is the one
// in use.
inline constexpr const char* kDataDir = "data";

// Makes sure the folder the program writes into exists (with its parents: the player's data
// folder may be the first of them); fatal "Unable to create 'data' sub-directory." (naming the
// folder where it is another) when it cannot be created.
void make_data_dir();

// The same without the fatal error: false when the folder is not there and cannot be made.
bool Try_make_data_dir();

// A fresh temporary name "data/RWXXXXXX.$$$" (in the folder the program writes into), created
// empty and exclusively, so the name never names a file that existed before, even one left by
// an earlier run; whoever asked for the name owns the file and deletes it. False when no
// temporary file can be made there (the folder cannot be made, or nothing can be created in
// it): a failed operation for the caller, never the end of the program.
bool Try_make_temp_name(std::string* name);

// The same in any folder: a fresh name "FOLDER/RWXXXXXX.$$$" created empty and exclusively;
// false when nothing can be created there.
bool Try_make_temp_name_in(const std::string& folder, std::string* name);

// Creates a fresh temporary file in the folder as Try_make_temp_name_in does and keeps it open
// for binary writing; nullptr when nothing can be created there.
std::FILE* Create_temp_file_in(const std::string& folder, std::string* name);

// Restarts the counter of temporary names at the given number, as another run might have
// started it (tests use it to meet the names an earlier run left behind).
void Restart_temp_names(uint32_t start);

// Reads the file whole; false when it cannot be opened or read. With decode, every byte is
// decoded (-kCodeOffset): the one decoder of the program's coded files. The text lives in
// memory, so reading a coded file writes nothing anywhere.
bool Read_whole_file(const std::string& path, std::string* text, bool decode);
inline bool Read_coded_file(const std::string& path, std::string* text) {
    return Read_whole_file(path, text, true);
}

// Codes the text (+kCodeOffset) into path through a SafeFile: whole or not at all, an old file
// kept when the new one cannot be written whole.
bool Write_coded_file(const std::string& path, const std::string& text);

// A text in memory read line by line, as the program reads its decoded files.
class TextLines {
  public:
    explicit TextLines(std::string text = {}) : text_(std::move(text)) {}

    // Reads up to count characters, stopping after a line feed; the last character stored (the
    // line feed or the count-th character) becomes the terminator. A carriage return before the
    // line feed is part of the line end. Returns the characters read (0 at the end).
    int Read_line(char* buffer, int count);

    // The next character (as unsigned char), or EOF at the end.
    int Get() { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_++]) : EOF; }
    void Rewind() { at_ = 0; }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
    size_t at_ = 0;
};

// Makes the file writable and deletes it; report 1 shows problems in error boxes.
// 0 = deleted, 1 = the deletion failed.
int16_t Delete_file(const std::string& path, int16_t report);

// Writes a copy of in_path to out_path with every byte coded (+kCodeOffset) or decoded
// (-kCodeOffset), leaving in_path as it is; false, with an old out_path whole, when in_path
// cannot be read or out_path cannot be written whole.
bool Code_copy(const std::string& in_path, const std::string& out_path, bool encode);

}  // namespace rw
