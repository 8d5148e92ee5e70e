// The computer player's state: the personalities and active profiles, and the search tables.
#pragma once

#include <cstdint>

#include "ai/board_masks.h"
#include "rules/position.h"

namespace rw {

inline constexpr int kPersonalities = 29;  // computer personalities 0 ... 28
// One more Asgard player after the cast, outside the classic mode: the strong search, which
// thinks by the clock (ai/strong_player.h). Its name is the program's own, not the strategy
// file's.
inline constexpr int16_t kStrongPlayer = kPersonalities;
inline constexpr const char* kStrongPlayerName = "Mani Time-Reckoner";
inline constexpr int kMidgardSlot = 29;     // the profile of every Midgard player
inline constexpr int kProfileSize = 17;     // strategy numbers u0 ... u16
inline constexpr int kNameSize = 21;        // a personality's name: 20 characters and the end
inline constexpr int kPlayerNameSize = 22;  // a player's name as the game shows it
inline constexpr int16_t kInfinity = 32767;

// One instance, `ai`, for the whole run. The rules' state `game` holds what the search shares
// with the rules: ply, the move lists, pv, the killer tables and the win offsets.
struct AiState {
    // The personalities read from the strategy file, and slot 29 for Midgard players. The names
    // have the strong player's after the cast's.
    char asgard_name[kPersonalities + 1][kNameSize];
    int16_t profile[kPersonalities + 1][kProfileSize];
    // The profile each player (0 black, 1 white) evaluates with.
    int16_t active_profile[2][kProfileSize];

    // Search settings per player, from the thinking level.
    int16_t max_depth[2];
    int16_t start_depth[2];

    // The search.
    int16_t qdepth;                        // no move is searched beyond this ply
    int16_t move_index[kPlies];            // the move being searched at each ply (1-based)
    int16_t score[kPlies];                 // value or bound after the move at each ply
    int16_t pv_end[kPlies];                // last ply of the line backed up into each ply
    int16_t root_score[kMovesPerPly + 1];  // value of each root move, latest search
    int16_t depth_reached;                 // iteration finished last, or in progress
    int16_t paused;                        // stopped for input; the next call resumes
    int16_t pause_ply;
    int16_t search_done;    // nothing left to search until a move is made
    int16_t forced_result;  // +1 proved white win, -1 black win, 0 none
    int16_t poll_count;     // 0 ... 10
    int32_t last_blink;     // second of the last "thinking" blink

    // The position as bit masks, kept with the board while the search runs, and the packed
    // position at the root, from which the packed positions of the search are made.
    BoardMasks masks;
    // The masks before the move made at each ply, put back when the move is taken back:
    // copying them costs less than changing them back square by square.
    BoardMasks masks_before[kPlies];
    uint8_t root_packed[kMaxPacked];

    // Moves made inside the search since the program started (the bench counts them).
    uint64_t nodes;
};

extern AiState ai;

// Who plays each colour and under which name. One instance, `players`; the game control, the
// settings and the saved games read and change it.
struct Players {
    int16_t black_personality;
    int16_t white_personality;
    char black_name[kPlayerNameSize];  // the black player's name (record header, game screen)
    char white_name[kPlayerNameSize];
    char midgard_name[2][kNameSize];  // the name a Midgard player on each side goes by
};

extern Players players;

}  // namespace rw
