// Mani going over a game: a blunder flagged with the move that kept the game, a quiet game with
// no flags, the scores' signs from each side, a stop, and the rules' state left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "ai/strong/strong_search.h"
#include "game/game_notes.h"
#include "rules/game_rules.h"
#include "rules/replay.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"
#include "rules_fixture.h"

namespace rw::test {
namespace {

struct Start {
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t n;
    int16_t side;
};

Start Start_of_game(int16_t n) {
    Start_game(n);
    Start s{};
    std::memcpy(s.board, game.board, sizeof s.board);
    s.n = n;
    s.side = kBlack;
    return s;
}

GameNotes Notes_of(const Start& s, const std::vector<Move>& moves) {
    GameNotes notes;
    EXPECT_TRUE(Make_game_notes(s.board, s.n, s.side, moves, nullptr, nullptr, &notes));
    return notes;
}

// Whether the side to move (white) can take the king to the edge at once.
bool King_escapes_next() {
    const int16_t last = static_cast<int16_t>(game.params.board_size - 1);
    for (const Move& m : Legal_moves()) {
        if (m.from_row == game.king_row && m.from_col == game.king_col &&
            (m.to_row == 0 || m.to_col == 0 || m.to_row == last || m.to_col == last)) {
            return true;
        }
    }
    return false;
}

// Mani's own move in the rules' position, at the notes' depth.
Move Manis_move() {
    strong::Search search(4);
    search.Set_attackers_weights(false);
    strong::Limits limits;
    limits.depth = kNotesDepth;
    class NoClock : public strong::SearchClock {
      public:
        int64_t now_ms() override { return 0; }
    } clock;
    return search.Think(limits, clock).move;
}

// A game on 7 x 7 in which Mani plays both sides until black has a move that lets the king out
// to the edge next move, which black then plays, and white escapes.
std::vector<Move> Game_with_a_blunder(const Start& s) {
    std::vector<Move> moves;
    Set_up_board_position(s.board, s.n, s.side);
    while (moves.size() < 40) {
        if (game.side == kBlack) {
            for (const Move& m : Legal_moves()) {
                Play_on_board(m);
                const bool escapes = King_escapes_next();
                Set_up_board_position(s.board, s.n, s.side);
                for (const Move& earlier : moves) {
                    Play_on_board(earlier);
                }
                if (escapes) {
                    moves.push_back(m);
                    return moves;
                }
            }
        }
        const Move m = Manis_move();
        moves.push_back(m);
        Play_on_board(m);
    }
    return {};
}

TEST(GameNotes, ABlunderThatLetsTheKingOutIsFlaggedWithAMoveThatKeptItShut) {
    const Start s = Start_of_game(7);
    std::vector<Move> moves = Game_with_a_blunder(s);
    ASSERT_FALSE(moves.empty());
    const size_t blunder_at = moves.size() - 1;
    // White takes the king out.
    Replay_history(s.board, s.n, s.side, moves);
    for (const Move& m : Legal_moves()) {
        if (m.from_row == game.king_row && m.from_col == game.king_col &&
            (m.to_row == 0 || m.to_col == 0 || m.to_row == 6 || m.to_col == 6)) {
            moves.push_back(m);
            break;
        }
    }
    ASSERT_EQ(moves.size(), blunder_at + 2);
    const GameNotes notes = Notes_of(s, moves);
    ASSERT_EQ(notes.moves.size(), moves.size());
    // Mani's own moves before it lose nothing that counts.
    for (size_t k = 0; k < blunder_at; ++k) {
        EXPECT_FALSE(notes.moves[k].flagged) << k << " " << Note_text(notes.moves[k]);
    }
    const MoveNote& blunder = notes.moves[blunder_at];
    EXPECT_TRUE(blunder.flagged) << Note_text(blunder);
    EXPECT_GE(blunder.loss, kNotesLossThreshold);
    // After it white wins: the score favours white, and says so.
    EXPECT_EQ(blunder.score, kNotesScoreCap);
    EXPECT_EQ(Note_score_text(blunder.score), "white wins");
    // What the better move would have kept is below the win.
    EXPECT_LT(blunder.kept, blunder.score - kNotesLossThreshold);
    ASSERT_NE(blunder.better, no_move);
    EXPECT_NE(blunder.better, moves[blunder_at]);
    // The better move keeps the king in: no escape the move after it.
    Replay_history(s.board, s.n, s.side, std::span(moves).first(blunder_at));
    ASSERT_EQ(Check_move(blunder.better), 1);
    Play_on_board(blunder.better);
    EXPECT_FALSE(King_escapes_next()) << Text(blunder.better);
    // White's winning move loses nothing.
    EXPECT_FALSE(notes.moves.back().flagged);
    EXPECT_EQ(notes.moves.back().loss, 0);
    EXPECT_EQ(notes.moves.back().score, kNotesScoreCap);
    EXPECT_NE(Note_text(blunder).find("better " + Text(blunder.better)), std::string::npos);
}

// Scores are white's: the start of 11 x 11 with half the attackers scores for white whichever
// side is to move, and a king black captures next move scores black's win.
TEST(GameNotes, ScoresAreWhitesWhoeverIsToMove) {
    for (const int16_t side : {kBlack, kWhite}) {
        Start white_ahead = Start_of_game(11);
        int attackers = 0;
        for (auto& row : white_ahead.board) {
            for (int16_t& cell : row) {
                cell = cell == kBlack && attackers++ % 2 == 0 ? kEmpty : cell;
            }
        }
        white_ahead.side = side;
        EXPECT_GT(Notes_of(white_ahead, {}).start_score, kNotesLossThreshold) << side;
    }
    constexpr const char* kKingCaught[] = {".......", ".......", ".......", ".......",
                                           ".B.....", "BK....B", ".B....."};
    Set_up_position(kKingCaught, 7, kBlack);
    Start caught{};
    std::memcpy(caught.board, game.board, sizeof caught.board);
    caught.n = 7;
    caught.side = kBlack;
    const GameNotes notes = Notes_of(caught, {Parse("g2-c2")});
    EXPECT_EQ(notes.start_score, -kNotesScoreCap);
    ASSERT_EQ(notes.moves.size(), 1u);
    EXPECT_EQ(notes.moves[0].score, -kNotesScoreCap);
    EXPECT_FALSE(notes.moves[0].flagged);
    EXPECT_EQ(Note_score_text(notes.moves[0].score), "black wins");
}

TEST(GameNotes, AGameOfManisOwnMovesHasNoFlags) {
    for (const int16_t n : {7}) {
        const Start s = Start_of_game(n);
        std::vector<Move> moves;
        for (int k = 0; k < 8; ++k) {
            moves.push_back(Manis_move());
            Play_on_board(moves.back());
        }
        const GameNotes notes = Notes_of(s, moves);
        ASSERT_EQ(notes.moves.size(), moves.size());
        for (size_t k = 0; k < moves.size(); ++k) {
            EXPECT_FALSE(notes.moves[k].flagged)
                << n << " " << k << " " << Note_text(notes.moves[k]);
            EXPECT_LT(notes.moves[k].loss, kNotesLossThreshold) << n << " " << k;
        }
    }
}

TEST(GameNotes, StoppedOrIllegalGamesGiveNoNotesAndTheRulesStateIsKept) {
    const Start s = Start_of_game(7);
    const Move first = Legal_moves()[0];
    Start_game(9);
    Play_on_board(Legal_moves()[0]);
    const int16_t moves_before = game.moves_played;
    uint8_t board_before[kMaxPacked];
    Pack_board(board_before);

    GameNotes notes;
    notes.start_score = 12345;
    // Stopped at its first reading.
    EXPECT_FALSE(Make_game_notes(
        s.board, s.n, s.side, std::vector<Move>{first}, [] { return true; }, nullptr, &notes));
    EXPECT_EQ(notes.start_score, 12345);
    // A half-move that is not legal: a2-a3 moves no piece.
    int heard = 0;
    EXPECT_FALSE(Make_game_notes(
        s.board, s.n, s.side, std::vector<Move>{Parse("a2-a3")}, nullptr,
        [&heard](int, int) { ++heard; }, &notes));
    EXPECT_EQ(notes.start_score, 12345);
    EXPECT_EQ(heard, 1);

    // The progress counts every position, the last one too.
    std::vector<int> done;
    EXPECT_TRUE(Make_game_notes(
        s.board, s.n, s.side, std::vector<Move>{first}, nullptr,
        [&done](int d, int total) {
            EXPECT_EQ(total, 2);
            done.push_back(d);
        },
        &notes));
    EXPECT_EQ(done, (std::vector<int>{1, 2}));

    uint8_t board_after[kMaxPacked];
    Pack_board(board_after);
    EXPECT_EQ(game.moves_played, moves_before);
    EXPECT_EQ(game.params.board_size, 9);
    EXPECT_EQ(std::memcmp(board_before, board_after, sizeof board_before), 0);
}

// A game of another rule set is gone over by its own rules: under Copenhagen's the king on the
// edge at a4 has not won, and black's half-move that leaves him the corner a1 is flagged with
// one that shuts it (b3-a3). Our own rules would have ended the game before its first half-move.
TEST(GameNotes, AGameOfAnotherRuleSetIsGoneOverByItsRules) {
    Clear_rules_state();
    Set_game_rule_set(RuleSetId::kCopenhagen);
    const std::vector<const char*> rows = {
        "...........", "...........", "......B....", "...........", "...........", "B..........",
        ".B.........", "KB.........", ".B.........", "...........", "..........."};
    Set_up_position(rows.data(), 11, kBlack);
    ASSERT_TRUE(Start_game_from_position());
    ASSERT_FALSE(Game_plays_own_rules());
    Start copy = {{}, 11, kBlack};
    std::memcpy(copy.board, game.board, sizeof copy.board);
    const std::vector<Move> moves = {Parse("g9-g8"), Parse("a4-a1")};

    const GameNotes notes = Notes_of(copy, moves);
    ASSERT_EQ(notes.moves.size(), 2u);
    const MoveNote& blunder = notes.moves[0];
    EXPECT_TRUE(blunder.flagged);
    EXPECT_GE(blunder.loss, kNotesLossThreshold);
    // The better move leaves the king no corner at once.
    RuleGame after_better(Game_rules(), copy.board, kBlack);
    ASSERT_TRUE(after_better.Play(blunder.better).has_value());
    EXPECT_FALSE(after_better.Is_legal(Parse("a4-a1")));
    EXPECT_EQ(notes.moves[1].score, kNotesScoreCap);
    EXPECT_FALSE(Game_plays_own_rules());

    // A half-move out of turn is refused.
    GameNotes unchanged;
    EXPECT_FALSE(Make_game_notes(copy.board, 11, kBlack, std::vector<Move>{Parse("a4-a1")}, nullptr,
                                 nullptr, &unchanged));
    EXPECT_TRUE(unchanged.moves.empty());
    Clear_rules_state();
}

TEST(GameNotes, ScoresReadFromTheSideTheyFavour) {
    EXPECT_EQ(Note_score_text(0), "even");
    EXPECT_EQ(Note_score_text(4), "even");
    EXPECT_EQ(Note_score_text(120), "white +1.2");
    EXPECT_EQ(Note_score_text(-45), "black +0.5");
    EXPECT_EQ(Note_score_text(-kNotesScoreCap), "black wins");
    EXPECT_EQ(Note_score_text(kNotesScoreCap), "white wins");
    MoveNote note;
    note.score = -230;
    EXPECT_EQ(Note_text(note), "Mani: black +2.3");
    note.flagged = true;
    note.loss = 310;
    note.better = Parse("d3-d9");
    note.kept = 80;
    EXPECT_EQ(Note_text(note), "Mani: black +2.3; lost 3.1, better d3-d9 (white +0.8)");
}

}  // namespace
}  // namespace rw::test
