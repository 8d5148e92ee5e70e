// The random-input tester's checks of the game between events: the game against the rules,
// the working record and the move list against the game, a save and load of the game, and the
// files the program left in the scratch folder.
#pragma once

#include <string>
#include <vector>

#include "rules/position.h"

namespace rw::monkey {

// The game on the board (ply 0, no step under way) replayed from the initial layout by the
// rules: every half-move legal for the side then to move, with the captures the history holds
// and the packed positions; then the board, the king, the piece counts, the captured counts, the
// side and player to move, the last capture and the end of the game as the replay gives them.
// "" when all agree, else what did not. The game is left exactly as it was.
std::string Check_game_by_the_rules();

// The working record's move lines and the move list's lines against the history: one record
// line per half-move with its number, move and captures, a closing line exactly when the game
// is over (none while it goes on, and a single one saying how it ended when it is over); the
// move list showing the last ten half-moves. "" when they agree. While the box that tells how the
// game ended is up (ending_box_up), the closing line may still be missing: the game writes it when
// the box is closed.
std::string Check_record_and_move_list(bool ending_box_up = false);

// Saves the game with the game's own writer under path (a name the file dialog never makes),
// reads it back with the game's own reader, loads it into the game's tables and compares each
// with the game as it was; the game's tables are put back afterwards and the file removed.
// The printed moves of the loaded game (its record's move lines) must be those of the working
// record. record_lines false leaves that last comparison out. "" when all agree.
std::string Check_save_and_load(const std::string& path, bool record_lines);

// A half-move the rules refuse although it goes along a row or column of the side's own piece
// to an empty square (it passes through a piece, or lands where the piece may not stand), as a
// stale move of the search would; false when the position has none.
bool Blocked_move(Move* move);

// Drops the closing line at the end of the working record (what a game over that is not told
// in its record looks like): the fault the record check is there to find. False when the
// record is not open or does not end with a closing line.
bool Drop_closing_line();

// Plays a half-move on the game's tables as the game's move step does, without asking the
// rules: the fault the checks are there to find (the tester's --plant and the tests use it).
void Play_unchecked(const Move& m);

// The scratch folder's files: nothing outside data/, the save folders and the data link;
// no new folders; rsys/ as it was (its listing given); none whose path is not a typed name
// but the start of one (the name was cut) unless cut_names is false; after an orderly end
// (session_ended), no temporary file left behind. "" when all is well.
struct TreeRules {
    std::vector<std::string> save_folders;  // relative to the scratch folder, "data" first
    std::string rsys_listing;
    // The paths typed into the folders whose long names do not fit the file dialog, relative
    // to the scratch folder: a file there that is none of them but the start of one was
    // written under a cut name.
    std::vector<std::string> long_names;
    bool cut_names = true;
};
std::string Check_files(const TreeRules& rules, bool session_ended);

// Every file under the folder with its size and time, one per line (for rsys/).
std::string Listing(const std::string& folder);

// The move written as the game writes it ("e5-b5").
std::string Move_text(const Move& m);

}  // namespace rw::monkey
