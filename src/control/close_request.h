// Closing the window: a request to quit that loses nothing. A game on the board is saved into
// the folder the program writes into (data/ in a checkout) under a name the player's own saves can
// never have (quitting keeps it the same way), the next run takes it up again, and the program ends
// through Shut_down. While a search, a move or a take back is under way the request waits for it to
// finish; meanwhile every wait for an answer reads Esc.
#pragma once

#include <string>

namespace rw {

// Where a game is kept when the window closes: not an 8.3 name, so the file dialog never makes
// it and never overwrites it. kClosedGamePath is its path in a checkout, Closed_game_path() in
// the folder in use.
inline constexpr const char* kClosedGameName = "closed-window.rwg";
inline constexpr const char* kClosedGamePath = "data/closed-window.rwg";
std::string Closed_game_path();

// Keeps the game in progress for the next start, where "Resume game" continues it: the game on
// the board (finished or not), or the one set aside while the settings menu or the tutorial
// has the board, saved as Closed_game_path(). True when it was kept or there was none; otherwise
// an error box says "The game could not be saved," and then `instead` (what happens instead),
// and the result is false. Closing the window and quitting both keep the game this way.
bool Keep_game_for_next_start(const char* instead);

// Keep_game_for_next_start when the game changed since it was last kept (or taken up) and no
// step that changes it is under way; with instead nullptr a failure says nothing. True when it
// kept the game now.
bool Keep_changed_game(const char* instead);

// The window's game watcher, installed from the start: the game is kept after every change, so
// that no way of ending the program (a kill, the window destroyed from outside) loses more than
// the half-move under way. A failure says nothing: quitting and closing the window keep the
// game again and say so when they fail.
void Keep_changed_game_quietly();

// Where the game may just have changed (a half-move played, a new game, the settings left) and
// before the program takes more input, the installed watcher runs: Keep_changed_game_quietly
// unless another is installed (the web page installs its own, which says when it cannot). It
// never runs while a step that changes the game is under way; nullptr installs none.
void Set_game_watcher(void (*watcher)());
void Game_changed();

// Makes the window's close request end the program this way.
void Install_close_request();

// A close request waits for the end of a step that changes the game.
bool Close_pending();

// A step that changes the game (a search, a move, a take back) is under way: the game's
// tables may be half changed, and a close request would wait for the step's end.
bool Game_step_under_way();

// Holds a close request back while it lives; the outermost one acts on it when it ends.
class Close_deferred {
  public:
    Close_deferred();
    ~Close_deferred();
    Close_deferred(const Close_deferred&) = delete;
    Close_deferred& operator=(const Close_deferred&) = delete;
};

// At start-up: a game kept when the window closed becomes the game to resume. The file stays
// until a newer game replaces it (or, when no game is left to keep, quitting removes it), so
// that a program ended from outside before the next change still has it. 1 when there was one.
int Take_up_closed_game();

}  // namespace rw
