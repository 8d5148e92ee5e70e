// Perft totals from the initial layouts, also by the referee of any rule set on our rules, and
// the generator checked against Check_move.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "rules/perft.h"
#include "rules/random.h"
#include "rules/rule_set_play.h"
#include "rules_fixture.h"

namespace rw {
namespace {

// The committed totals: tests/rules/perft_expected.txt, lines "size depth count".
TEST(PerftTest, MatchesCommittedTotals) {
    std::ifstream in(RUNEWARD_SOURCE_DIR "/tests/rules/perft_expected.txt");
    ASSERT_TRUE(in) << "perft_expected.txt missing";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int size = 0, depth = 0;
        uint64_t expected = 0;
        ASSERT_TRUE(fields >> size >> depth >> expected) << line;
        test::Start_game(static_cast<int16_t>(size));
        EXPECT_EQ(Perft(depth), expected) << "size " << size << " depth " << depth;
        // The referee of any rule set counts the same on our rules.
        RuleGame referee(Runeward_rule_set(static_cast<int16_t>(size)));
        EXPECT_EQ(Rule_perft(referee, depth), expected) << "size " << size << " depth " << depth;
        ++checked;
    }
    EXPECT_EQ(checked, 15);  // depths 1 to 3 of the five sizes
}

// Every pair of squares asked of Check_move: the generator must produce exactly the legal ones.
std::set<std::string> legal_by_check_move() {
    std::set<std::string> out;
    for (const Move& m : test::Moves_check_move_allows()) {
        out.insert(test::Text(m));
    }
    return out;
}

TEST(PerftTest, GeneratorAgreesWithCheckMoveAlongRandomGames) {
    Seed_random(7);
    for (int16_t size : {5, 7, 9, 11, 13}) {
        test::Start_game(size);
        game.ply = 1;
        for (int half_move = 0; half_move < 40; ++half_move) {
            const int count = Generate_all_moves();
            std::set<std::string> generated;
            for (int k = 1; k <= count; ++k) {
                generated.insert(test::Text(game.move_list[1][k]));
            }
            EXPECT_EQ(generated.size(), static_cast<size_t>(count)) << "duplicates";
            ASSERT_EQ(generated, legal_by_check_move()) << "size " << size;
            if (count == 0) {
                break;
            }
            Move_piece(game.move_list[1][1 + Random_number() % count]);
            game.side = static_cast<int16_t>(-game.side);
        }
    }
}

TEST(PerftTest, LeavesThePositionUnchanged) {
    test::Start_game(9);
    int16_t before[kMaxBoard][kMaxBoard];
    std::memcpy(before, game.board, sizeof before);
    Perft(3);
    EXPECT_EQ(std::memcmp(before, game.board, sizeof before), 0);
    EXPECT_EQ(game.ply, 0);
    EXPECT_EQ(game.side, -1);
    EXPECT_EQ(game.black_count, 16);
}

// The same count found independently: every pair of squares asked of Check_move, the move made
// with Move_piece and taken back by putting a copy of the position back.
uint64_t perft_by_check_move(int depth) {
    if (depth == 0) {
        return 1;
    }
    ++game.ply;
    const std::vector<Move> moves = test::Moves_check_move_allows();
    uint64_t total = 0;
    for (const Move& m : moves) {
        int16_t board[kMaxBoard][kMaxBoard];
        std::memcpy(board, game.board, sizeof board);
        const int16_t kr = game.king_row, kc = game.king_col;
        const int16_t black = game.black_count, white = game.white_count;
        Move_piece(m);
        Pack_position();
        game.side = static_cast<int16_t>(-game.side);
        game.player = static_cast<int16_t>(1 - game.player);
        int16_t attackers, score, free_row, free_col;
        const bool ended =
            End_test(&attackers, &score, &free_row, &free_col, game.last_capture_index) == -1;
        total += ended ? 1 : perft_by_check_move(depth - 1);
        game.side = static_cast<int16_t>(-game.side);
        game.player = static_cast<int16_t>(1 - game.player);
        std::memcpy(game.board, board, sizeof board);
        game.king_row = kr;
        game.king_col = kc;
        game.black_count = black;
        game.white_count = white;
    }
    --game.ply;
    return moves.empty() ? 1 : total;
}

// Middle-game positions with captures to make (also of two and three pieces at once), pieces on
// the edges and in the corners, the throne empty with pieces passing over it, and the king next
// to it or on it. The counts are pinned and found again independently.
struct MiddleGame {
    const char* name;
    std::vector<const char*> rows;
    int16_t side;
    uint64_t counts[3];  // depths 1, 2 and 3
};

const MiddleGame kMiddleGames[] = {
    {"SevenCapturesOnTheEdges",
     {"B.W.B.W", ".B...B.", "W..W..B", "..B.K..", "W.....B", ".W.B.W.", "B...B.W"},
     -1,
     {54, 2433, 121422}},
    {"NineKingBesideTheEmptyThrone",
     {"...BBB...", "....B....", "B...W...B", "B.W.....B", "BBWK..WBB", "B...W...B", "B..B....B",
      "....B....", "...BBB..."},
     1,
     {43, 4409, 189204}},
    {"NineTripleCaptureOverTheThrone",
     {".........", "....B....", "....W....", "..BW.WB..", ".........", "....B....", ".........",
      "..K......", "........."},
     -1,
     {39, 1577, 61081}},
    {"ElevenKingOnTheThrone",
     {"...BBBBB...", ".....B.....", "B....W....B", "B...W.W...B", "B..W...W..B", "BB.W.K.W.BB",
      "B...WWW...B", "B....W....B", "...........", ".....B.....", "...BBBBB..."},
     1,
     {83, 10065, 844631}},
};

TEST(PerftTest, MiddleGamePositions) {
    for (const MiddleGame& g : kMiddleGames) {
        Set_up_position(g.rows.data(), static_cast<int16_t>(g.rows.size()), g.side);
        for (int depth = 1; depth <= 3; ++depth) {
            RuleGame referee(Runeward_rule_set(static_cast<int16_t>(g.rows.size())), game.board,
                             g.side);
            const uint64_t count = Perft(depth);
            EXPECT_EQ(count, g.counts[depth - 1]) << g.name << " depth " << depth;
            EXPECT_EQ(Rule_perft(referee, depth), count) << g.name << " depth " << depth;
            if (depth <= 2) {
                EXPECT_EQ(perft_by_check_move(depth), count) << g.name << " depth " << depth;
            }
        }
    }
    // The triple capture is there: e4-e6 passes over the throne and takes three.
    const MiddleGame& triple = kMiddleGames[2];
    Set_up_position(triple.rows.data(), 9, triple.side);
    EXPECT_EQ(Move_piece(test::Parse("e4-e6")), 3);
}

TEST(PerftTest, EndedPositionsAreLeaves) {
    // White to move with the king one step from two edges: the two escapes end the game.
    test::Set_position(
        {
            ".......",
            ".......",
            ".......",
            ".......",
            ".......",
            ".K.....",
            "B......",
        },
        1);
    // King moves: up b3..b7 (5), down b1 (1), left a2 (1), right c2..g2 (5) = 12 moves.
    EXPECT_EQ(Perft(1), 12u);
    // b1, a2, b7 and g2 end the game and count once; after each of the other 8 black has 12
    // replies with its piece on a1 (a2 ... a7 and b1 ... g1).
    EXPECT_EQ(Perft(2), 4u + 8u * 12u);
}

}  // namespace
}  // namespace rw
