// Which game is played: the default mode, with the additions listed in
// docs/CHANGES-FROM-DOS.md under "Additions for the player", or the classic mode, which gives
// the game exactly as it first was: the same screens, texts and behaviour. The mode is chosen
// once at start-up (--classic, or classic=1 in the settings file). The code asks for an
// addition by its name below, never for the mode; the toolkit and the record code are told
// what to do by their callers. The rules and the computer players are the same in both.
#pragma once

#include <cstddef>
#include <string>

namespace rw {

// The mode itself: for the start-up that chooses it, a report of it, and tests.
bool Classic_mode();
void Set_classic_mode(bool classic);

// ---- The additions of the default mode, one name each ----

// After a save or a print a box says the file's name and its folder.
bool Says_where_written();
// The file box in plain words, with the files it can open listed under its name field.
bool Plain_file_box();
// Questions take plain Y and N, Enter for the highlighted answer, the arrows and Tab.
bool Questions_take_player_keys();
// The printed record names the players as they are at the end, and a winner by name.
bool Printed_record_names_players();
// A line under the settings menu tells the typical time of a computer move.
bool Thinking_time_shown();
// A name that does not fit the game screen ends in "..." where it is shown.
bool Long_names_cut();
// "Contacting Asgard" ends with Esc, as the rest of the title sequence does.
bool Asgard_scene_skippable();
// The board marks the last half-move's squares.
bool Last_move_marked();
// The end of a game says how, in the middle of the screen and in the INFORMATION pane.
bool Ending_says_how();
// A refused move, typed or on the board, says why; a press that does nothing says so.
bool Refusal_says_why();
// The MOVES pane scrolls back through the whole game (PgUp, PgDn, the wheel, its edge).
bool Moves_pane_scrolls();
// Left, Right, Home and End look back over the game from the game screen.
bool Looking_back_offered();
// Mani Time-Reckoner, the strong search, plays beside the cast of 29 and is found with Up and
// Down in the computer player box.
bool Strong_player_offered();

// The file boxes propose the file's name alone, selected, so that typing replaces it.
bool Proposed_name_selected();
// After a refused typed move the move box comes back with the text selected.
bool Refused_text_selected();
// New game and Load ask only over a game that is neither finished nor saved as it stands, in
// one wording; the quit question says that the game is kept.
bool Questions_spare_kept_games();
// A long name and "to move" (or "thinking") on the game screen stand a character apart.
bool Status_apart_from_name();
// Up and Down move through the options menu, Enter chooses, Esc goes back to the game.
bool Options_menu_takes_arrows();
// The thinking time under the settings menu says it is an idle computer's.
bool Idle_computer_time();
// The printed record's date is written year, month, day, as calendars do.
bool Printed_date_in_calendar_form();
// The help pages describe the additions (the marks, looking back, the MOVES pane's keys).
bool Help_describes_additions();
// The settings help goes on with the rule sets: a list of them, then a page or two on each.
bool Rule_sets_in_help();
// The settings offer the rule sets beside our own rules (kept in the settings file); the
// classic mode plays our own rules only.
bool Rule_sets_offered();

// After a finished game Mani goes over it on A: his score, his better moves, a graph, his
// notes in the printed game.
bool Ask_mani_offered();

// The room the game screen has for a name: 19 characters.
inline constexpr size_t kShownNameLength = 19;

// A person's name as the screens and the printed copy of the record show it: whole, or where
// long names are cut and it does not fit, its first 16 characters and "...".
std::string Shown_name(const std::string& name);

// Sets the mode for one scope and puts back the one before (for tests).
class ScopedPlayMode {
  public:
    explicit ScopedPlayMode(bool classic) : before_(Classic_mode()) { Set_classic_mode(classic); }
    ~ScopedPlayMode() { Set_classic_mode(before_); }
    ScopedPlayMode(const ScopedPlayMode&) = delete;
    ScopedPlayMode& operator=(const ScopedPlayMode&) = delete;

  private:
    bool before_;
};

}  // namespace rw
