// The reading screens: the three help books, the about pages and the closing picture.
#pragma once

#include <cstdint>
#include <span>

namespace rw {

class CapButLTWindw;

// Help books.
inline constexpr int16_t kOptionsHelp = 0;
inline constexpr int16_t kGameHelp = 1;
inline constexpr int16_t kSettingsHelp = 2;

// The coded pages of a help book, in the mode played (outside the classic mode the game's book
// also tells of the additions).
std::span<const char* const> Help_book_pages(int16_t book);

// Shows a help book over the knot backdrop until EXIT HELP. Closing the game book drops a
// pending click selection and builds the game screen again; after the other books the caller
// redraws its own screen.
void show_help(int16_t book);

// Pages through the book's coded pages in the window until EXIT HELP; a page that cannot be
// decoded leaves the window as it was.
void help_pages(const char* const* pages, int16_t count, CapButLTWindw* window);

// The six about pages under the title pictures, with PREVIOUS, NEXT and EXIT; returns on EXIT.
// The screen is not put back.
void show_about();

// The picture that stands behind the quit question, drawn without a fade.
void show_closing();

}  // namespace rw
