// The strong search: its table, its move generator against the rules, the repetition rule under
// the table, the clock, and positions with a forced result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ai/strong/strong_search.h"
#include "ai/strong/transposition.h"
#include "rules/random.h"
#include "rules_fixture.h"

namespace rw::test {
namespace {

using strong::Bound;
using strong::Limits;
using strong::Report;
using strong::Search;
using strong::TableEntry;
using strong::TranspositionTable;

// A clock that moves on by a millisecond each time it is read, so that a search's use of time
// is counted, not timed.
class CountingClock : public strong::SearchClock {
  public:
    int64_t now_ms() override {
        ++readings;
        return now++;
    }
    int64_t now = 1000;
    int64_t readings = 0;
};

Report Think_to_depth(Search& search, int depth, int first_depth = 1) {
    CountingClock clock;
    Limits limits;
    limits.depth = depth;
    limits.first_depth = first_depth;
    return search.Think(limits, clock);
}

TEST(StrongTable, StoresAndProbesAndKeepsTheDeeperOfTwoKeysThatShareABucket) {
    TranspositionTable table(1);
    EXPECT_LE(table.Bytes(), size_t{1} << 20);
    EXPECT_GT(table.Bytes(), size_t{1} << 19);
    const uint64_t key = 0x123456789ABCDEF0u;
    const uint64_t buckets = table.Entries() / 2;
    const Move m = Parse("e5-b5");
    TableEntry e;
    EXPECT_FALSE(table.Probe(key, &e));
    table.Store(key, m, -120, 6, Bound::kLower);
    ASSERT_TRUE(table.Probe(key, &e));
    EXPECT_EQ(Text(strong::Unpack_table_move(e.move)), "e5-b5");
    EXPECT_EQ(e.score, -120);
    EXPECT_EQ(e.depth, 6);
    EXPECT_EQ(e.bound, Bound::kLower);
    // A key of the same bucket is not taken for the stored one.
    const uint64_t other = key + buckets;
    EXPECT_FALSE(table.Probe(other, &e));
    // A shallower result of another key goes to the second entry; both are found.
    table.Store(other, Parse("a1-a3"), 40, 2, Bound::kExact);
    ASSERT_TRUE(table.Probe(other, &e));
    EXPECT_EQ(e.score, 40);
    ASSERT_TRUE(table.Probe(key, &e));
    EXPECT_EQ(e.score, -120);
    // A third key of the bucket replaces the second entry, never the deeper first one.
    const uint64_t third = key + 2 * buckets;
    table.Store(third, Parse("c3-c1"), 7, 1, Bound::kUpper);
    EXPECT_TRUE(table.Probe(key, &e));
    EXPECT_TRUE(table.Probe(third, &e));
    EXPECT_FALSE(table.Probe(other, &e));
    // A result without a move keeps the move known for the key.
    table.Store(key, no_move, 15, 7, Bound::kExact);
    ASSERT_TRUE(table.Probe(key, &e));
    EXPECT_EQ(Text(strong::Unpack_table_move(e.move)), "e5-b5");
    EXPECT_EQ(e.score, 15);
    table.Clear();
    EXPECT_FALSE(table.Probe(key, &e));
}

TEST(StrongTable, StaysWithinTheMegabytesGiven) {
    for (const size_t mb : {size_t{1}, size_t{3}, size_t{16}}) {
        TranspositionTable table(mb);
        EXPECT_LE(table.Bytes(), mb << 20) << mb;
        EXPECT_GT(table.Bytes() * 2, mb << 20) << mb;
    }
}

// Every move the rules accept, by trying every from-square and to-square.
std::set<std::tuple<int, int, int, int>> Rules_moves() {
    std::set<std::tuple<int, int, int, int>> moves;
    for (const Move& m : test::Moves_check_move_allows()) {
        moves.insert({m.from_row, m.from_col, m.to_row, m.to_col});
    }
    return moves;
}

TEST(StrongSearch, GeneratesTheRulesMovesAndEndsGamesAsTheRulesDoInRandomGames) {
    Seed_random(7);
    for (int16_t n = 5; n <= 13; n = static_cast<int16_t>(n + 2)) {
        for (int g = 0; g < 3; ++g) {
            Start_game(n);
            for (int ply = 0; ply < 120; ++ply) {
                std::set<std::tuple<int, int, int, int>> generated;
                const std::vector<Move> moves = Search::Legal_moves();
                for (const Move& m : moves) {
                    generated.insert({m.from_row, m.from_col, m.to_row, m.to_col});
                }
                ASSERT_EQ(generated.size(), moves.size()) << "a move twice, size " << n;
                ASSERT_EQ(generated, Rules_moves()) << "size " << n << " ply " << ply;
                // The capturing moves: those after which the rules' move took a piece.
                std::set<std::tuple<int, int, int, int>> capturing, rules_capturing;
                for (const Move& m : Search::Capturing_moves()) {
                    capturing.insert({m.from_row, m.from_col, m.to_row, m.to_col});
                }
                for (const Move& m : moves) {
                    const GameState before = game;
                    if (Move_piece(m) > 0) {
                        rules_capturing.insert({m.from_row, m.from_col, m.to_row, m.to_col});
                    }
                    game = before;
                }
                ASSERT_EQ(capturing, rules_capturing) << "size " << n << " ply " << ply;
                if (moves.empty()) {
                    break;
                }
                Play_on_board(moves[static_cast<size_t>(Random_number()) % moves.size()]);
                int16_t attackers = 0, score = 0, fr = 0, fc = 0;
                const int16_t ended = End_test(&attackers, &score, &fr, &fc, game.moves_played);
                const int decided = Search::Decided();
                ASSERT_EQ(decided != 0, ended != 0) << "size " << n << " ply " << ply;
                if (decided != 0) {
                    EXPECT_EQ(decided > 0, score > 0);
                    break;
                }
            }
        }
    }
}

// The search generates and orders its moves in one pass; generate() and then the ordering are
// the reference: the same moves in the same places, the same values (the table's move first,
// then captures by the pieces taken, the king's moves towards open lines, the killers, the
// history) and the same first pick, in random games on every size, with the table's move and
// the killers drawn from the legal moves (or none) and a history full of ties. Where that first
// pick's value is above every history's, the search finds it without generating the moves (and
// searches it first): the same move with the same value, and only there.
TEST(StrongSearch, TheOnePassOrderingIsTheGeneratedMovesOrderedInRandomGames) {
    Seed_random(11);
    int kings_ordered = 0;
    int captures_ordered = 0;
    int specials_found = 0;
    int killers_first = 0;
    for (int16_t n = 5; n <= 13; n = static_cast<int16_t>(n + 2)) {
        for (int g = 0; g < 3; ++g) {
            Start_game(n);
            for (int ply = 0; ply < 100; ++ply) {
                const std::vector<Move> moves = Search::Legal_moves();
                if (moves.empty()) {
                    break;
                }
                const auto any_or_none = [&moves]() {
                    const int pick = Random_number() % static_cast<int>(moves.size() + 2);
                    return pick < static_cast<int>(moves.size()) ? moves[static_cast<size_t>(pick)]
                                                                 : no_move;
                };
                const Move table_move = any_or_none();
                const Move killer0 = any_or_none();
                const Move killer1 = any_or_none();
                const auto seed = static_cast<uint32_t>(Random_number());
                const Search::Ordering one =
                    Search::Ordered_moves(table_move, killer0, killer1, seed, false);
                const Search::Ordering two =
                    Search::Ordered_moves(table_move, killer0, killer1, seed, true);
                ASSERT_EQ(one.moves, two.moves) << "size " << n << " ply " << ply;
                ASSERT_EQ(one.values, two.values) << "size " << n << " ply " << ply;
                ASSERT_EQ(one.first_pick, two.first_pick) << "size " << n << " ply " << ply;
                for (int v : one.values) {
                    captures_ordered += v >= (1 << 28) && v < (1 << 29);
                    kings_ordered += v >= (1 << 27) && v < (1 << 28);
                }
                // The first move found without generating the moves is the first pick, where
                // that is above every history's value, and only there; again without a table
                // move, where the captures, the king's lines and the killers decide.
                const auto check_special = [&](const Search::Ordering& o) {
                    const int first_value = o.values[static_cast<size_t>(o.first_pick)];
                    ASSERT_EQ(o.special, first_value >= (1 << 26))
                        << "size " << n << " ply " << ply;
                    if (o.special) {
                        ASSERT_EQ(o.special_first, o.moves[static_cast<size_t>(o.first_pick)])
                            << "size " << n << " ply " << ply;
                        ASSERT_EQ(o.special_value, first_value) << "size " << n << " ply " << ply;
                        ++specials_found;
                        killers_first += first_value < (1 << 27);
                    }
                };
                check_special(one);
                check_special(Search::Ordered_moves(no_move, killer0, killer1, seed, false));
                Play_on_board(moves[static_cast<size_t>(Random_number()) % moves.size()]);
                if (Search::Decided() != 0) {
                    break;
                }
            }
        }
    }
    // The games reached the cases that matter.
    EXPECT_GT(captures_ordered, 100);
    EXPECT_GT(kings_ordered, 100);
    EXPECT_GT(specials_found, 300);
    EXPECT_GT(killers_first, 50);
}

// The evaluation's features that it counts on whole masks at once, counted again square by
// square from the board: where each side's pieces reach, the attackers' ring, both sides' edge
// squares, who holds each half line, the pieces that can be taken next move, and on the larger
// boards the king's region (the blockade).
strong::Features Counted_on_the_board() {
    const int n = game.params.board_size;
    const int centre = game.params.centre;
    const auto on_board = [n](int r, int c) { return r >= 0 && r < n && c >= 0 && c < n; };
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    bool reach[2][kMaxBoard][kMaxBoard] = {};  // 0 the attackers, 1 the defenders and the king
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            if (game.board[r][c] == kEmpty) {
                continue;
            }
            const int side = game.board[r][c] == kBlack ? 0 : 1;
            for (const auto& st : steps) {
                for (int rr = r + st[0], cc = c + st[1];
                     on_board(rr, cc) && game.board[rr][cc] == kEmpty; rr += st[0], cc += st[1]) {
                    reach[side][rr][cc] = !(rr == centre && cc == centre);
                }
            }
        }
    }
    strong::Features f;
    // The blockade (9 x 9 and larger): the king's region by a walk from square to square
    // through every square no attacker holds.
    if (n >= 9) {
        bool seen[kMaxBoard][kMaxBoard] = {};
        std::vector<std::pair<int, int>> todo{{game.king_row, game.king_col}};
        seen[game.king_row][game.king_col] = true;
        while (!todo.empty()) {
            const auto [r, c] = todo.back();
            todo.pop_back();
            ++f.region_squares;
            f.region_edge += r == 0 || c == 0 || r == n - 1 || c == n - 1;
            for (const auto& st : steps) {
                const int rr = r + st[0];
                const int cc = c + st[1];
                if (on_board(rr, cc) && !seen[rr][cc] && game.board[rr][cc] != kBlack) {
                    seen[rr][cc] = true;
                    todo.push_back({rr, cc});
                }
            }
        }
        f.ring_closed = f.region_edge == 0;
        // The opening plan: the attackers on the diamond, the edge lines without an attacker,
        // the defenders beyond the diamond; counted while at most eight pieces are gone.
        const int start_pieces = n == 9 ? 24 : n == 11 ? 36 : 48;
        f.opening = std::clamp(
            strong::kOpeningSteps + 2 - (start_pieces - game.white_count - game.black_count), 0,
            strong::kOpeningSteps);
        if (f.opening > 0) {
            bool edge_held[4] = {};
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) {
                    const int away = std::abs(r - centre) + std::abs(c - centre);
                    const int16_t v = game.board[r][c];
                    f.plan_ring += v == kBlack && away == centre;
                    f.plan_outside += v == kWhite && away > centre;
                    if (v == kBlack) {
                        edge_held[0] |= r == 0;
                        edge_held[1] |= r == n - 1;
                        edge_held[2] |= c == 0;
                        edge_held[3] |= c == n - 1;
                    }
                }
            }
            f.plan_open_edges = !edge_held[0] + !edge_held[1] + !edge_held[2] + !edge_held[3];
        }
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int16_t v = game.board[r][c];
            const bool edge = r == 0 || c == 0 || r == n - 1 || c == n - 1;
            f.cordon +=
                v == kBlack && std::min(std::min(r, c), std::min(n - 1 - r, n - 1 - c)) <= 1;
            f.edge_guard += edge && (v == kBlack || reach[0][r][c]);
            f.white_edge += edge && (v == kWhite || v == kKing || reach[1][r][c]);
            if (v == kEmpty || v == kKing) {
                continue;
            }
            // Taken next move: an enemy beside it, the square across empty and reached by the
            // enemy (the king takes with the defenders).
            const int enemy = v == kBlack ? 1 : 0;
            bool hangs = false;
            for (const auto& st : steps) {
                const int hr = r + st[0], hc = c + st[1], lr = r - st[0], lc = c - st[1];
                if (on_board(hr, hc) && on_board(lr, lc) && game.board[hr][hc] != kEmpty &&
                    (game.board[hr][hc] == kBlack) == (enemy == 0) &&
                    game.board[lr][lc] == kEmpty && reach[enemy][lr][lc]) {
                    hangs = true;
                }
            }
            (v == kBlack ? f.hanging_black : f.hanging_white) += hangs;
        }
    }
    // The first piece from each end of each row and column, up to the middle square.
    for (int i = 0; i < n; ++i) {
        for (const bool rows : {true, false}) {
            for (const int dir : {1, -1}) {
                for (int j = dir > 0 ? 0 : n - 1; j != centre; j += dir) {
                    const int16_t v = rows ? game.board[i][j] : game.board[j][i];
                    if (v != kEmpty) {
                        ++(v == kBlack ? f.black_lines : f.white_lines);
                        break;
                    }
                }
            }
        }
    }
    return f;
}

TEST(StrongSearch, TheEvaluationsMaskCountsAreThoseOfTheBoardInRandomGames) {
    Seed_random(11);
    int positions = 0;
    for (int16_t n = 5; n <= 13; n = static_cast<int16_t>(n + 2)) {
        for (int g = 0; g < 3; ++g) {
            Start_game(n);
            for (int ply = 0; ply < 150 && Search::Decided() == 0; ++ply) {
                strong::Features f;
                strong::Evaluate(strong::Default_weights(n), &f);
                const strong::Features want = Counted_on_the_board();
                const auto both = [](const strong::Features& x) {
                    return std::make_tuple(x.cordon, x.edge_guard, x.white_edge, x.hanging_white,
                                           x.hanging_black, x.black_lines, x.white_lines,
                                           x.region_edge, x.ring_closed, x.region_squares,
                                           x.plan_ring, x.plan_open_edges, x.plan_outside,
                                           x.opening);
                };
                ASSERT_EQ(both(f), both(want)) << "size " << n << " game " << g << " ply " << ply;
                ++positions;
                const std::vector<Move> moves = Search::Legal_moves();
                if (moves.empty()) {
                    break;
                }
                Play_on_board(moves[static_cast<size_t>(Random_number()) % moves.size()]);
            }
        }
    }
    EXPECT_GT(positions, 500);
}

TEST(StrongSearch, LeavesThePositionAsItFoundIt) {
    Start_game(9);
    const GameState before = game;
    Search search(1);
    const Report r = Think_to_depth(search, 4);
    EXPECT_NE(r.move, no_move);
    EXPECT_EQ(std::memcmp(game.board, before.board, sizeof game.board), 0);
    EXPECT_EQ(game.side, before.side);
    EXPECT_EQ(game.ply, before.ply);
    EXPECT_EQ(game.black_count, before.black_count);
    EXPECT_EQ(game.white_count, before.white_count);
    EXPECT_EQ(r.root_moves.size(), Search::Legal_moves().size());
    EXPECT_EQ(r.root_moves.front(), r.move);
}

// Positions with a forced result: the move that wins, or one of the moves that save the game.
struct Forced {
    const char* what;
    std::vector<const char*> rows;
    int16_t side;
    int depth;
    std::vector<const char*> moves;  // any of these
    int result;                      // +1 the defenders win, -1 the attackers, 0 not decided
};

const std::vector<Forced>& Forced_positions() {
    static const std::vector<Forced> cases = {
        {"the king walks out",
         {".BB.BB.", "B.....B", "B.....B", "...K..B", "B.....B", "B.....B", ".BB.BB."},
         1,
         1,
         {"d4-a4", "d4-d7", "d4-d1"},
         1},
        {"two open lines cannot both be closed",
         {".BB.BB.", "B.....B", "B.....B", "...K...", "B.....B", "B.....B", ".BB.BB."},
         -1,
         3,
         {},
         1},
        {"the attackers close the one open line",
         {".BBBBB.", "B.....B", "B.....B", "...K..B", "B.....B", "B.....B", ".BBBBB."},
         -1,
         3,
         {"b1-b4", "c1-c4", "a3-a4", "a5-a4", "b7-b4", "c7-c4"},
         0},
        {"the fourth attacker takes the king",
         {".......", "....B..", "...BKB.", ".......", "....B..", ".......", "......."},
         -1,
         1,
         {"e3-e4"},
         -1},
        {"on 13 x 13 the king walks out",
         {"...BBBBBBB...", "B.....B.....B", "B...........B", "B...........B", "B...........B",
          "B...........B", "B...........B", "B...........B", "B...........B", ".....K......B",
          "B...........B", "B...........B", "...BBBBBBB..."},
         1,
         3,
         {"f4-a4"},
         1},
    };
    return cases;
}

TEST(StrongSearch, FindsTheWinsAndTheOnlyDefences) {
    for (const Forced& c : Forced_positions()) {
        Set_up_position(c.rows.data(), static_cast<int16_t>(c.rows.size()), c.side);
        Search search(1);
        const Report r = Think_to_depth(search, c.depth);
        if (!c.moves.empty()) {
            EXPECT_NE(std::find(c.moves.begin(), c.moves.end(), Text(r.move)), c.moves.end())
                << c.what << ": " << Text(r.move);
        }
        if (c.result == 0) {
            EXPECT_LT(std::abs(r.score), strong::kWonScore) << c.what;
        } else {
            EXPECT_GE(r.score * c.result, strong::kWonScore) << c.what << ": " << r.score;
        }
    }
}

// The defenders behind, their king shut in; they have shuffled a1-a2 and back twice (the
// attackers g7-g6 and back between), so that a2-a1 now makes the third occurrence, a draw.
const std::vector<const char*> kShutInRows = {"BBB.B.B", "B......", "B..B...", "..BKB..",
                                              "...W..B", "...B...", "W..B.BB"};
void Set_up_two_shuffles() {
    Set_up_position(kShutInRows.data(), 7, -1);
    for (const char* m : {"g7-g6", "a1-a2", "g6-g7", "a2-a1", "g7-g6", "a1-a2", "g6-g7"}) {
        ASSERT_EQ(Check_move(Parse(m)), 1) << m;
        Play_on_board(Parse(m));
    }
}

TEST(StrongSearch, AThirdRepetitionIsFoundThroughAFilledTable) {
    // The defenders are behind and their king is shut in; shuffling a1-a2 and back repeats the
    // position a third time, a draw, which is the best they have. The repeated position is met
    // on the main line, where the table gives no cutoff: this shows that a table filled without
    // the past does not hide the draw, not the order of the repetition check and the probe.
    ASSERT_NO_FATAL_FAILURE(Set_up_two_shuffles());
    // The same position without its past, searched first: the table learns it and its replies
    // with the scores they have when nothing repeats.
    GameState with_past = game;
    Search search(1);
    Set_up_position(kShutInRows.data(), 7, -1);
    for (const char* m : {"g7-g6", "a1-a2", "g6-g7"}) {
        Play_on_board(Parse(m));
    }
    game.last_capture_index = game.moves_played;  // forget the past: nothing can repeat
    const Report fresh = Think_to_depth(search, 4);
    EXPECT_LT(fresh.score, -50) << "the defenders should be behind";
    // With its past, a2-a1 makes the third occurrence: a draw, found through the same table.
    game = with_past;
    const Report repeated = Think_to_depth(search, 4);
    EXPECT_EQ(Text(repeated.move), "a2-a1");
    EXPECT_EQ(repeated.score, -strong::kContempt);
}

// The key of the position after a move, and the position put back.
uint64_t Key_after(const Move& m) {
    const GameState before = game;
    Play_on_board(m);
    const uint64_t key = Search::Key();
    game = before;
    return key;
}

TEST(StrongSearch, TheRepetitionRuleComesBeforeTheTable) {
    // The defenders shuffle a1-a2 and back; a2-a1 now makes the third occurrence, a draw. The
    // table is given an entry for that position claiming, deeper than any search, that the
    // attackers win there; a root entry puts another move first, and the search is one
    // iteration at depth 4, so that a2-a1 is searched with a null window, where a stored score
    // ends a node. Were the table read before the repetition test, a2-a1 would fail low as a
    // loss and another move would be played.
    ASSERT_NO_FATAL_FAILURE(Set_up_two_shuffles());
    const Move repeat = Parse("a2-a1");
    const std::vector<Move> legal = Search::Legal_moves();
    ASSERT_NE(std::find(legal.begin(), legal.end(), repeat), legal.end());
    const Move other = legal.front() == repeat ? legal.back() : legal.front();
    const auto plant = [&](Search& search) {
        search.Table().Store(Key_after(repeat), Parse("g7-g6"), strong::kWin - 10, 100,
                             Bound::kExact);
        search.Table().Store(Search::Key(), other, 0, 0, Bound::kUpper);
    };
    const GameState with_past = game;
    // Without the past nothing repeats, and the planted entry decides: a2-a1 is not played.
    game.last_capture_index = game.moves_played;
    Search forgetting(16);
    plant(forgetting);
    const Report misled = Think_to_depth(forgetting, 4, 4);
    EXPECT_NE(misled.move, repeat) << "the planted entry should make a2-a1 look lost";
    EXPECT_LT(misled.score, -strong::kContempt) << "the defenders should be behind";
    // With the past, the third occurrence is found first: a draw, the best the defenders have.
    game = with_past;
    Search search(16);
    plant(search);
    const Report r = Think_to_depth(search, 4, 4);
    EXPECT_EQ(r.move, repeat) << Text(r.move);
    EXPECT_EQ(r.score, -strong::kContempt);
}

TEST(StrongTable, AMoveStoredUnderACollidingKeyIsNeverPlayed) {
    // Entries whose keys are those of the root and of every position after a root move, but
    // whose moves are not legal there (from an empty square), as when two positions share a
    // key: the search plays legal moves only and finds what it finds without them.
    Set_position({"...B...", "...B...", "...W...", "BBWKWBB", "...W...", "...B...", "...B..."}, -1);
    Search clean(1);
    const Report expected = Think_to_depth(clean, 4);
    Search search(1);
    const Move bogus = Parse("a1-b1");
    ASSERT_EQ(game.board[6][0], kEmpty);
    search.Table().Store(Search::Key(), bogus, 0, 0, Bound::kUpper);
    for (const Move& m : Search::Legal_moves()) {
        search.Table().Store(Key_after(m), bogus, 0, 0, Bound::kUpper);
    }
    const GameState before = game;
    const Report r = Think_to_depth(search, 4);
    EXPECT_EQ(Check_move(r.move), 1) << Text(r.move);
    EXPECT_EQ(r.move, expected.move);
    EXPECT_EQ(r.score, expected.score);
    for (const Move& m : r.line) {
        EXPECT_NE(m, bogus);
    }
    EXPECT_EQ(std::memcmp(game.board, before.board, sizeof game.board), 0);
}

TEST(StrongSearch, NeverThinksPastItsShareAndKeepsAnUnfinishedIterationsMove) {
    for (const int16_t n : {7, 11, 13}) {
        for (const int64_t share : {int64_t{20}, int64_t{150}, int64_t{300}}) {
            Start_game(n);
            Search search(1);
            CountingClock clock;
            Limits limits;
            limits.share_ms = share;
            std::vector<Report> heard;
            const int64_t begun = clock.now;
            const Report r =
                search.Think(limits, clock, [&](const Report& x) { heard.push_back(x); });
            EXPECT_LE(clock.now - begun, share) << n << " " << share;
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(r.move, heard.back().move);
            EXPECT_EQ(r.depth, heard.back().depth);
            for (size_t i = 1; i < heard.size(); ++i) {
                EXPECT_EQ(heard[i].depth, heard[i - 1].depth + 1);
            }
        }
    }
}

TEST(StrongSearch, NeverThinksPastItsShareInTheMiddleOfAGame) {
    // Positions after random openings, where scores move between iterations (a score that
    // drops buys time, a move that stays the best stops sooner): each search ends within its
    // share, down to the engine's least share of 20 ms (each reading of this clock counts as a
    // millisecond, so a share of a few readings would be no share at all).
    Seed_random(11);
    for (const int16_t n : {7, 11}) {
        Start_game(n);
        for (int ply = 0; ply < 14; ++ply) {
            const std::vector<Move> moves = Search::Legal_moves();
            Play_on_board(moves[static_cast<size_t>(Random_number()) % moves.size()]);
            if (Search::Decided() != 0) {
                break;
            }
            if (ply % 8 != 5) {
                continue;
            }
            Search search(1);
            for (const int64_t share : {int64_t{20}, int64_t{45}, int64_t{120}}) {
                CountingClock clock;
                Limits limits;
                limits.share_ms = share;
                const int64_t begun = clock.now;
                const Report r = search.Think(limits, clock);
                EXPECT_LE(clock.now - begun, share) << n << " " << ply << " " << share;
                EXPECT_EQ(Check_move(r.move), 1);
            }
        }
    }
}

// By the clock, an iteration whose first root move falls below the aspiration window is heard of
// as soon as that move has been searched again with the window widened below: stopped anywhere
// in the rest of the iteration, the search gives that iteration's move. Positions of random
// games on 9 x 9 where the score drops through the window from one iteration to the next (the
// first move fails low); the search is stopped by its hook at points spread over the iteration.
TEST(StrongSearch, AnIterationWhoseFirstMoveFailsLowIsHeardOfSoon) {
    Seed_random(3);
    int iterations = 0;
    int stops = 0;
    int unheard = 0;
    for (int game_number = 0; game_number < 6 && iterations < 3; ++game_number) {
        Start_game(9);
        for (int ply = 0; ply < 20 && iterations < 3; ++ply) {
            const std::vector<Move> moves = Search::Legal_moves();
            Play_on_board(moves[static_cast<size_t>(Random_number()) % moves.size()]);
            if (Search::Decided() != 0) {
                break;
            }
            if (ply < 3) {
                continue;
            }
            // The iterations, and the hook's askings when each was heard of.
            const auto run = [](int stop_at, std::vector<Report>* heard,
                                std::vector<int>* askings) {
                Search search(1);
                CountingClock clock;
                Limits limits;
                limits.share_ms = int64_t{1} << 40;
                limits.depth = 6;
                int asked = 0;
                limits.stop = [&] { return ++asked == stop_at; };
                search.Think(limits, clock, [&](const Report& r) {
                    heard->push_back(r);
                    askings->push_back(asked);
                });
            };
            std::vector<Report> heard;
            std::vector<int> askings;
            run(0, &heard, &askings);
            const int side = game.side;
            for (size_t d = 3; d < heard.size(); ++d) {
                // heard[d] is the iteration at depth d + 1; the window begins at depth 4.
                if (heard[d].score * side > heard[d - 1].score * side - 35 ||
                    heard[d].move != heard[d - 1].move || std::abs(heard[d].score) > 5000) {
                    continue;
                }
                // The first move fell below the window and stayed the best: stop the search at
                // six points of this iteration.
                ++iterations;
                const int from = askings[d - 1];
                const int to = askings[d];
                for (int i = 1; i <= 6; ++i) {
                    const int stop_at = from + (to - from) * i / 6;
                    if (stop_at <= from) {
                        continue;
                    }
                    std::vector<Report> stopped;
                    std::vector<int> unused;
                    run(stop_at, &stopped, &unused);
                    ++stops;
                    unheard += stopped.back().depth < heard[d].depth ? 1 : 0;
                }
                break;
            }
        }
    }
    ASSERT_GE(iterations, 2);
    EXPECT_LE(unheard * 4, stops) << unheard << " of " << stops << " stops gave nothing";
}

// The clock's rule for beginning an iteration, on fixed figures: the next first root move is
// estimated at four times the last one's moves, at the search's pace so far.
TEST(StrongSearch, BeginsAnIterationOnlyWhenItsFirstMoveCanEnd) {
    struct Case {
        int64_t elapsed, deadline;
        uint64_t nodes, first_move_nodes;
        bool fits;
    };
    for (const Case c : {
             Case{100, 338, 100000, 5000, true},    // 20 ms of 238 left
             Case{250, 338, 100000, 10000, false},  // 100 ms of 88 left
             Case{250, 338, 100000, 8800, false},   // 88 ms: ends at the deadline exactly
             Case{250, 338, 100000, 8000, true},    // 80 ms
             Case{100, 338, 0, 0, true},            // nothing searched yet
             Case{338, 338, 100000, 0, false},      // no time left
             Case{10, 338, 1000, 1000, true},       // a first move of everything: 40 ms
             Case{400000, 900000, 4000000000000, 2000000000000, false},  // large figures
         }) {
        EXPECT_EQ(strong::First_move_fits(c.elapsed, c.deadline, c.nodes, c.first_move_nodes),
                  c.fits)
            << c.elapsed << " " << c.deadline << " " << c.nodes << " " << c.first_move_nodes;
    }
}

// A clock that counts its readings as CountingClock does, and jumps once, as a loaded machine
// that did not run the search for a while would look to it.
class JumpingCountingClock : public strong::SearchClock {
  public:
    JumpingCountingClock(int64_t jump_at, int64_t jump) : jump_at_(jump_at), jump_(jump) {}
    int64_t now_ms() override {
        if (++readings_ == jump_at_) {
            now += jump_;
        }
        return now++;
    }
    int64_t now = 1000;

  private:
    int64_t jump_at_;
    int64_t jump_;
    int64_t readings_ = 0;
};

// Never past the share on a loaded machine: a gap between two readings of the clock makes the
// search stop that much before its deadline (the machine may not run it for as long again), in
// this search and, halved, in the next; and the share counts from when the move was asked for
// when the caller gives that moment. On 11 x 11, whose last iteration runs into the deadline here.
TEST(StrongSearch, StopsSoonerAfterTheClockJumped) {
    const int64_t share = 1000;
    const int64_t deadline = share - 50;  // the margin taken off
    const auto think = [share](Search& search, strong::SearchClock& clock, int64_t asked_before) {
        Start_game(11);
        Limits limits;
        limits.share_ms = share;
        const int64_t begun = clock.now_ms() - asked_before;
        limits.started_ms = begun;
        const Report r = search.Think(limits, clock);
        EXPECT_EQ(Check_move(r.move), 1);
        return clock.now_ms() - begun;
    };
    {
        // No jump: it thinks to the deadline.
        Search search(1);
        CountingClock clock;
        const int64_t took = think(search, clock, 0);
        EXPECT_GE(took, deadline - 10);
        EXPECT_LE(took, share);
    }
    // A jump of 200 ms at the tenth reading: it stops 200 ms sooner; the next search on the same
    // machine 100 ms sooner; asked for 300 ms before it began, 50 ms sooner, from that moment.
    Search search(1);
    JumpingCountingClock clock(10, 200);
    for (const auto& [asked_before, sooner] :
         {std::pair<int64_t, int64_t>{0, 200}, {0, 100}, {300, 50}}) {
        const int64_t took = think(search, clock, asked_before);
        EXPECT_GE(took, deadline - sooner - 10) << asked_before << " " << sooner;
        EXPECT_LE(took, deadline - sooner + 10) << asked_before << " " << sooner;
    }
}

// The caller's stop hook is asked where the clock is read, timed or not, and its first true ends
// the search with the best move it has: the one the last iteration it heard of gave, legal, and
// the position as it was. A hook that stops at once still gets a legal move.
TEST(StrongSearch, AStopHookEndsTheSearchWithTheBestMoveFoundSoFar) {
    struct Case {
        int16_t n;
        int stop_at;    // the asking that answers true
        int64_t share;  // -1 untimed
    };
    for (const Case c :
         {Case{11, 1, -1}, Case{11, 60, -1}, Case{9, 400, -1}, Case{13, 200, 1000000}}) {
        Start_game(c.n);
        const GameState before = game;
        Search search(1);
        CountingClock clock;
        Limits limits;
        limits.share_ms = c.share;
        int asked = 0;
        limits.stop = [&] { return ++asked >= c.stop_at; };
        std::vector<Report> heard;
        const Report r = search.Think(limits, clock, [&](const Report& x) { heard.push_back(x); });
        // Never asked again once it said stop, and asked at least every 512 moves.
        EXPECT_EQ(asked, c.stop_at) << c.n << " " << c.stop_at;
        EXPECT_LT(r.nodes, static_cast<uint64_t>(512) * static_cast<uint64_t>(c.stop_at + 1));
        const std::vector<Move> legal = Search::Legal_moves();
        EXPECT_NE(std::find(legal.begin(), legal.end(), r.move), legal.end()) << Text(r.move);
        if (!heard.empty()) {
            EXPECT_EQ(r.move, heard.back().move);
            EXPECT_EQ(r.depth, heard.back().depth);
        }
        EXPECT_EQ(std::memcmp(game.board, before.board, sizeof game.board), 0);
        EXPECT_EQ(game.side, before.side);
        EXPECT_EQ(game.ply, before.ply);
    }
}

TEST(StrongSearch, StopsAtAProvedWin) {
    // The king walks out: a proved result needs no second iteration.
    Set_position({".BB.BB.", "B.....B", "B.....B", "...K..B", "B.....B", "B.....B", ".BB.BB."}, 1);
    Search search(1);
    CountingClock clock;
    Limits limits;
    limits.share_ms = 100000;
    const Report r = search.Think(limits, clock);
    EXPECT_GE(r.score, strong::kWonScore);
    EXPECT_EQ(Text(r.move).substr(0, 3), "d4-");
    EXPECT_LE(r.depth, 2);
    EXPECT_LT(clock.readings, 20);
}

// Replays the line on the board: every move the rules take, none after the end of the game;
// the board as it was afterwards. Gives whether its last move ended the game.
bool Replays_within_the_game(const std::vector<Move>& line, const std::string& where) {
    const GameState before = game;
    bool ended = false;
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_FALSE(ended) << where << ": " << Text(line[i]) << " after the end of the game";
        EXPECT_EQ(Check_move(line[i]), 1) << where << ": move " << i + 1 << " " << Text(line[i]);
        if (ended || Check_move(line[i]) != 1) {
            break;
        }
        Play_on_board(line[i]);
        ended = Search::Decided() != 0;
    }
    game = before;
    return ended;
}

// The line the search expects (its report's, and each iteration's): the rules take every move
// of it, and it stops where the game ends, which a move that ends the game is scored without
// searching past. The search plays both sides to the end from the forced positions that are
// won, and then searches after random openings on three sizes (one search for all, so that the
// lines of earlier searches are there to be copied).
TEST(StrongSearch, ItsLinesAreLegalAndStopAtTheEndOfTheGame) {
    Search search(1);
    for (const Forced& w : Forced_positions()) {
        if (w.result == 0) {
            continue;
        }
        Set_up_position(w.rows.data(), static_cast<int16_t>(w.rows.size()), w.side);
        Report last;
        for (int ply = 0; ply < 40 && Search::Decided() == 0; ++ply) {
            const std::string where = std::string(w.what) + " ply " + std::to_string(ply);
            CountingClock clock;
            Limits limits;
            limits.depth = 4;
            last = search.Think(limits, clock, [&](const Report& r) {
                Replays_within_the_game(r.line, where + " depth " + std::to_string(r.depth));
            });
            ASSERT_NE(last.move, no_move) << where;
            ASSERT_FALSE(last.line.empty()) << where;
            EXPECT_EQ(last.line.front(), last.move) << where;
            Replays_within_the_game(last.line, where);
            Play_on_board(last.move);
        }
        ASSERT_NE(Search::Decided(), 0) << w.what << ": the game did not end";
        EXPECT_EQ(Search::Decided(), w.result) << w.what;
        // The winning move was the last search's best, and its line ends with it.
        EXPECT_EQ(last.line, std::vector<Move>{last.move}) << w.what;
    }
    Seed_random(5);
    for (const int16_t n : {7, 9, 11}) {
        Start_game(n);
        for (int ply = 0; ply < 12 && Search::Decided() == 0; ++ply) {
            const std::vector<Move> moves = Search::Legal_moves();
            Play_on_board(moves[static_cast<size_t>(Random_number()) % moves.size()]);
            if (ply % 6 != 5 || Search::Decided() != 0) {
                continue;
            }
            const std::string where = "size " + std::to_string(n) + " ply " + std::to_string(ply);
            CountingClock clock;
            Limits limits;
            limits.depth = n == 7 ? 4 : 3;
            const Report r = search.Think(limits, clock, [&](const Report& x) {
                Replays_within_the_game(x.line, where + " depth " + std::to_string(x.depth));
            });
            Replays_within_the_game(r.line, where);
        }
    }
}

// The positions of an endgame file: blocks of "size N" and N rows.
std::vector<std::vector<std::string>> Read_endgames(const std::string& name) {
    std::ifstream in(std::string(RUNEWARD_SOURCE_DIR) + "/tests/ai/fixtures/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<std::vector<std::string>> positions;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        EXPECT_EQ(line.rfind("size ", 0), 0u) << line;
        const int n = std::stoi(line.substr(5));
        std::vector<std::string> rows(static_cast<size_t>(n));
        for (std::string& row : rows) {
            EXPECT_TRUE(std::getline(in, row));
            EXPECT_EQ(static_cast<int>(row.size()), n) << row;
        }
        positions.push_back(rows);
    }
    return positions;
}

void Set_up(const std::vector<std::string>& rows, int16_t side) {
    std::vector<const char*> pointers;
    for (const std::string& row : rows) {
        pointers.push_back(row.c_str());
    }
    Set_up_position(pointers.data(), static_cast<int16_t>(rows.size()), side);
}

// The blockade on the larger boards: the king's region through every square no attacker holds
// (a defender's square is part of it), its edge squares, and a ring with no gap; a ring joined
// only at its corners shuts the king in, as the king moves along rows and columns. 7 x 7 plays
// without these terms (the features stay 0 and its weights for them are 0).
TEST(StrongSearch, TheBlockadeFindsTheKingsRegionAndAClosedRing) {
    struct Case {
        std::vector<std::string> rows;
        int region_edge;
        int ring_closed;
        int region_squares;
    };
    const Case cases[] = {
        // A diamond of 16 attackers: 25 squares inside, a defender among them, no edge square.
        {{"....B....", "...B.B...", "..B...B..", ".B..W..B.", "B...K...B", ".B.....B.", "..B...B..",
          "...B.B...", "....B...."},
         0,
         1,
         25},
        // One attacker of the diamond missing: the region runs out through the gap to the
        // corner beyond it (the diamond's points on the edge part the four corners).
        {{"....B....", "...B.B...", "..B...B..", ".B..W..B.", "B...K...B", ".B.....B.", "..B...B..",
          "...B.....", "....B...."},
         7,
         0,
         25 + 1 + 10},
        // The corners cut off by diagonals: the region keeps the other edge squares.
        {{"..B...B..", ".B.....B.", "B.......B", ".........", "....K....", ".........", "B.......B",
          ".B.....B.", "..B...B.."},
         32 - 8 - 12,
         0,
         81 - 12 - 12},
    };
    for (const Case& c : cases) {
        Set_up(c.rows, -1);
        strong::Features f;
        strong::Evaluate(strong::Default_weights(9), &f);
        EXPECT_EQ(f.region_edge, c.region_edge) << c.rows[0];
        EXPECT_EQ(f.ring_closed, c.ring_closed) << c.rows[0];
        EXPECT_EQ(f.region_squares, c.region_squares) << c.rows[0];
    }
    // The terms' weights count as the evaluation says: per edge square of the region, per
    // square, and once for a closed ring (for the attackers).
    strong::Weights weighed = strong::Default_weights(9);
    const strong::Weights plain = weighed;
    weighed.region_edge = 8;
    weighed.region_square = -2;
    weighed.ring_closed = 300;
    for (const Case& c : cases) {
        Set_up(c.rows, -1);
        EXPECT_EQ(strong::Evaluate(weighed) - strong::Evaluate(plain),
                  8 * c.region_edge - 2 * c.region_squares - 300 * c.ring_closed)
            << c.rows[0];
    }
    // 7 x 7: no blockade terms.
    Set_up({"...B...", "..B.B..", ".B...B.", "B..K..B", ".B...B.", "..B.B..", "...B..."}, -1);
    strong::Features small;
    strong::Evaluate(strong::Default_weights(7), &small);
    EXPECT_EQ(small.region_edge + small.ring_closed + small.region_squares, 0);
    const strong::Weights& w7 = strong::Default_weights(7);
    EXPECT_EQ(w7.region_edge | w7.ring_closed | w7.region_square, 0);
}

// The attackers' opening plan on the larger boards: the attackers on the diamond (the ring as
// far from the throne as the edge's middle), the edges with no attacker, the defenders beyond
// the diamond; in full while at most two pieces are gone, less by a step for each further one.
// 7 x 7 plays without it.
TEST(StrongSearch, TheOpeningPlanCountsTheDiamondTheEdgesAndTheDefendersOutside) {
    struct Case {
        std::vector<std::string> rows;
        int ring, open_edges, outside, opening;
    };
    const Case cases[] = {
        // The start: the four points of the diamond held, every edge held, nothing taken.
        {{"...BBB...", "....B....", "....W....", "B...W...B", "BBWWKWWBB", "B...W...B", "....W....",
          "....B....", "...BBB..."},
         4,
         0,
         0,
         strong::kOpeningSteps},
        // Two attackers moved onto the diamond (d8, f8), the left edge emptied, a defender out
        // by the corner (a7), another taken (e3), three attackers gone: a step less.
        {{"....B....", "...B.B...", "W...W....", "....W...B", ".BWWKWWBB", "....W...B", "...B.....",
          "....B....", "...BBB..."},
         5,
         1,
         1,
         strong::kOpeningSteps - 1},
        // The closed diamond of 16 attackers and one defender: seven pieces gone.
        {{"....B....", "...B.B...", "..B...B..", ".B..W..B.", "B...K...B", ".B.....B.", "..B...B..",
          "...B.B...", "....B...."},
         16,
         0,
         0,
         1},
        // Eight pieces gone: the plan no longer counts.
        {{"....B....", "...B.B...", "..B...B..", ".B.....B.", "B...K...B", ".B.....B.", "..B...B..",
          "...B.B...", "....B...."},
         0,
         0,
         0,
         0},
    };
    strong::Weights weighed = strong::Default_weights(9);
    weighed.plan_ring = 30;
    weighed.plan_open_edge = 60;
    weighed.plan_outside = 20;
    strong::Weights plain = weighed;
    plain.plan_ring = plain.plan_open_edge = plain.plan_outside = 0;
    for (const Case& c : cases) {
        Set_up(c.rows, -1);
        strong::Features f;
        strong::Evaluate(strong::Default_weights(9), &f);
        EXPECT_EQ(f.plan_ring, c.ring) << c.rows[0];
        EXPECT_EQ(f.plan_open_edges, c.open_edges) << c.rows[0];
        EXPECT_EQ(f.plan_outside, c.outside) << c.rows[0];
        EXPECT_EQ(f.opening, c.opening) << c.rows[0];
        // Each weight for its feature, from the defenders' side, in proportion to the opening.
        EXPECT_EQ(
            strong::Evaluate(weighed) - strong::Evaluate(plain),
            (60 * c.open_edges + 20 * c.outside - 30 * c.ring) * c.opening / strong::kOpeningSteps)
            << c.rows[0];
    }
    // The pieces of every larger start: in full there, a step less with three attackers gone.
    for (const int16_t n : {9, 11, 13}) {
        Start_game(n);
        strong::Features f;
        strong::Evaluate(strong::Default_weights(n), &f);
        EXPECT_EQ(f.opening, strong::kOpeningSteps) << n;
        int removed = 0;
        for (int r = 0; r < n && removed < 3; ++r) {
            for (int c = 0; c < n && removed < 3; ++c) {
                if (game.board[r][c] == kBlack) {
                    game.board[r][c] = kEmpty;
                    --game.black_count;
                    ++removed;
                }
            }
        }
        strong::Evaluate(strong::Default_weights(n), &f);
        EXPECT_EQ(f.opening, strong::kOpeningSteps - 1) << n;
    }
    // 7 x 7: no plan, whatever its weights.
    Set_up({"...B...", "..B.B..", ".B...B.", "B..K..B", ".B...B.", "..B.B..", "...B..."}, -1);
    strong::Features small;
    strong::Evaluate(weighed, &small);
    EXPECT_EQ(small.plan_ring + small.plan_open_edges + small.plan_outside + small.opening, 0);
    EXPECT_EQ(strong::Evaluate(weighed), strong::Evaluate(plain));
    const strong::Weights& w7 = strong::Default_weights(7);
    EXPECT_EQ(w7.plan_ring | w7.plan_open_edge | w7.plan_outside, 0);
}

// The search plays the attackers on 11 x 11 and 13 x 13 with Attackers_weights() at every
// node, and everything else (the defenders, the other sizes) with Default_weights(), exactly as
// a search given those weights; Set_attackers_weights(false) (the benches) keeps the default
// weights for both sides.
TEST(StrongSearch, WeighsWithTheAttackersWeightsOnlyAsTheAttackersOn11x11And13x13) {
    struct Case {
        int16_t n;
        bool defenders_to_move;
        bool attackers_weights;
    };
    const Case cases[] = {{13, false, true}, {13, true, false}, {11, false, true},
                          {11, true, false}, {9, false, false}, {9, true, false},
                          {7, false, false}, {7, true, false}};
    const auto same = [](const Report& a, const Report& b) {
        return a.move == b.move && a.score == b.score && a.nodes == b.nodes;
    };
    for (const Case& c : cases) {
        const auto set_up = [&c] {
            Start_game(c.n);
            if (c.defenders_to_move) {
                Play_on_board(Search::Legal_moves().front());
            }
        };
        const strong::Weights& chosen =
            c.attackers_weights ? strong::Attackers_weights(c.n) : strong::Default_weights(c.n);
        set_up();
        Search plain(1);
        const Report played = Think_to_depth(plain, 3);
        Search given(1);
        given.Set_weights(chosen);
        EXPECT_TRUE(same(played, Think_to_depth(given, 3))) << c.n << " " << c.defenders_to_move;
        Search bench(1);
        bench.Set_attackers_weights(false);
        const Report by_default = Think_to_depth(bench, 3);
        EXPECT_EQ(same(played, by_default), !c.attackers_weights)
            << c.n << " " << c.defenders_to_move;
        // The same search object, having searched for the other side, follows the side to move.
        Start_game(c.n);
        if (!c.defenders_to_move) {
            Play_on_board(Search::Legal_moves().front());
        }
        Think_to_depth(plain, 3);
        set_up();
        plain.New_game();
        EXPECT_TRUE(same(played, Think_to_depth(plain, 3))) << c.n << " " << c.defenders_to_move;
    }
    // The attackers' weights on 11 x 11 and 13 x 13 only (the same on both); they weigh the plan
    // and the blockade.
    for (int n : {5, 7, 9}) {
        EXPECT_EQ(&strong::Attackers_weights(n), &strong::Default_weights(n)) << n;
    }
    EXPECT_EQ(&strong::Attackers_weights(13), &strong::Attackers_weights(11));
    EXPECT_NE(strong::Attackers_weights(11).plan_outside, 0);
    EXPECT_NE(strong::Attackers_weights(11).region_edge, 0);
}

// The endgames of the fixture (the matches from them are runeward-tool strong-endgames): each
// is a position the rules take, the king inside and free, the attackers to move; the search
// answers each with a legal move that keeps the king from the edge.
TEST(StrongSearch, TheEndgameFixturesAreSoundAndAnswered) {
    int positions = 0;
    for (const std::vector<std::string>& rows : Read_endgames("strong_endgames.txt")) {
        const int n = static_cast<int>(rows.size());
        Set_up(rows, -1);
        ++positions;
        EXPECT_EQ(game.white_count, 0) << positions;
        EXPECT_GE(game.black_count, 2 * (n - 1)) << positions;
        EXPECT_EQ(Search::Decided(), 0) << positions;
        Search search(1);
        const Report r = Think_to_depth(search, 2);
        EXPECT_EQ(Check_move(r.move), 1) << positions;
        EXPECT_LT(r.score, strong::kWonScore) << "the attackers lose at once in " << positions;
    }
    EXPECT_EQ(positions, 20);
}

// The escapes of the fixture (runeward-tool strong-endgames --defenders plays them out from
// each, 20 of 20 at 1 s a move): the defenders to move, no line open yet, nothing proved at
// depth 2; on 7 x 7 and 9 x 9 (the larger boards take too long for a unit test) the search
// proves the escape at depth 5 and plays a move that begins it.
TEST(StrongSearch, TheEscapeFixturesAreSoundAndTheSmallOnesProved) {
    int positions = 0;
    for (const std::vector<std::string>& rows : Read_endgames("strong_escapes.txt")) {
        Set_up(rows, 1);
        ++positions;
        ASSERT_EQ(Search::Decided(), 0) << positions;
        strong::Features f;
        strong::Evaluate(strong::Default_weights(game.params.board_size), &f);
        EXPECT_EQ(f.open_lines, 0) << positions;
        Search search(1);
        EXPECT_LT(Think_to_depth(search, 2).score, strong::kWonScore) << positions;
        if (rows.size() > 9) {
            continue;
        }
        search.New_game();
        const Report r = Think_to_depth(search, 5);
        EXPECT_GE(r.score, strong::kWonScore) << positions;
        EXPECT_EQ(Check_move(r.move), 1) << positions;
    }
    EXPECT_EQ(positions, 20);
}

}  // namespace
}  // namespace rw::test
