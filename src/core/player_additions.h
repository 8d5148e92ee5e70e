// The additions of the default mode made for a new player's second round, one name each: each
// reads the mode in one place (the classic mode gives the game as it first was).
#pragma once

namespace rw {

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

}  // namespace rw
