// Test helper: a game played through the game's move step, with its record lines and move-list
// lines, for the tests of the game files.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "files/record.h"
#include "game/clear_game.h"
#include "game/control_state.h"
#include "game/ending_message.h"
#include "game/game_screens.h"
#include "game/make_move.h"
#include "message_fixture.h"
#include "rules/game_rules.h"
#include "rules/perft.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "work_dir_fixture.h"

namespace rw::test {

// The game's screens as a test sees them: the boxes recorded (RecordingBoxes), "Game finished."
// counted, and the end of a game shown as the game shows it (Show_ending), in those boxes.
class RecordingScreens : public RecordingBoxesOf<GameScreens> {
  public:
    void show_game_finished() override { ++finished; }
    void show_ending(const GameStatus& status) override {
        Show_ending(status, Ending_texts(status));
    }
    int finished = 0;
};

// A test of the game files in a folder of its own, with recording screens.
class GameFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { set_game_screens(&boxes_); }
    // A game of another rule set chose it for the next game too: the next test starts from ours.
    void TearDown() override {
        Close_record();
        set_game_screens(nullptr);
        Set_game_rule_set(RuleSetId::kRuneward);
    }
    ScopedWorkDir dir_;
    RecordingScreens boxes_;
};

// Sets up a new game of size n between the given kind of players, with its record header: of our
// own rules, or of another rule set from its start on its own board (n is then not used).
inline void New_test_game(int16_t n, int16_t game_type, int16_t midgard_colour = -1,
                          RuleSetId rules = RuleSetId::kRuneward) {
    game.params.board_size = n;
    Set_game_rule_set(rules);
    game.params.game_type = game_type;
    game.params.midgard_colour = midgard_colour;
    game.params.level[0] = game.params.level[1] = 2;
    Clear_game();
    std::snprintf(players.black_name, sizeof players.black_name, "You");
    std::snprintf(players.white_name, sizeof players.white_name, "Gudrun the Grey");
    std::snprintf(players.midgard_name[0], sizeof players.midgard_name[0], "You");
    std::snprintf(players.midgard_name[1], sizeof players.midgard_name[1], "Ottar");
    players.black_personality = 3;
    players.white_personality = 17;
    ai.start_depth[0] = ai.start_depth[1] = 1;
    ai.max_depth[0] = ai.max_depth[1] = 2;
    game.win_offset[0] = game.win_offset[1] = 6;
    Open_record(1, 1);
    Write_record_header(players.black_name, players.white_name);
    Start_game_position();
    control.no_game = 0;
    control.list_line = -1;
}

// Plays one half-move through the game's move step, record and move list included.
inline void Play_move(const Move& m) {
    Make_move(m, 0, 0);
}

// Plays a random legal half-move; false when the game is over or there is none.
inline bool Play_random_move() {
    if (game.game_over == 1) {
        return false;
    }
    if (!Game_plays_own_rules()) {
        const std::vector<Move> moves = Game_legal_moves();
        if (moves.empty()) {
            return false;
        }
        Play_move(moves[Random_number() % moves.size()]);
        return true;
    }
    game.ply = 1;
    const int count = Generate_all_moves();
    game.ply = 0;
    if (count == 0) {
        return false;
    }
    Play_move(game.move_list[1][1 + Random_number() % count]);
    return true;
}

// Plays a random legal half-move as the computer plays it: its score and an expected line of
// `plies` half-moves (the search's pv_end), so that its record line carries a continuation and,
// from the eighth ply on, a continuation line below it. False when the game is over or there
// is no move.
inline bool Play_random_computer_move(int16_t plies) {
    if (game.game_over == 1) {
        return false;
    }
    game.ply = 1;
    const int count = Generate_all_moves();
    game.ply = 0;
    if (count == 0) {
        return false;
    }
    const Move m = game.move_list[1][1 + Random_number() % count];
    game.pv[1][1] = m;
    for (int i = 2; i <= plies; ++i) {
        game.pv[1][i] = game.move_list[1][1 + (i * 7) % count];
    }
    ai.pv_end[0] = plies;
    ai.score[0] = static_cast<int16_t>(Random_number() % 2001 - 1000);
    Play_move(m);
    return true;
}

}  // namespace rw::test
