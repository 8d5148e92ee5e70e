// The referee of any rule set, on our own rules, against the game's rules: random games on every
// size compared position by position and a game to the half-move limit (perft_test.cpp compares
// their perft); and the perft of every rule set from its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "rules/game_status.h"
#include "rules/random.h"
#include "rules/replay.h"
#include "rules/rule_set_cases.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"
#include "rules_fixture.h"

namespace rw {
namespace {

std::vector<std::string> names(const Square* squares, size_t count) {
    std::vector<std::string> out;
    for (size_t i = 0; i < count && squares[i].row >= 0; ++i) {
        out.push_back(Square_name(squares[i]));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Plays a game from the position by the game's rules (the rules' state) and by the referee on
// our rule set at once, the moves chosen by pick(legal moves, half-moves played), comparing at
// every position the legal moves, how the game stands and the captures of each move. Returns
// how it ended.
template <typename Pick>
RuleOutcome play_both(const int16_t board[kMaxBoard][kMaxBoard], int16_t n, int16_t side,
                      Pick pick) {
    Set_up_board_position(board, n, side);
    RuleGame referee(Runeward_rule_set(n), board, side);
    for (;;) {
        // One status, its reason, winner, square and stuck side alike.
        const GameStatus status = Game_status(StatusCheck::kFull);
        const RuleOutcome expected{status.reason, status.winner};
        const std::string where = "size " + std::to_string(n) + " after half-move " +
                                  std::to_string(referee.Half_moves());
        EXPECT_EQ(referee.Outcome(), expected) << where;
        EXPECT_EQ(referee.Status(), status) << where;
        const std::vector<Move> moves = Legal_moves();
        if (expected.Over() || referee.Outcome() != expected) {
            return expected;
        }
        EXPECT_EQ(referee.Legal_moves(), moves) << where;
        const Move m = pick(moves, referee);
        Play_on_board(m);
        const std::optional<RulePlay> play = referee.Play(m);
        if (!play.has_value()) {
            ADD_FAILURE() << where << ": the referee refuses " << test::Text(m);
            return expected;
        }
        const HistoryEntry& entry = game.history[game.moves_played - 1];
        std::vector<std::string> taken;
        for (const Square& s : play->captures) {
            taken.push_back(Square_name(s));
        }
        std::sort(taken.begin(), taken.end());
        EXPECT_EQ(taken, names(entry.captures, 3)) << where << " " << test::Text(m);
    }
}

// Random games of every size. The attackers often move beside the king, and now and then both
// sides go back and forth, so that kings are taken and positions repeat besides the escapes.
TEST(RuleSetAgreement, RandomGamesOnOurRulesAgreeAtEveryPosition) {
    Seed_random(38);
    int ends[8] = {};
    for (int16_t n : {5, 7, 9, 11, 13}) {
        int16_t start[kMaxBoard][kMaxBoard];
        Initial_layout(n, start);
        for (int round = 0; round < 24; ++round) {
            int shuttle = 0;
            std::vector<Move> played;
            const auto pick = [&](const std::vector<Move>& moves, const RuleGame& referee) {
                const auto random_of = [](const std::vector<Move>& list) {
                    return list[static_cast<size_t>(Random_number()) % list.size()];
                };
                std::vector<Move> choice;
                if (shuttle == 0 && Random_number() % 250 == 0) {
                    shuttle = 12;
                }
                if (shuttle > 0 && played.size() >= 2) {
                    --shuttle;
                    const Move& back = played[played.size() - 2];
                    const Move reverse{back.to_row, back.to_col, back.from_row, back.from_col};
                    if (std::find(moves.begin(), moves.end(), reverse) != moves.end()) {
                        choice.push_back(reverse);
                    }
                }
                const Square k = referee.King();
                if (choice.empty() && referee.Side() == kBlack && Random_number() % 2 == 0) {
                    for (const Move& m : moves) {
                        if (std::abs(m.to_row - k.row) + std::abs(m.to_col - k.col) == 1) {
                            choice.push_back(m);
                        }
                    }
                }
                const Move m = random_of(choice.empty() ? moves : choice);
                played.push_back(m);
                return m;
            };
            const RuleOutcome end = play_both(start, n, kBlack, pick);
            ++ends[static_cast<int>(end.reason)];
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
    // The games reached the ends our rules have by play.
    EXPECT_GT(ends[static_cast<int>(RuleEnd::kKingEscaped)], 0);
    EXPECT_GT(ends[static_cast<int>(RuleEnd::kKingCaptured)], 0);
    EXPECT_GT(ends[static_cast<int>(RuleEnd::kRepetition)], 0);
}

// The squares around the rectangle of rows r0 ... r1 and columns c0 ... c1, in turn.
std::vector<Square> ring(int r0, int r1, int c0, int c1) {
    std::vector<Square> out;
    const auto add = [&out](int r, int c) {
        out.push_back({static_cast<int16_t>(r), static_cast<int16_t>(c)});
    };
    for (int c = c0; c <= c1; ++c) {
        add(r0, c);
    }
    for (int r = r0 + 1; r <= r1; ++r) {
        add(r, c1);
    }
    for (int c = c1 - 1; c >= c0; --c) {
        add(r1, c);
    }
    for (int r = r1 - 1; r > r0; --r) {
        add(r, c0);
    }
    return out;
}

// An attacker walks around a ring of 32 squares and a defender around one of 18, a step a move,
// while the king sits boxed in by his own: no position comes a third time before 1001
// half-moves, where our rules draw the game.
TEST(RuleSetAgreement, AGameToTheHalfMoveLimit) {
    const std::vector<Square> black = ring(4, 12, 4, 12);
    const std::vector<Square> white = ring(0, 2, 0, 7);
    ASSERT_EQ(black.size(), 32u);
    ASSERT_EQ(white.size(), 18u);
    int16_t board[kMaxBoard][kMaxBoard] = {};
    board[black[0].row][black[0].col] = kBlack;
    board[white[0].row][white[0].col] = kWhite;
    board[1][10] = kKing;
    for (const Square s : {Square{0, 10}, Square{2, 10}, Square{1, 9}, Square{1, 11}}) {
        board[s.row][s.col] = kWhite;
    }
    int steps[2] = {0, 0};
    const auto pick = [&](const std::vector<Move>&, const RuleGame& referee) {
        const std::vector<Square>& path = referee.Side() == kBlack ? black : white;
        int& step = steps[referee.Side() == kBlack ? 0 : 1];
        const Square from = path[static_cast<size_t>(step) % path.size()];
        const Square to = path[static_cast<size_t>(++step) % path.size()];
        return Move{from.row, from.col, to.row, to.col};
    };
    EXPECT_EQ(play_both(board, 13, kBlack, pick), (RuleOutcome{RuleEnd::kMoveLimit, 0}));
    EXPECT_EQ(game.moves_played, kHistorySize);
}

// ---- Perft ----

// Every rule set from its start: tests/rules/rule_set_perft_expected.txt, counted by this
// referee when it was written (our own counts, no other program's), lines "name depth count".
TEST(RuleSetPerft, EveryRuleSetMatchesItsCommittedCounts) {
    std::set<RuleSetId> seen;
    for (const rule_cases::PerftLine& p : rule_cases::perft_lines()) {
        RuleGame referee(Rule_set_of(p.id));
        EXPECT_EQ(Rule_perft(referee, p.depth), p.expected) << p.text;
        EXPECT_EQ(referee.Half_moves(), 0) << p.text;
        seen.insert(p.id);
    }
    // Every rule set but ours, whose counts are the game's own above.
    EXPECT_EQ(seen.size(), std::size(kRuleSetIds) - 1);
    EXPECT_EQ(seen.count(RuleSetId::kRuneward), 0u);
}

}  // namespace
}  // namespace rw
