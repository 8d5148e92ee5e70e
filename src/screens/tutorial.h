// The tutorial: 34 pages in a pane beside a live board, with prepared positions, demonstration
// moves played silently and squares marked with yellow frames. The game in progress is set
// aside in a temporary saved game while it runs and comes back when it ends.
#pragma once

namespace rw {

// Runs the tutorial until "Back to Options menu"; the game in progress is then back as it was.
void run_tutorial();

}  // namespace rw
