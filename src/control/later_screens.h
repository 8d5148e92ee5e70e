// The settings menu and the tutorial. Until they are built each shows a plain "not yet" box.
#pragma once

namespace rw {

// The settings menu: board size, players, side swap and thinking level.
void Settings_menu();
// The tutorial, which gives the game in progress back when it ends.
void Tutorial();

}  // namespace rw
