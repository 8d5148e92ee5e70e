// The evaluation: the threat shortcuts, each weighted term on a small board, the reach grid,
// noise, the size constants and the bound on a quiet position's value.
#include <gtest/gtest.h>

#include <set>

#include "ai/evaluate.h"
#include "ai_fixture.h"
#include "rules/random.h"

namespace rw {
namespace {

using test::Set_search_position;

std::vector<int16_t> Unit_profile(int term) {
    auto profile = test::Zero_profile();
    profile[term] = 1;
    return profile;
}

int16_t Evaluate_after(int16_t mover, int16_t ply) {
    game.side = mover;
    game.ply = ply;
    load_search_position();
    Analysis a{};
    int16_t terminal = 0;
    analyse_position(&a, &terminal, 0);
    return evaluate(a);
}

const test::Picture kTwoLines = {
    "...B...", ".......", "B.....B", ".......", "B..K...", ".......", ".B...B.",
};
const test::Picture kOneLine = {
    "...B...", ".......", "B.....B", ".......", "B..K..B", ".......", ".B...B.",
};
const test::Picture kForks = {
    "B..B..B", ".......", "B.....B", ".......", "B.....B", "B..K..B", "B..W..B",
};
const test::Picture kOneShort = {
    ".......", "....B..", "W..BKB.", "B......", "...W..B", "....W..", "..W....",
};

struct ShortcutCase {
    const char* name;
    test::Picture picture;
    int16_t mover;     // the colour that has just moved
    int16_t win_sign;  // +1 white wins, -1 black wins
    int16_t less;      // how far below 10000 + w - ply
};

class Shortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(Shortcut, ScoresTheThreatWhateverTheProfile) {
    const ShortcutCase& c = GetParam();
    for (const auto& profile : {test::Zero_profile(), test::Full_profile()}) {
        Set_search_position(c.picture, 1, 2, profile);
        game.player = 0;
        const int16_t ply = 3;
        const int w = game.win_offset[0];
        EXPECT_EQ(Evaluate_after(c.mover, ply), c.win_sign * (10000 + w - ply - c.less));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Shortcut,
                         ::testing::Values(ShortcutCase{"OneLineAfterBlack", kOneLine, -1, 1, 1},
                                           ShortcutCase{"TwoLinesAfterWhite", kTwoLines, 1, 1, 2},
                                           ShortcutCase{"TwoLinesAfterBlack", kTwoLines, -1, 1, 1},
                                           ShortcutCase{"ForkAfterBlack", kForks, -1, 1, 3},
                                           ShortcutCase{"TwoForksAfterWhite", kForks, 1, 1, 4},
                                           ShortcutCase{"CaptureNextAfterWhite", kOneShort, 1, -1,
                                                        1}),
                         [](const auto& info) { return info.param.name; });

TEST(Evaluate, OneLineAfterWhiteIsNoShortcut) {
    // King d3 with one clear line (to d1) and no fork square: after white's move black can
    // still block it and the profile decides; after black's move the line wins.
    Set_search_position(
        {".BBBBB.", "B......", "B.....B", "B......", "B..K..B", "B......", "......."}, 1, 2,
        Unit_profile(0));
    game.player = 0;
    EXPECT_EQ(Evaluate_after(1, 3), -game.black_count);
    EXPECT_EQ(Evaluate_after(-1, 3), 10000 + game.win_offset[0] - 3 - 1);
}

TEST(Evaluate, ZeroProfileGivesTheConstantOfTheBoardSize) {
    auto profile = test::Zero_profile();
    const int16_t constants[5] = {11, -22, 33, 44, 55};
    for (int i = 0; i < 5; ++i) {
        profile[12 + i] = constants[i];
    }
    for (int16_t n = 5; n <= 13; n += 2) {
        test::Start_game(n);
        Clear_search_state();
        for (int p = 0; p < 2; ++p) {
            std::memcpy(ai.active_profile[p], profile.data(), sizeof ai.active_profile[p]);
        }
        EXPECT_EQ(Evaluate_after(-1, 1), constants[(n - 5) / 2]) << n;
        EXPECT_EQ(Evaluate_after(1, 2), constants[(n - 5) / 2]) << n;
    }
    // A threatened king changes nothing while the side to move is the one threatened.
    Set_search_position(kOneShort, -1, 1, profile);
    EXPECT_EQ(Evaluate_after(-1, 1), -22);  // the 7 x 7 constant
}

// Black b5, white a2, the king on the throne c3 (5 x 5). E_b = 2, E_w = 2; white's reach
// grid gives D_edge = 24 and D_all = 34; the piece on a2 is two steps from the king (C = 2)
// and has no support (S = 0).
const test::Picture kTerms = {
    ".B...", ".....", "..K..", "W....", ".....",
};
// White a5 and a2 (5 x 5): C = 2 + 1, and a2 is supported by a5 two rows further up (S = 1).
const test::Picture kSupport = {
    "W....", ".....", "..K..", "W....", "....B",
};
// The king b4 (7 x 7) is two columns from the throne: K^2 = 4.
const test::Picture kOffCentre = {
    "B......", ".......", ".......", ".K.....", ".......", ".......", "......W",
};

struct TermCase {
    const char* name;
    test::Picture picture;
    int term;
    int expected;
};

class Term : public ::testing::TestWithParam<TermCase> {};

TEST_P(Term, WeighsItsCount) {
    const TermCase& c = GetParam();
    Set_search_position(c.picture, -1, 1, Unit_profile(c.term));
    // The terms that come from the analysis: two attackers, five squares of mobility.
    Analysis a{};
    a.king_attackers = 2;
    a.king_mobility = 5;
    EXPECT_EQ(evaluate(a), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Term,
    ::testing::Values(
        TermCase{"BlackPieces", kTerms, 0, -1}, TermCase{"WhitePieces", kSupport, 1, 2},
        TermCase{"Attackers", kTerms, 2, -2}, TermCase{"Mobility", kTerms, 3, 5},
        TermCase{"BlackFirstOnEdgeLines", kTerms, 4, -2},
        TermCase{"WhiteFirstOnEdgeLines", kTerms, 5, 2}, TermCase{"ReachOfTheEdge", kTerms, 6, -24},
        TermCase{"ReachOfTheBoard", kTerms, 7, -34}, TermCase{"KingOffTheThrone", kOffCentre, 8, 4},
        TermCase{"KingOnTheThrone", kTerms, 8, 0}, TermCase{"ClosenessOnePiece", kTerms, 9, 2},
        TermCase{"ClosenessTwoPieces", kSupport, 9, 3}, TermCase{"NoSupport", kTerms, 10, 0},
        TermCase{"Support", kSupport, 10, 1}),
    [](const auto& info) { return info.param.name; });

TEST(Evaluate, NoiseStaysWithinItsAmplitudeAndIsNotDrawnWhenZero) {
    auto profile = test::Zero_profile();
    Set_search_position(kTerms, -1, 1, profile);
    Seed_random(7);
    const int16_t first = Random_number();
    Seed_random(7);
    Analysis a{};
    EXPECT_EQ(evaluate(a), 0);
    EXPECT_EQ(Random_number(), first);  // u11 = 0 draws nothing

    ai.active_profile[0][11] = 3;
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        const int v = evaluate(a);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(Evaluate, AQuietPositionNeverReachesAProvedScore) {
    // 16-bit sums of these profiles would wrap or pass 9996; the value is held at 9995.
    Set_search_position(kSupport, -1, 1, Unit_profile(1));
    Analysis a{};
    ai.active_profile[0][1] = 32767;
    EXPECT_EQ(evaluate(a), kMaxQuietScore);
    ai.active_profile[0][1] = 5000;  // 2 white pieces: 10000
    EXPECT_EQ(evaluate(a), kMaxQuietScore);
    ai.active_profile[0][1] = 0;
    ai.active_profile[0][7] = 32767;  // D_all of a whole board
    EXPECT_EQ(evaluate(a), -kMaxQuietScore);
    ai.active_profile[0][7] = 0;
    ai.active_profile[0][13] = -32768;  // the 7 x 7 constant does not apply on 5 x 5 ...
    ai.active_profile[0][12] = -32768;  // ... this one does
    ai.active_profile[0][11] = 32767;   // and the widest noise
    for (int i = 0; i < 50; ++i) {
        const int v = evaluate(a);
        ASSERT_GE(v, -kMaxQuietScore);
        ASSERT_LE(v, kMaxQuietScore);
    }
}

TEST(KingCloseness, FallsByOnePerStepEachWay) {
    Set_search_position(kOffCentre, -1, 1);  // king b4: row 3, column 1
    EXPECT_EQ(king_closeness(4, 2), 3);      // diagonally next to it
    EXPECT_EQ(king_closeness(3, 3), 2);
    EXPECT_EQ(king_closeness(5, 3), 1);
    EXPECT_EQ(king_closeness(6, 4), 0);  // three squares away both ways
    EXPECT_EQ(king_closeness(0, 6), 0);
}

struct SupportCase {
    const char* name;
    test::Picture picture;
    int16_t row, col;
    int16_t expected;
};

class EdgeSupport : public ::testing::TestWithParam<SupportCase> {};

TEST_P(EdgeSupport, NeedsASecondWhitePieceTwoSquaresOn) {
    const SupportCase& c = GetParam();
    Set_search_position(c.picture, -1, 1);
    EXPECT_EQ(edge_support(c.row, c.col), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeSupport,
    ::testing::Values(
        // King d2; the edge piece d1 and a white piece at b1 along the edge.
        SupportCase{"AlongTheTopEdge",
                    {".......", ".......", ".......", ".......", ".......", "...K...", ".W.W..."},
                    0,
                    3,
                    1},
        // The same with the b-file piece standing inward on b2: it can arrive.
        SupportCase{"ArrivingFromInside",
                    {".......", ".......", ".......", ".......", ".......", ".W.K...", "...W..."},
                    0,
                    3,
                    1},
        // A black piece comes first on the edge and on the file.
        SupportCase{"BlackComesFirst",
                    {".......", ".......", ".......", ".......", ".B.....", "...K...", ".B.W..B"},
                    0,
                    3,
                    0},
        // The right-hand side is looked at when the left gives nothing.
        SupportCase{"RightSide",
                    {".......", ".......", ".......", ".......", ".......", "...K...", "...W.W."},
                    0,
                    3,
                    1},
        // Too far from the king.
        SupportCase{"KingTooFar",
                    {".......", ".......", ".......", "...K...", ".......", ".......", ".W.W..."},
                    0,
                    3,
                    0},
        SupportCase{"SideEdge", kSupport, 1, 0, 1}),
    [](const auto& info) { return info.param.name; });

// White's rook distance by breadth-first search: the grid's meaning, computed another way.
void Reference_grid(int8_t grid[kMaxBoard][kMaxBoard]) {
    const int n = game.params.board_size;
    int distance[kMaxBoard][kMaxBoard];
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            distance[r][c] = game.board[r][c] > 0 ? 0 : 99;
        }
    }
    for (int level = 0; level < 3; ++level) {
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (distance[r][c] != level) {
                    continue;
                }
                static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
                for (const auto& s : kSteps) {
                    for (int rr = r + s[0], cc = c + s[1];
                         rr >= 0 && rr < n && cc >= 0 && cc < n && game.board[rr][cc] == kEmpty;
                         rr += s[0], cc += s[1]) {
                        distance[rr][cc] = std::min(distance[rr][cc], level + 1);
                    }
                }
            }
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int16_t v = game.board[r][c];
            grid[r][c] = static_cast<int8_t>(v > 0                 ? 1
                                             : v < 0               ? -1
                                             : distance[r][c] <= 3 ? distance[r][c] + 1
                                                                   : 0);
        }
    }
}

// The grid as the scan builds it: for each level f, every row and then every column from its
// start, marking the unmarked empty squares between stops reached from a square of level f.
void Scanned_grid(int8_t grid[kMaxBoard][kMaxBoard]) {
    const int n = game.params.board_size;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int16_t v = game.board[r][c];
            grid[r][c] = static_cast<int8_t>(v > 0 ? 1 : v < 0 ? -1 : 0);
        }
    }
    for (int f = 1; f <= 3; ++f) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int line = 0; line < n; ++line) {
                auto at = [&](int i) -> int8_t& {
                    return pass == 0 ? grid[line][i] : grid[i][line];
                };
                auto piece = [&](int i) {
                    return (pass == 0 ? game.board[line][i] : game.board[i][line]) != kEmpty;
                };
                auto mark = [&](int from, int to) {
                    for (int j = from; j < to; ++j) {
                        if (at(j) == 0) {
                            at(j) = static_cast<int8_t>(f + 1);
                        }
                    }
                };
                int g = -1;
                bool h = false;
                for (int i = 0; i < n; ++i) {
                    if (at(i) == f) {
                        mark(g + 1, i);
                        g = i;
                        h = true;
                    } else if (piece(i)) {
                        if (h) {
                            mark(g + 1, i);
                        }
                        g = i;
                        h = false;
                    }
                }
                if (h) {
                    mark(g + 1, n);
                }
            }
        }
    }
}

TEST(ReachGrid, IsWhitesRookDistanceUpToThreeMoves) {
    Seed_random(99);
    for (int trial = 0; trial < 300; ++trial) {
        const int16_t n = static_cast<int16_t>(5 + 2 * (trial % 5));
        test::Start_game(n);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const int x = Random_number() % 12;
                game.board[r][c] = x < 2 ? kBlack : x < 3 ? kWhite : kEmpty;
            }
        }
        int8_t by_distance[kMaxBoard][kMaxBoard];
        int8_t scanned[kMaxBoard][kMaxBoard];
        int8_t actual[kMaxBoard][kMaxBoard];
        Reference_grid(by_distance);
        Scanned_grid(scanned);
        load_search_position();
        Build_reach_grid(actual);
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                ASSERT_EQ(scanned[r][c], by_distance[r][c])
                    << "trial " << trial << " at " << r << "," << c;
                ASSERT_EQ(actual[r][c], scanned[r][c])
                    << "trial " << trial << " at " << r << "," << c;
            }
        }
    }
}

// E_b and E_w by walking every half-line from its edge square towards the middle.
void Reference_edge_lines(int32_t* black_first, int32_t* white_first) {
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    *black_first = 0;
    *white_first = 0;
    auto walk = [&](int r, int c, int dr, int dc) {
        for (int i = 0; i < centre; ++i, r += dr, c += dc) {
            if (game.board[r][c] != kEmpty) {
                ++*(game.board[r][c] < 0 ? black_first : white_first);
                return;
            }
        }
    };
    for (int line = 0; line < n; ++line) {
        walk(line, 0, 0, 1);
        walk(line, n - 1, 0, -1);
        walk(0, line, 1, 0);
        walk(n - 1, line, -1, 0);
    }
}

TEST(Evaluate, EdgeReachAndEdgePieceTermsMatchSquareBySquareSumsOnRandomBoards) {
    // Every board size, pieces thick and thin, with the king inside: the mask terms must give
    // what walking the half-lines and summing the reach grid give, and the edge-piece terms the
    // sums over every edge square.
    Seed_random(41);
    for (int trial = 0; trial < 400; ++trial) {
        const int16_t n = static_cast<int16_t>(5 + 2 * (trial % 5));
        test::Start_game(n);
        const int thick = 2 + trial % 7;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const int x = Random_number() % 16;
                game.board[r][c] = x < thick ? kBlack : x < thick + 2 ? kWhite : kEmpty;
            }
        }
        const int16_t kr = static_cast<int16_t>(1 + Random_number() % (n - 2));
        const int16_t kc = static_cast<int16_t>(1 + Random_number() % (n - 2));
        game.board[kr][kc] = kKing;
        game.king_row = kr;
        game.king_col = kc;
        int32_t eb = 0;
        int32_t ew = 0;
        Reference_edge_lines(&eb, &ew);
        int8_t grid[kMaxBoard][kMaxBoard];
        Reference_grid(grid);
        int32_t d_all = 0;
        int32_t d_edge = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                const int32_t d = grid[r][c] > 0 ? grid[r][c] - 1 : 4;
                d_all += d;
                d_edge += (r == 0 || r == n - 1 || c == 0 || c == n - 1) ? d : 0;
            }
        }
        int32_t closeness = 0;
        int32_t support = 0;
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if ((r == 0 || r == n - 1 || c == 0 || c == n - 1) && game.board[r][c] == kWhite) {
                    closeness += king_closeness(static_cast<int16_t>(r), static_cast<int16_t>(c));
                    support += edge_support(static_cast<int16_t>(r), static_cast<int16_t>(c));
                }
            }
        }
        const int32_t expected[7] = {-eb, ew, -d_edge, -d_all, 0, closeness, support};
        for (int term = 4; term <= 10; ++term) {
            if (term == 8) {
                continue;  // the king's distance from the throne is no sum over squares
            }
            for (int p = 0; p < 2; ++p) {
                const auto profile = Unit_profile(term);
                std::memcpy(ai.active_profile[p], profile.data(), sizeof ai.active_profile[p]);
            }
            game.side = -1;
            game.player = 0;
            load_search_position();
            EXPECT_EQ(evaluate(Analysis{}), expected[term - 4])
                << "trial " << trial << ", term u" << term << ", size " << n;
        }
    }
}

}  // namespace
}  // namespace rw
