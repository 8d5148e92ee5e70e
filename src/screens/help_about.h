// The reading screens: the help books, the about pages and the closing picture behind the quit
// question.
#pragma once

#include <cstdint>

namespace rw {

// Help books: 0 the options help, 1 the game help (which builds the game screen again when it
// closes), 2 the settings help.
inline constexpr int16_t kOptionsHelp = 0;
inline constexpr int16_t kGameHelp = 1;
inline constexpr int16_t kSettingsHelp = 2;

void show_help(int16_t book);
// The about pages; the caller redraws its own screen afterwards.
void show_about();
// The closing picture, drawn without a fade in the colours then in force.
void show_closing();

// The box that stands in for a screen that is not there yet.
void not_yet_box();

}  // namespace rw
