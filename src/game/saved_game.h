// Saved games: the "V0.1" format, its writer Save_game and its checked reader Load_game.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "ai/ai_state.h"
#include "files/coded_file.h"
#include "game/control_state.h"
#include "rules/rule_set.h"
#include "rules/rules.h"

namespace rw {

inline constexpr const char* kSaveTag = "V0.1";
// The line after the packed positions that names the rule set of a game of another rule set
// than ours ("rules:Copenhagen"); a game of our own rules has none, as files had before.
inline constexpr const char* kSaveRulesKey = "rules:";
inline constexpr const char* kDefaultSaveName = "runeward.rwg";

// Save_game's status.
inline constexpr int16_t kSaveDone = 0;  // saved, or the dialog was cancelled
inline constexpr int16_t kSaveNoGame = 1;
inline constexpr int16_t kSaveFailed = 2;

// Writes the game to a coded file. form 0 asks for the name, 1 takes the given one; force 1
// saves even when there is no game; keep_open 1 returns the coded file open for reading (none
// when it cannot be opened again, the save done all the same). The text is made in memory and
// written through a temporary file beside the destination, whole or not at all: a failed save
// leaves an old file as it was, and a save outside data/ writes nothing into data/.
std::FILE* Save_game(int16_t form, const char* name, int16_t force, int16_t keep_open,
                     int16_t* status);

// Reads a saved game. form 0 asks for the name (and, over a game in progress, whether to
// destroy it unless quiet is 1), 1 takes the given one. The whole file is read and checked
// before anything of the game in progress changes: a refused file leaves the game and its
// record as they were. A game of another rule set than ours is refused in the classic mode,
// which plays our own rules alone. 1 = loaded.
int16_t Load_game(int16_t form, const char* name, int16_t quiet);

// Everything a saved game holds, read and checked.
struct SavedGame {
    char move_list_lines[kMoveListLines][kPaneLineSize];
    char black_name[kPlayerNameSize];
    char white_name[kPlayerNameSize];
    char midgard_name[2][kNameSize];
    int16_t black_personality, white_personality, pick_state;
    Params params;
    int16_t side, moves_played, no_game, player, game_over;
    int16_t captured_white, captured_black, king_row, king_col, black_count, white_count;
    int16_t last_capture_index, size_value, packed_size, use_reply, list_line, pv_end0;
    int16_t start_depth[2], win_offset[2], max_depth[2];
    int16_t board[kMaxBoard][kMaxBoard];
    Move pv[kPlies];
    int16_t repeated[kHistorySize + 1];
    HistoryEntry history[kHistorySize];
    std::string record_lines[kHistorySize + 5];
    uint8_t past_board[kHistorySize + 1][kMaxPacked];
    RuleSetId rule_set = RuleSetId::kRuneward;
};

// The folder of the last game the player saved or loaded through the file dialog ("" before
// the first): another place for a rescue file when the data folder takes no new files.
struct PlayerFolder {
    std::string path;
};
extern PlayerFolder player_folder;

// Reads a decoded saved game from its text into out and checks every value against the
// tables it goes into, and the values against each other: the history is replayed by the file's
// rule set from the first packed position (another rule set than ours by its referee) and must
// give the packed positions, captures (the first three of each
// half-move), repetition flags, last capture, board, side to move and end of game the file
// holds, and an expected reply to be played must be legal. A rule set the game does not know,
// or whose board is not the file's, is refused. On refusal returns false with the reason (a
// short sentence). The game in progress is unchanged either way.
bool Read_saved_game(const std::string& decoded, SavedGame* out, std::string* reason);

// Decodes and reads the saved game of a coded file without touching data/ (for the developer
// tool, the fuzzer and the tests).
std::unique_ptr<SavedGame> Read_saved_game_file(const std::string& path, std::string* reason);

// Makes the checked saved game the game on the board (the record aside): Clear_game, its rule
// set (Set_game_rule_set; another rule set's referee plays the history again), every table, the
// profiles; the search is not paused.
void Install_saved_game(const SavedGame& s);

// How the finished game on the board ended: what its position shows (Game_status without the
// legal-move question), and otherwise that the side to move had no legal move.
GameStatus Ended_game_status();

// Outside the classic mode, tells in a short box where a save or a print went:
// "Saved as game1.rwg" / "in ~/.local/share/runeward" (what is "Saved as" or "Printed as").
void Tell_where_written(const char* what, const std::string& path);

// The closing line of the finished game on the board, as the record ends with it ("White
// Wins!", "Black Wins!" or one of the draws): Ending_texts of Ended_game_status.
std::string Closing_line();

}  // namespace rw
