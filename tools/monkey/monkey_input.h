// The random-input tester's events: plausible input for the screen the program shows, one event
// at a time from a seeded generator, with the follow-up a person gives once a question, a text
// box or a file dialog is up.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "rules/position.h"

namespace rw::monkey {

// The screen as the tester sees it from the program's tables and the screen's text.
enum class Screen { StartUp, Options, Game, Settings, Tutorial, Other };
const char* Screen_name(Screen screen);

// The box or dialog in front, read from its caption on the screen.
enum class Dialog { None, Message, Question, Quit, FileName, Move, PlayerName, AsgardName, Help };

// What the game screen is waiting for.
struct GameView {
    int16_t board_size = 13;
    bool player_to_move = false;  // a Midgard player may move (the board takes presses)
    bool over = false;            // the game has ended
    std::vector<Move> legal;      // the legal half-moves of the side to move
};

// The folders typed file names go to, as typed: relative names go into data/.
struct Places {
    std::string saves;         // absolute: the save folder
    std::string deep_fits;     // absolute: a folder whose files' paths fit the dialog's field
    std::string deep_long;     // absolute: a folder whose files' paths do not fit it
    std::string data_long;     // relative to data/: the same for a relative name
    std::string missing;       // absolute: a folder that does not exist
    std::string through_file;  // absolute: a "folder" that is a file, so nothing goes in it
    std::string locked;        // absolute: a folder without write permission (for non-root)
};

// The folders of a scratch folder (absolute): saves/ with its folders below it.
Places Places_for(const std::string& scratch);

// A menu: left, top, width and number of items (each item a band of 11 pixels from 24 pixels
// below the top).
struct MenuPlace {
    int x, y, width, items;
};

struct Event {
    std::vector<headless::Step> steps;
    std::string what;       // for the trace and the failure report
    bool close = false;     // asks to close the window
    bool quit_yes = false;  // answers YES to what may be the quit question
    // A path typed into a folder whose long names do not fit the file dialog (as typed; a
    // short base name there fits).
    std::string long_name;
};

class EventMaker {
  public:
    EventMaker(uint32_t seed, Places places);

    // The next event for the screen and the dialog in front; searching: the program is
    // thinking (computer_thinking: on the computer's turn); mouse_only: keys cannot be typed now
    // (the program has not read the last key).
    Event next(Screen screen, Dialog dialog, const GameView& view, bool searching,
               bool computer_thinking, bool mouse_only);

    // How many of the search's input checks pass before the next event: a computer's search is
    // mostly left to finish, a few are interrupted at once (a key while the computer thinks).
    long search_patience(bool computer_thinking);

    std::mt19937& rng() { return rng_; }

  private:
    Event game_event(const GameView& view, bool searching, bool computer_thinking);
    Event options_event();
    Event settings_event();
    Event tutorial_event();
    Event start_up_event();
    Event other_event(bool characters);
    Event dialog_event(Dialog dialog, const GameView& view);

    Event key_event(uint16_t code, const std::string& what);
    Event fkey(int n, const char* where);
    Event click_event(int x, int y, const std::string& what);
    Event ctrl(char letter, const char* where);
    Event menu_click(const MenuPlace& menu, const char* where, int* item);
    Event drag_event(const GameView& view, const Move& m, bool beside);
    Event two_clicks(const GameView& view, const Move& m);
    Event typed_move(const GameView& view, int kind);
    Event rub_out(int count);
    Event file_name_event();
    Event name_event(bool personality);
    Event wait_event();
    Event close_event();

    std::string move_text_variant(const Move& m);
    std::string garbage(int length, bool printable_only);
    Move random_move(const GameView& view);
    int uniform(int lo, int hi);
    bool chance(double p);
    // Picks an index by weight.
    size_t pick(const std::vector<double>& weights);

    std::mt19937 rng_;
    Places places_;
    bool early_ = false;  // the search in progress is to be interrupted at once
};

}  // namespace rw::monkey
