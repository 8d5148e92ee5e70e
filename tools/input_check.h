// The game's input check installed in a developer tool: a real window (the desktop's, or SDL's
// dummy video driver where there is no display) and the game's host of the search.
#pragma once

namespace rw::tool {

// Opens the window and installs the game's search host; false with a message when no window
// can be had.
bool Install_real_input_check();
// Takes the host away and closes the window.
void Remove_real_input_check();

}  // namespace rw::tool
