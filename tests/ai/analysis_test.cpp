// King analysis and the forcing move generator: escapes, blocks, king captures, answers to a
// capture threat, the quiescence filter and the throne.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ai/analysis.h"
#include "ai_fixture.h"
#include "rules/perft.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace rw {
namespace {

using test::Generated;
using test::Set_search_position;
using test::Text;
using ::testing::ElementsAre;

// King d3 with clear lines up (towards row 0, to d1) and right (to g3). Down, the walk passes
// over the empty throne d4 and the black piece on d7 closes the line.
// clang-format off
const test::Picture kTwoLines = {
    "...B...",
    ".......",
    "B.....B",
    ".......",
    "B..K...",
    ".......",
    ".B...B.",
};
// clang-format on

TEST(GenerateMoves, KingWithAClearLineGetsExactlyTheEscape) {
    Set_search_position(kTwoLines, 1, 1);
    int16_t flags = 0;
    EXPECT_THAT(Generated(1, &flags), ElementsAre("d3-d1"));
    EXPECT_EQ(flags, kThreatEscape);

    // The escape ends the game at the first ply: a white win scored 10000 + w - 1.
    const Move best = calculate();
    EXPECT_EQ(test::Text(best), "d3-d1");
    EXPECT_EQ(ai.score[0], 10000 + game.win_offset[1] - 1);
    EXPECT_EQ(ai.forced_result, 1);
    EXPECT_EQ(ai.search_done, 1);
}

TEST(GenerateMoves, TwoClearLinesBlackOnlyBlocksTheFirstAndTheSearchSeesTheLoss) {
    Set_search_position(kTwoLines, -1, 2);
    Analysis a{};
    int16_t terminal = 0;
    ASSERT_EQ(analyse_position(&a, &terminal, 0), kThreatEscape);
    EXPECT_EQ(a.open_lines, 2);
    EXPECT_EQ(a.open[kUp], 1);
    EXPECT_EQ(a.open[kRight], 1);
    EXPECT_EQ(a.open[kDown], 0);  // the throne is passed over, the black piece on d7 closes it
    EXPECT_THAT(Generated(2), ElementsAre("b1-d1", "f1-d1"));

    calculate();
    // Whatever black does, the king leaves along the other line at the second ply.
    EXPECT_EQ(ai.score[0], 10000 + game.win_offset[0] - 2);
    EXPECT_EQ(ai.forced_result, 1);
}

TEST(GenerateMoves, OpenLineThatCannotBeBlockedGetsTheFallback) {
    // King c3 open towards row 0 only; no black piece can reach c1 or c2, so the first legal
    // move in generation order (rows from row 0, directions up, down, left, right) is all.
    // clang-format off
    Set_search_position({"B......",
                         ".......",
                         ".......",
                         "..W....",
                         ".WKB...",
                         ".......",
                         "......."},
                        -1, 2);
    // clang-format on
    int16_t flags = 0;
    EXPECT_THAT(Generated(2, &flags), ElementsAre("d3-d2"));
    EXPECT_EQ(flags, kThreatEscape);
}

// King e5 with black on e6, d5 and f5; the free square e4 is reached by the black piece on a4
// across the empty throne d4.
// clang-format off
const test::Picture kOneShort = {
    ".......",
    "....B..",
    "W..BKB.",
    "B......",
    "...W..B",
    "....W..",
    "..W....",
};
// clang-format on

TEST(GenerateMoves, OneShortWithAThreateningPieceGetsExactlyTheCapture) {
    Set_search_position(kOneShort, -1, 1);
    Analysis a{};
    int16_t terminal = 0;
    EXPECT_EQ(analyse_position(&a, &terminal, 0), kThreatCapture);
    EXPECT_EQ(a.king_attackers, 3);
    EXPECT_EQ(a.one_short, 1);
    EXPECT_EQ(a.capture_threats, 1);
    EXPECT_EQ(a.free_row, 3);
    EXPECT_EQ(a.free_col, 4);
    EXPECT_EQ(a.threat_row, 3);
    EXPECT_EQ(a.threat_col, 0);
    EXPECT_THAT(Generated(1), ElementsAre("a4-e4"));

    EXPECT_EQ(test::Text(calculate()), "a4-e4");
    EXPECT_EQ(ai.score[0], -(10000 + game.win_offset[0] - 1));
}

TEST(GenerateMoves, WhiteUnderThreatGetsOnlyTheAnsweringMoves) {
    Set_search_position(kOneShort, 1, 1);
    // c1-c4 blocks the threatening piece's way, c1-c5 and a5-c5 take d5 against the king,
    // e2-e4 fills the free square, d3-a3 takes a4 against a5, and the king steps away.
    EXPECT_THAT(Generated(1),
                ElementsAre("c1-c4", "c1-c5", "e2-e4", "d3-a3", "a5-c5", "e5-e4", "e5-e3"));
}

TEST(GenerateMoves, BeyondTheNominalDepthOnlyCapturesAreKept) {
    // The king is walled in by its own pieces; no white move captures anything.
    // clang-format off
    Set_search_position({"...B...",
                         ".......",
                         "...W...",
                         "B.WKW.B",
                         "...W...",
                         ".......",
                         "...B..."},
                        1, 1);
    // clang-format on
    game.ply = 2;
    EXPECT_TRUE(Generated(1).empty());    // past depth 1 a quiet position has no moves
    EXPECT_EQ(Generated(2).size(), 28u);  // inside the nominal depth every move counts

    // Black e6 with white f6 beyond it: d5-d6 encloses it, the one capture on the board.
    game.board[5][4] = kBlack;
    game.board[5][5] = kWhite;
    EXPECT_THAT(Generated(1), ElementsAre("d5-d6"));
}

TEST(GenerateMoves, BeyondTheDepthWhiteKeepsMovesThatOpenTheKingsLine) {
    // King b2: the white piece b1 alone stands between it and row 0; moving it sideways
    // opens the line. Nothing captures, and the king has no open line or fork square.
    // clang-format off
    Set_search_position({"...B...",
                         ".B.....",
                         "B....BB",
                         "B......",
                         ".BBBB.B",
                         "BK....B",
                         ".W.B..."},
                        1, 1);
    // clang-format on
    Analysis a{};
    int16_t terminal = 0;
    ASSERT_EQ(analyse_position(&a, &terminal, 0), 0);
    game.ply = 2;
    EXPECT_THAT(Generated(1), ElementsAre("b1-a1", "b1-c1"));
}

TEST(GenerateMoves, BeyondTheDepthKeepsExactlyTheFilteredMovesInOrder) {
    // On random quiet positions the moves kept past the nominal depth are those of the full
    // list, in the same order, for which makes_capture (or, for white, opens_king_line) holds.
    Seed_random(3);
    int compared = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int16_t n = static_cast<int16_t>(5 + 2 * (trial % 5));
        test::Start_game(n);
        Clear_search_state();
        test::Random_position(n, 10, 3, 2);
        game.side = trial % 2 == 0 ? 1 : -1;
        game.ply = 3;
        load_search_position();
        Analysis a{};
        int16_t terminal = 0;
        const int16_t flags = analyse_position(&a, &terminal, 0);
        if (flags != 0) {
            continue;  // only quiet positions take this path
        }
        ++compared;
        std::vector<std::string> expected;
        const int all = generate_moves(a, flags, 3);
        for (int k = 1; k <= all; ++k) {
            const Move& m = game.move_list[3][k];
            if (makes_capture(m) || (game.side == 1 && opens_king_line(m))) {
                expected.push_back(Text(m));
            }
        }
        EXPECT_EQ(Generated(2), expected) << "trial " << trial;
    }
    EXPECT_GT(compared, 100);
}

TEST(GenerateMoves, PiecesCrossTheEmptyThroneButOnlyTheKingStopsThere) {
    // clang-format off
    Set_search_position({".......",
                         ".......",
                         "...W...",
                         ".B.....",
                         "..WKW..",
                         "...W...",
                         "......."},
                        -1, 2);
    // clang-format on
    const auto black = Generated(2);
    EXPECT_THAT(black, ::testing::Contains("b4-e4"));
    EXPECT_THAT(black, ::testing::Not(::testing::Contains("b4-d4")));
    game.side = 1;
    game.player = 1;
    const auto white = Generated(2);
    EXPECT_THAT(white, ::testing::Contains("d3-d4"));
    EXPECT_THAT(white, ::testing::Not(::testing::Contains("d5-d4")));
}

// King d2: walking down it passes d3 (row 3 holds pieces) and reaches the empty throne d4,
// whose row is empty: a fork square. Sideways, c2 and e2 have empty columns.
// clang-format off
const test::Picture kForks = {
    "B..B..B",
    ".......",
    "B.....B",
    ".......",
    "B.....B",
    "B..K..B",
    "B..W..B",
};
// clang-format on

TEST(AnalyseKing, ForkSquaresAndMobility) {
    Set_search_position(kForks, 1, 1);
    Analysis a{};
    analyse_king(&a);
    EXPECT_EQ(a.fork[kUp], -1);
    EXPECT_EQ(a.fork[kDown], 3);
    EXPECT_EQ(a.fork[kLeft], 2);
    EXPECT_EQ(a.fork[kRight], 4);
    EXPECT_EQ(a.fork_count, 3);
    EXPECT_EQ(a.open_lines, 0);
    EXPECT_EQ(a.king_mobility, 0 + 4 + 2 + 2);
    // White goes to the first fork square in direction order: onto the throne.
    EXPECT_THAT(Generated(1), ElementsAre("d2-d4"));
}

struct BlockCase {
    const char* name;
    int16_t tr, tc;
    int16_t expected;
};

class BlocksFork : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlocksFork, BetweenTheKingAndTheForkSquareOrOnItsCrossingLine) {
    Set_search_position(kForks, -1, 1);
    Analysis a{};
    analyse_king(&a);
    EXPECT_EQ(blocks_escape(a, GetParam().tr, GetParam().tc), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlocksFork,
                         ::testing::Values(BlockCase{"BetweenKingAndFork", 2, 3, 1},
                                           BlockCase{"OnTheCrossingLine", 3, 0, 1},
                                           BlockCase{"BeyondTheForkSquare", 4, 3, 0},
                                           BlockCase{"InTheKingsRowTowardsTheOtherFork", 1, 1, 0}),
                         [](const auto& info) { return info.param.name; });

// The moves of the side to move as a scan square by square finds them, kept when keep(move)
// holds: pieces row by row from row 0, each row from column 0, the directions up, down, left
// and right, nearer squares first; only the king stops on the throne.
std::vector<std::string> Scanned_moves(const std::function<bool(const Move&)>& keep, Move* first) {
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::vector<std::string> moves;
    bool any = false;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int16_t v = game.board[r][c];
            if (!Is_own_piece(v, game.side)) {
                continue;
            }
            for (const auto& s : kSteps) {
                for (int tr = r + s[0], tc = c + s[1];
                     tr >= 0 && tr < n && tc >= 0 && tc < n && game.board[tr][tc] == kEmpty;
                     tr += s[0], tc += s[1]) {
                    if (tr == centre && tc == centre && v != kKing) {
                        continue;
                    }
                    const Move m{static_cast<int16_t>(r), static_cast<int16_t>(c),
                                 static_cast<int16_t>(tr), static_cast<int16_t>(tc)};
                    if (!any) {
                        *first = m;
                        any = true;
                    }
                    if (keep(m)) {
                        moves.push_back(Text(m));
                    }
                }
            }
        }
    }
    if (!any) {
        *first = no_move;
    }
    return moves;
}

TEST(GenerateMoves, EveryCaseMatchesASquareBySquareScanOnRandomBoards) {
    // Random positions of every size, both sides, inside and beyond the nominal depth: the
    // generator's list is the scan's moves that the situation's filter keeps, in scan order,
    // or its first move when the filter keeps none (inside the depth or under a threat); the
    // forced captures, escapes and forks are single moves.
    Seed_random(17);
    int filtered = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        const int16_t n = static_cast<int16_t>(5 + 2 * (trial % 5));
        test::Start_game(n);
        Clear_search_state();
        const int black = 2 + trial % 5;
        test::Random_position(n, 12, black, 1 + trial % 3);
        game.side = trial % 2 == 0 ? 1 : -1;
        game.ply = 3;
        const int16_t depth = static_cast<int16_t>(trial % 4 < 2 ? 3 : 2);
        load_search_position();
        Analysis a{};
        int16_t terminal = 0;
        const int16_t flags = analyse_position(&a, &terminal, 0);
        if (flags < 0 || (a.one_short && a.capture_threats > 0 && game.side == -1) ||
            ((a.open_lines > 0 || a.fork_count > 0) && game.side == 1)) {
            continue;  // an ended game, or a forced king capture, escape or fork
        }
        std::function<bool(const Move&)> keep;
        if (a.open_lines > 0 || a.fork_count > 0) {
            keep = [&](const Move& m) { return blocks_escape(a, m.to_row, m.to_col) != 0; };
        } else if (a.capture_threats > 0) {
            keep = [&](const Move& m) { return defends_king(a, m) != 0; };
        } else if (depth < game.ply) {
            keep = [](const Move& m) {
                return makes_capture(m) != 0 || (game.side == 1 && opens_king_line(m) != 0);
            };
        } else {
            keep = [](const Move&) { return true; };
        }
        Move first{};
        std::vector<std::string> expected = Scanned_moves(keep, &first);
        if (expected.empty() && first != no_move && (game.ply <= depth || flags > 0)) {
            expected.push_back(Text(first));
        }
        filtered += flags > 0 || depth < game.ply;
        // Every other trial has front moves: killers and an expected move picked from the list
        // and around it. The list is then the kept moves placed one by one by Add_move.
        if (trial % 2 == 1 && !expected.empty()) {
            Move* fronts[5] = {&game.killer[0][game.ply], &game.pv[1][game.ply],
                               &game.killer[1][game.ply], &game.killer[2][game.ply],
                               &game.killer[3][game.ply]};
            for (Move* front : fronts) {
                const int pick = Random_number() % (static_cast<int>(expected.size()) + 2);
                if (pick < static_cast<int>(expected.size())) {
                    ASSERT_TRUE(Read_move(expected[pick].c_str(), front));
                } else {
                    *front = Move{0, 0, static_cast<int16_t>(n - 1), 0};  // often not a move
                }
            }
            int count = 0;
            int front_count = 0;
            for (const std::string& text : expected) {
                Move m{};
                ASSERT_TRUE(Read_move(text.c_str(), &m));
                count = Add_move(m.from_row, m.from_col, m.to_row, m.to_col, count, &front_count);
            }
            expected.clear();
            for (int k = 1; k <= count; ++k) {
                expected.push_back(Text(game.move_list[game.ply][k]));
            }
        }
        EXPECT_EQ(Generated(depth), expected) << "trial " << trial << ", size " << n;
    }
    EXPECT_GT(filtered, 300);
}

TEST(SearchMoves, RandomLinesKeepTheMasksAndThePackedPositionsOfTheBoard) {
    // Lines of random moves on every size, made with make_search_move and taken back with
    // take_back_search_move at random points. After a move the masks and the packed position
    // are those read afresh from the board; after a take-back the board, the counts and the
    // masks are again those of before the move.
    Seed_random(29);
    int captures = 0;
    int taken_back = 0;
    for (int line = 0; line < 150; ++line) {
        const int16_t n = static_cast<int16_t>(5 + 2 * (line % 5));
        test::Start_game(n);
        Clear_search_state();
        load_search_position();
        struct Before {
            int16_t board[kMaxBoard][kMaxBoard];
            int16_t black_count, white_count, king_row, king_col;
            int k;
        };
        Before before[kPlies];
        int made = 0;
        for (int step = 0; step < 80; ++step) {
            game.ply = static_cast<int16_t>(made + 1);
            const bool deeper =
                made < kPlies - 1 && Random_number() % 3 != 0 && Generate_all_moves() > 0;
            if (deeper) {
                Before& b = before[made + 1];
                std::memcpy(b.board, game.board, sizeof b.board);
                b.black_count = game.black_count;
                b.white_count = game.white_count;
                b.king_row = game.king_row;
                b.king_col = game.king_col;
                b.k = 1 + Random_number() % game.move_count[game.ply];
                make_search_move(b.k);
                captures += game.capture_list[game.ply][0].row >= 0;
                ASSERT_TRUE(board_masks_match()) << "line " << line << ", ply " << game.ply;
                uint8_t packed[kMaxPacked];
                Pack_board(packed);
                ASSERT_EQ(
                    std::memcmp(packed, game.past_board[game.moves_played + game.ply], kMaxPacked),
                    0)
                    << "line " << line << ", ply " << game.ply;
                game.side = static_cast<int16_t>(-game.side);
                ++made;
            } else if (made > 0) {
                game.side = static_cast<int16_t>(-game.side);
                game.ply = static_cast<int16_t>(made);
                const Before& b = before[made];
                take_back_search_move(b.k);
                ++taken_back;
                --made;
                ASSERT_EQ(std::memcmp(b.board, game.board, sizeof b.board), 0)
                    << "line " << line << ", ply " << game.ply;
                EXPECT_EQ(game.black_count, b.black_count);
                EXPECT_EQ(game.white_count, b.white_count);
                EXPECT_EQ(game.king_row, b.king_row);
                EXPECT_EQ(game.king_col, b.king_col);
                ASSERT_TRUE(board_masks_match()) << "line " << line << ", ply " << game.ply;
            }
        }
    }
    // Enough of both for the test to mean something.
    EXPECT_GT(captures, 200);
    EXPECT_GT(taken_back, 3000);
}

}  // namespace
}  // namespace rw
