// The search driver: results, pause and resume, pondering, following a proved line, the shift
// after a game move, the bench signature and reproducible self-play.
#include <gtest/gtest.h>

#include <set>

#include "ai/bench.h"
#include "ai/evaluate.h"
#include "ai_fixture.h"
#include "game/make_move.h"
#include "rules/random.h"

namespace rw {
namespace {

using test::HostScope;
using test::ScriptedHost;
using test::Set_search_position;
using test::Text;

// clang-format off
const test::Picture kForks = {
    "B..B..B", ".......", "B.....B", ".......", "B.....B", "B..K..B", "B..W..B",
};
// clang-format on

// A 9 x 9 middle game: black has closed in on the king's side of the board.
// clang-format off
const test::Picture kMiddleGame = {
    "...BB....",
    "....B....",
    "..W......",
    "B...W...B",
    "BBW.K.WBB",
    "B...WB..B",
    "....W....",
    ".B..B....",
    "...B.B...",
};
// clang-format on

TEST(Calculate, LevelOneIsOneIterationWithQuiescenceToPlyThree) {
    Set_search_position(kMiddleGame, -1, 1);
    const Move best = calculate();
    EXPECT_NE(best, no_move);
    EXPECT_EQ(Check_move(best), 1);
    EXPECT_EQ(ai.depth_reached, 1);
    EXPECT_EQ(ai.qdepth, 3);
    EXPECT_EQ(ai.search_done, 0);
    EXPECT_EQ(game.ply, 0);
    // The expected line starts with the move and is made of legal moves in turn.
    ASSERT_GE(ai.pv_end[0], 1);
    EXPECT_EQ(game.pv[1][1], best);
}

TEST(Calculate, ASideWithoutALegalMoveGetsNoMove) {
    // Black's only piece a1 is shut in by white pieces.
    Set_search_position({".....", "..W..", ".WKW.", "W.W..", "BW..."}, -1, 2);
    EXPECT_EQ(calculate(), no_move);
    EXPECT_EQ(ai.score[0], 0);
}

TEST(Calculate, PositionThatHasEndedIsFatal) {
    // clang-format off
    Set_search_position({"...K...", ".......", ".......", ".......", ".......", ".......",
                         "...B..."},
                        -1, 1);
    // clang-format on
    EXPECT_DEATH(calculate(), "calculate\\(\\) trying to go past game end");
}

// Searches to the end, resuming after every pause; returns the number of pauses.
int Search_to_the_end() {
    calculate();
    int pauses = 0;
    while (ai.paused) {
        ++pauses;
        calculate();
    }
    return pauses;
}

// Searches the position uninterrupted, then again with a key press at each set of polls,
// resuming after every pause; each time the move and the score must be the same.
void Expect_same_result_when_paused(const std::function<void()>& set_up,
                                    const std::vector<std::set<long>>& schedules) {
    ScriptedHost quiet;
    set_search_host(&quiet);
    set_up();
    const Move expected_move = calculate();
    const int16_t expected_score = ai.score[0];
    for (const auto& at : schedules) {
        ScriptedHost host;
        host.key_at = [&at](long poll) { return at.count(poll) > 0; };
        set_search_host(&host);
        set_up();
        EXPECT_EQ(Search_to_the_end(), static_cast<int>(at.size()));
        EXPECT_EQ(Text(game.pv[1][1]), Text(expected_move)) << "paused at " << *at.begin();
        EXPECT_EQ(ai.score[0], expected_score) << "paused at " << *at.begin();
        EXPECT_EQ(game.ply, 0);
    }
    set_search_host(nullptr);
}

TEST(Calculate, PausedAtRandomPointsAndResumedGivesTheSameMoveAndScore) {
    const auto set_up = [] { Set_search_position(kMiddleGame, 1, 3); };
    ScriptedHost counter;
    set_search_host(&counter);
    set_up();
    calculate();
    const long polls = counter.polls;
    ASSERT_GT(polls, 50);
    Seed_random(5);
    std::vector<std::set<long>> schedules;
    for (int trial = 0; trial < 8; ++trial) {
        std::set<long> at;
        while (static_cast<int>(at.size()) < 1 + trial % 4) {
            at.insert(Random_number() % polls);
        }
        schedules.push_back(at);
    }
    Expect_same_result_when_paused(set_up, schedules);
}

TEST(Calculate, ResumingKeepsWhatTheRepliesFoundBeyondTheDepth) {
    // On the 5 x 5 layout at level 3 these pauses fall inside replies to a quiet position past
    // the nominal depth; setting its own value again on resuming would change the move (250)
    // or the score (590).
    const auto set_up = [] {
        Set_search_position({".B.B.", "B.W.B", ".WKW.", "B.W.B", ".B.B."}, -1, 3);
    };
    Expect_same_result_when_paused(set_up, {{250}, {590}, {250, 590, 1500}});
}

TEST(Calculate, InputAtTheFirstLookPausesThere) {
    Set_search_position(kMiddleGame, 1, 2);
    ScriptedHost host;
    bool input = true;
    host.key_at = [&input](long) { return input; };
    HostScope scope(&host);
    calculate();
    EXPECT_EQ(ai.paused, 1);
    EXPECT_EQ(host.polls, 1);  // the input is looked at after every eleventh searched move
    EXPECT_EQ(ai.search_done, 0);
    EXPECT_GE(host.blinks, 1);

    // Without input the search resumes and finishes.
    input = false;
    calculate();
    EXPECT_EQ(ai.paused, 0);
    EXPECT_EQ(ai.depth_reached, 2);
}

TEST(Calculate, PonderingSearchesDeeperAndPutsTheSettingsBack) {
    Set_search_position(kMiddleGame, -1, 2);
    game.params.game_type = 1;
    game.params.midgard_colour = -1;  // the Midgard player is to move
    ScriptedHost host;
    host.key_at = [](long poll) { return poll == 400; };
    HostScope scope(&host);
    const int16_t offset = game.win_offset[0];
    calculate();
    EXPECT_EQ(ai.paused, 1);
    EXPECT_GE(ai.depth_reached, 3);  // beyond the level of 2
    EXPECT_EQ(ai.max_depth[0], 2);
    EXPECT_EQ(game.win_offset[0], offset);
    EXPECT_EQ(ai.search_done, 0);
}

TEST(Calculate, AProvedWinIsFollowedWithoutNewSearches) {
    // White goes to the fork square d4; black can close only one side of row 4; the king
    // leaves by the other.
    Set_search_position(kForks, 1, 1);
    EXPECT_EQ(Text(calculate()), "d2-d4");
    EXPECT_EQ(ai.forced_result, 1);
    EXPECT_EQ(ai.search_done, 1);
    ASSERT_EQ(ai.pv_end[0], 3);
    const Move reply = game.pv[1][2];
    const Move escape = game.pv[1][3];
    const uint64_t nodes = ai.nodes;

    Make_move(game.pv[1][1], 0, 0);
    EXPECT_EQ(calculate(), reply);  // black, who has lost, plays the expected reply
    Make_move(reply, 0, 0);
    EXPECT_EQ(calculate(), escape);
    EXPECT_EQ(ai.nodes, nodes);  // no move was searched for either
    Make_move(escape, 0, 0);
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(ai.forced_result, 0);  // the line has run out
}

TEST(Calculate, LeavingTheProvedLineStartsANewSearch) {
    Set_search_position(kForks, 1, 1);
    calculate();
    Make_move(game.pv[1][1], 0, 0);
    // Black plays something else than the expected reply.
    const Move other = test::Parse("a7-b7");
    ASSERT_NE(other, game.pv[1][1]);
    ASSERT_EQ(Check_move(other), 1);
    Make_move(other, 0, 0);
    EXPECT_EQ(ai.forced_result, 0);
    const uint64_t nodes = ai.nodes;
    calculate();
    EXPECT_GT(ai.nodes, nodes);
}

// The expected line a, b, c (d stands beyond its end), and killer tables holding a, b, c and d at
// plies 1 to 4.
void Set_line_and_killers(const Move& a, const Move& b, const Move& c, const Move& d) {
    game.pv[1][1] = a;
    game.pv[1][2] = b;
    game.pv[1][3] = c;
    game.pv[1][4] = d;  // left over from an older, longer line
    ai.pv_end[0] = 3;
    for (int t = 0; t < 4; ++t) {
        game.killer[t][1] = a;
        game.killer[t][2] = b;
        game.killer[t][3] = c;
        game.killer[t][4] = d;
    }
}

TEST(ShiftSearchTables, MovesTheLineAndTheKillersOnePlyTowardsTheRoot) {
    Set_search_position(kForks, 1, 1);
    const Move a = test::Parse("a1-a2");
    const Move b = test::Parse("b1-b2");
    const Move c = test::Parse("c1-c2");
    const Move d = test::Parse("d1-d2");
    Set_line_and_killers(a, b, c, d);
    Shift_search_tables(a);
    EXPECT_EQ(ai.pv_end[0], 2);
    EXPECT_EQ(game.pv[1][1], b);
    EXPECT_EQ(game.pv[1][2], c);
    EXPECT_EQ(game.pv[1][3], no_move);
    EXPECT_EQ(game.pv[1][4], d);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(game.killer[t][1], b);
        EXPECT_EQ(game.killer[t][2], c);
        EXPECT_EQ(game.killer[t][3], c);  // past the line nothing is moved or cleared
        EXPECT_EQ(game.killer[t][4], d);
    }
    ai.pv_end[0] = 0;
    Shift_search_tables(b);
    EXPECT_EQ(game.pv[1][1], b);
    EXPECT_EQ(ai.pv_end[0], 0);
}

// A half-move the line did not expect drops the line (its reply answers a move that was not
// played); the killer tables still move on, as after any half-move.
TEST(ShiftSearchTables, AnUnexpectedHalfMoveDropsTheLine) {
    Set_search_position(kForks, 1, 1);
    const Move a = test::Parse("a1-a2");
    const Move b = test::Parse("b1-b2");
    const Move c = test::Parse("c1-c2");
    const Move d = test::Parse("d1-d2");
    Set_line_and_killers(a, b, c, d);
    Shift_search_tables(test::Parse("a1-a3"));
    EXPECT_EQ(ai.pv_end[0], 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(game.pv[1][i], no_move) << i;
    }
    EXPECT_EQ(game.pv[1][4], d);  // past the line nothing is moved or cleared
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(game.killer[t][1], b);
        EXPECT_EQ(game.killer[t][2], c);
        EXPECT_EQ(game.killer[t][3], c);
        EXPECT_EQ(game.killer[t][4], d);
    }
}

}  // namespace
}  // namespace rw
