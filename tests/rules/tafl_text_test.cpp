// Positions, rules strings, moves, sides and words in the shared tafl text forms.
#include "rules/tafl_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "rules_fixture.h"

namespace rw {
namespace {

// The 7 x 7 opening as the writer gives it: rows between slashes, row 1 first, digits counting
// empty squares, t for attackers, T for defenders and K for the king. Counting its letters gives
// 16 attackers and 8 defenders, the limits named below.
constexpr const char* kStart7 = "/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/";

// For each size, the opening written by Tafl_position must read back to the same size and board,
// and count as a position a game can reach.
TEST(TaflPosition, EveryLayoutReadsBackAsWritten) {
    for (int16_t n : {5, 7, 9, 11, 13}) {
        SCOPED_TRACE(n);
        // The fixture fills game, whose board the next line writes out.
        test::Start_game(n);
        const std::string text = Tafl_position(game.board, n);
        int16_t board[kMaxBoard][kMaxBoard];
        int16_t size = 0;
        std::string reason;
        ASSERT_TRUE(Read_tafl_position(text, board, &size, &reason)) << reason;
        EXPECT_EQ(size, n);
        // The whole kMaxBoard array is compared, not only its n x n corner, so this holds only if
        // the reader sets every cell of the uninitialised board, those past the size included, as
        // the game's board has them.
        EXPECT_EQ(std::memcmp(board, game.board, sizeof board), 0);
        EXPECT_TRUE(Reachable_position(board, n, &reason)) << reason;
    }
    test::Start_game(7);
    EXPECT_EQ(Tafl_position(game.board, 7), kStart7);
}

// Run counts may exceed 9. Row 1 is "K10": the king on a1, then ten empty squares. Row 2 is "10t":
// ten empty squares, then an attacker on k2. Nine rows of "11" follow, so eleven rows give n = 11.
// Rows map to the first index from 0 and columns to the second, so a1 is [0][0] and k2 is [1][10].
TEST(TaflPosition, RowOneComesFirstAndRunsMayHaveTwoDigits) {
    // Row 1 holds the king on a1; row 2 an attacker on k2 after a run of ten; the rest empty.
    std::string text = "/K10/10t/";
    for (int row = 3; row <= 11; ++row) {
        text += "11/";
    }
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t n = 0;
    std::string reason;
    ASSERT_TRUE(Read_tafl_position(text, board, &n, &reason)) << reason;
    EXPECT_EQ(n, 11);
    EXPECT_EQ(board[0][0], kKing);
    EXPECT_EQ(board[1][10], kBlack);
    // Writing the board again must give "10" and "11" as whole runs, not as split digits.
    EXPECT_EQ(Tafl_position(board, 11), text);
}

// Each text is refused with a reason holding the given words. Rows are counted in the order they
// are written, so "row 7" is the last one given.
TEST(TaflPosition, MalformedTextIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason_part;
    };
    // In the last case the run 999999999999 is far too long for the row. It is reported as "row 7
    // has more", not as a count that wraps into range.
    const Case cases[] = {
        {"", "begins and ends with /"},
        {"1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/", "begins and ends with /"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/", "not 6"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt/", "row 7 has fewer"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2tt/t2T2t/1tt1tt1/", "row 5 has more"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2x2t/1tt1tt1/", "holds 'x'"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t02T2t/1tt1tt1/",
         "row 6 has a count of empty squares beginning with 0"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/1tt1tt1/", "not 8"},
        {"/99999999999/", "not 1"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/999999999999tt/", "row 7 has more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The board is zeroed and n set to 0 so the last check can show a refusal leaves the size
        // untouched.
        int16_t board[kMaxBoard][kMaxBoard] = {};
        int16_t n = 0;
        std::string reason;
        EXPECT_FALSE(Read_tafl_position(c.text, board, &n, &reason));
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
        EXPECT_EQ(n, 0);
    }
}

// These texts are well formed, so Read_tafl_position accepts them. Reachable_position then refuses
// them. The piece counts are checked against the opening of that size: one extra t in row 1 gives
// 17 attackers against 16, and a T on a4 gives 9 defenders against 8. The third case puts an
// attacker on d4, the centre.
TEST(TaflPosition, PositionsNoGameReachesAreNamed) {
    struct Case {
        const char* text;
        const char* reason_part;
    };
    const Case cases[] = {
        {"/1tt1tt1/t2T2t/t2T2t/1TT1TT1/t2T2t/t2T2t/1tt1tt1/", "no king"},
        {"/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1ttKtt1/", "more than one king"},
        {"/1tt1tt1/t2T2t/t2T2t/KTTtTT1/t2T2t/t2T2t/1tt1tt1/", "on the throne"},
        {"/ttt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/", "attackers have more than their 16"},
        {"/1tt1tt1/t2T2t/t2T2t/TTTKTT1/t2T2t/t2T2t/1tt1tt1/", "defenders have more than their 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int16_t board[kMaxBoard][kMaxBoard] = {};
        int16_t n = 0;
        std::string reason;
        ASSERT_TRUE(Read_tafl_position(c.text, board, &n, &reason)) << reason;
        EXPECT_FALSE(Reachable_position(board, n, &reason));
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
    }
    // The king away from the throne, pieces taken: reachable.
    int16_t board[kMaxBoard][kMaxBoard] = {};
    int16_t n = 0;
    std::string reason;
    // The last row given is row 7, so the king stands on a7 with one attacker on c6. Fewer pieces
    // than at the start, and a king off the centre, are both accepted.
    ASSERT_TRUE(Read_tafl_position("/7/7/7/7/7/2t4/K6/", board, &n, &reason)) << reason;
    EXPECT_TRUE(Reachable_position(board, n, &reason)) << reason;
}

TEST(TaflRules, OursAreReadOnEverySizeWithTheDefaultsLeftOut) {
    for (int16_t size : {5, 7, 9, 11, 13}) {
        SCOPED_TRACE(size);
        int16_t n = 0;
        std::string reason;
        ASSERT_TRUE(Read_tafl_rules(Tafl_rules(size), &n, &reason)) << reason;
        EXPECT_EQ(n, size);
    }
    EXPECT_EQ(Tafl_rules(7), std::string("dim:7 esc:e surf:n atkf:y tfr:d ka:y ks:s cor: cenhe: "
                                         "start:") +
                                 kStart7);
    const std::string shortest =
        std::string("dim:7 name:Runeward  esc:e surf:n atkf:y cor: cenhe: start:") + kStart7;
    int16_t n = 0;
    std::string reason;
    EXPECT_TRUE(Read_tafl_rules(shortest, &n, &reason)) << reason;
    EXPECT_EQ(n, 7);
}

// Only these rules are accepted: dim first, esc:e, atkf:y, ks:s, no corners and no shieldwall.
// Each key may appear once, and the start must be the opening for the given size. Any other text
// is refused with its reason, and n stays 0.
TEST(TaflRules, OtherRulesAreRefusedWithTheReason) {
    const std::string start = std::string(" start:") + kStart7;
    struct Case {
        std::string text;
        const char* reason_part;
    };
    // The dim:9 case pairs nine with the 7 x 7 start, so it fails the layout check, not the size
    // check.
    const Case cases[] = {
        {"", "does not begin with dim"},
        {"esc:e dim:7" + start, "does not begin with dim"},
        {"dim:8 esc:e surf:n atkf:y cor: cenhe:" + start, "dim:8 is not"},
        {"dim:x esc:e surf:n atkf:y cor: cenhe:" + start, "dim:x is not"},
        {"dim:15 esc:e surf:n atkf:y cor: cenhe:" + start, "dim:15 is not"},
        {"dim:7 esc:c surf:n atkf:y cor: cenhe:" + start, "esc:c are not played"},
        {"dim:7 surf:n atkf:y cor: cenhe:" + start, "do not give esc"},
        {"dim:7 esc:e surf:n atkf:n cor: cenhe:" + start, "atkf:n are not played"},
        {"dim:7 esc:e surf:n atkf:y ks:w cor: cenhe:" + start, "ks:w are not played"},
        {"dim:7 esc:e surf:n atkf:y cor:a1,g1,a7,g7 cenhe:" + start, "cor:a1,g1,a7,g7 are not"},
        {"dim:7 esc:e surf:n atkf:y cor: cenhe: shield:y" + start, "shield:y is not played"},
        {"dim:7 esc:e esc:e surf:n atkf:y cor: cenhe:" + start, "esc twice"},
        {"dim:7 esc:e surf:n atkf:y cor: cenhe: nonsense" + start, "\"nonsense\" is not key"},
        {"dim:7 esc:e surf:n atkf:y cor: cenhe:", "do not give the start"},
        {"dim:7 esc:e surf:n atkf:y cor: cenhe: start:/7/", "start position is not one"},
        {"dim:7 esc:e surf:n atkf:y cor: cenhe: start:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/"
         "t2T2t/1tt1t1t/",
         "not the 7 x 7 layout"},
        {"dim:9 esc:e surf:n atkf:y cor: cenhe:" + start, "not the 9 x 9 layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int16_t n = 0;
        std::string reason;
        EXPECT_FALSE(Read_tafl_rules(c.text, &n, &reason));
        EXPECT_NE(reason.find(c.reason_part), std::string::npos) << reason;
        EXPECT_EQ(n, 0);
    }
}

// A Move holds the from row, from column, to row and to column, each counted from 0. For example,
// d7-d5 becomes {6, 3, 4, 3}. Captures follow x and are separated by /. A trailing -- marks the
// king's escape and ++ his capture.
TEST(TaflMove, MovesWithCapturesAndEndingsReadBackAsWritten) {
    struct Case {
        const char* text;
        Move move;
        int captures;
        TaflEnding ending;
    };
    const Case cases[] = {
        {"e1-e4", {0, 4, 3, 4}, 0, TaflEnding::kNone},
        {"a13-m13", {12, 0, 12, 12}, 0, TaflEnding::kNone},
        {"d7-d5xd6", {6, 3, 4, 3}, 1, TaflEnding::kNone},
        {"c3-c5xc6/b5/d5", {2, 2, 4, 2}, 3, TaflEnding::kNone},
        {"c1-d1xb1/c2/d2/e2/f2/g2", {0, 2, 0, 3}, 6, TaflEnding::kNone},  // and a shieldwall
        {"f6-f1--", {5, 5, 0, 5}, 0, TaflEnding::kKingEscaped},
        {"b2-b4xb5++", {1, 1, 3, 1}, 1, TaflEnding::kKingCaptured},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TaflMove m;
        std::string reason;
        ASSERT_TRUE(Read_tafl_move(c.text, &m, &reason)) << reason;
        EXPECT_EQ(m.move, c.move);
        EXPECT_EQ(m.captures.size(), static_cast<size_t>(c.captures));
        EXPECT_EQ(m.ending, c.ending);
        EXPECT_EQ(Tafl_move_text(m), c.text);
    }
    // Capital square letters and a capital X are read, and the move is written in lower case.
    TaflMove upper;
    std::string reason;
    ASSERT_TRUE(Read_tafl_move("D7-D5XD6", &upper, &reason)) << reason;
    EXPECT_EQ(Tafl_move_text(upper), "d7-d5xd6");
}

// Each text is refused: squares off the board (column n, row 14, row 0), dangling separators,
// repeated or doubled captures, a stray space, and letters out of place.
TEST(TaflMove, TextsThatAreNoMoveAreRefused) {
    for (const char* text : {"",        "e1",     "e1-",           "e1e4",        "e0-e4",
                             "e1-e14",  "n1-n4",  "e1-e4x",        "e1-e4xd6/",   "e1-e4xd6/d6",
                             "e1-e4+-", "e1-e4 ", "e1-e4---",      "e1-e4xd6x",   "1e-4e",
                             "e123-e4", "Xe1-e4", "e1-e4xKd6xKd5", "e1-e4xKd6--", "e1-e4xK",
                             "K",       "Ke1"}) {
        SCOPED_TRACE(text);
        TaflMove m;
        // A non-default ending is set first, so any write made by a refused read would show up.
        m.ending = TaflEnding::kKingEscaped;
        std::string reason;
        EXPECT_FALSE(Read_tafl_move(text, &m, &reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(m.ending, TaflEnding::kKingEscaped);  // untouched
    }
}

// Moves as other tafl programs write them: a piece letter first, the king among the captures,
// and a note after the move.
TEST(TaflMove, PieceLettersKingCapturesAndNotesAreRead) {
    // The king field holds the square where the king was captured, or no_capture. The piece field
    // holds the letter read before the move, or kEmpty when none was given.
    struct Case {
        const char* text;
        Move move;
        int16_t piece;
        int captures;
        Square king;
        TaflEnding ending;
        const char* written;  // as the program writes it again
    };
    // A lower-case k before a square is the king, but in k1-k4 the k is the column. Trailing + and
    // single - notes are read and then dropped. A piece letter is written again only for the king.
    // Xkf4 among the captures sets king_captured and the ++ ending, and the king is not counted in
    // captures. Letters on captured pieces are dropped.
    const Case cases[] = {
        {"Kd4-d5", {3, 3, 4, 3}, kKing, 0, no_capture, TaflEnding::kNone, "Kd4-d5"},
        {"kd4-d5+", {3, 3, 4, 3}, kKing, 0, no_capture, TaflEnding::kNone, "Kd4-d5"},
        {"Ke1-a1--", {0, 4, 0, 0}, kKing, 0, no_capture, TaflEnding::kKingEscaped, "Ke1-a1--"},
        {"te5-e8-", {4, 4, 7, 4}, kBlack, 0, no_capture, TaflEnding::kNone, "e5-e8"},
        {"Te5-e8xe9", {4, 4, 7, 4}, kWhite, 1, no_capture, TaflEnding::kNone, "e5-e8xe9"},
        {"f2-f3xKf4", {1, 5, 2, 5}, kEmpty, 0, {3, 5}, TaflEnding::kKingCaptured, "f2-f3++"},
        {"f2-f3xg3/Kf4++",
         {1, 5, 2, 5},
         kEmpty,
         1,
         {3, 5},
         TaflEnding::kKingCaptured,
         "f2-f3xg3++"},
        {"k1-k4", {0, 10, 3, 10}, kEmpty, 0, no_capture, TaflEnding::kNone, "k1-k4"},
        {"Kk1-k4", {0, 10, 3, 10}, kKing, 0, no_capture, TaflEnding::kNone, "Kk1-k4"},
        {"a3-d3xtd2/Tf3", {2, 0, 2, 3}, kEmpty, 2, no_capture, TaflEnding::kNone, "a3-d3xd2/f3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TaflMove m;
        std::string reason;
        ASSERT_TRUE(Read_tafl_move(c.text, &m, &reason)) << reason;
        EXPECT_EQ(m.move, c.move);
        EXPECT_EQ(m.piece, c.piece);
        EXPECT_EQ(m.king_captured.row, c.king.row);
        EXPECT_EQ(m.king_captured.col, c.king.col);
        EXPECT_EQ(m.captures.size(), static_cast<size_t>(c.captures));
        EXPECT_EQ(m.ending, c.ending);
        EXPECT_EQ(Tafl_move_text(m), c.written);
    }
    // Jumps and berserk moves belong to variants not played here.
    for (const char* text : {"e1^e4", "e1-e4^", "e1-e4=", "e1=e4"}) {
        TaflMove m;
        std::string reason;
        EXPECT_FALSE(Read_tafl_move(text, &m, &reason)) << text;
        EXPECT_NE(reason.find("jump or berserk move"), std::string::npos) << reason;
    }
}

// starti: gives the layout the top row first; a rules string gives start: or starti:, not both.
TEST(TaflRules, StartiIsTheLayoutTheOtherWayUp) {
    // For each size, the layout after " start:" (7 characters) is cut into rows, the rows are
    // reversed, and the result is given as starti:. It must read to the same size.
    for (const int16_t n : {5, 7, 9, 11, 13}) {
        const std::string ours = Tafl_rules(n);
        const size_t at = ours.find(" start:");
        const std::string layout = ours.substr(at + 7);
        // Our layouts read the same either way up: the rows of starti: are those of start:
        // reversed.
        std::vector<std::string> rows;
        // Reading starts after the opening slash. Each row ends at the next slash, and the last
        // slash ends the loop.
        for (size_t i = 1; i < layout.size();) {
            const size_t end = layout.find('/', i);
            rows.push_back(layout.substr(i, end - i));
            i = end + 1;
        }
        std::string inverted = "/";
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            inverted += *it + "/";
        }
        int16_t size = 0;
        std::string reason;
        EXPECT_TRUE(Read_tafl_rules(ours.substr(0, at) + " starti:" + inverted, &size, &reason))
            << reason;
        EXPECT_EQ(size, n);
        size = 0;
        // Keeping start: and adding starti: must be refused.
        EXPECT_FALSE(Read_tafl_rules(ours + " starti:" + inverted, &size, &reason));
        EXPECT_NE(reason.find("both start: and starti:"), std::string::npos) << reason;
    }
    // The other program's way: only what differs from its defaults, and starti:.
    int16_t size = 0;
    std::string reason;
    // Like the shortest form above, this text gives a name and leaves the defaults out, but gives
    // its layout as starti:.
    EXPECT_TRUE(
        Read_tafl_rules("dim:7 name:Seven esc:e surf:n atkf:y cor: cenhe: "
                        "starti:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/",
                        &size, &reason))
        << reason;
    EXPECT_EQ(size, 7);
}

// The sides as the tafl texts name them, read back; other words name neither.
TEST(TaflWords, SidesAndWordsAreReadAsWritten) {
    EXPECT_STREQ(Side_name(kBlack), "attackers");
    EXPECT_STREQ(Side_name(kWhite), "defenders");
    for (const int16_t side : {kBlack, kWhite}) {
        EXPECT_EQ(Read_side_name(Side_name(side)), side);
    }
    // Side names must match exactly, including case and spacing. Anything else gives 0.
    for (const char* other : {"", "Attackers", "black", "defender", "attackers "}) {
        EXPECT_EQ(Read_side_name(other), 0) << other;
    }
    using Words = std::vector<std::string_view>;
    // Split_words breaks on runs of spaces and drops the empty pieces, so text that is empty or
    // only spaces gives no words.
    EXPECT_EQ(Split_words("rules dim:7  start:/x/"), (Words{"rules", "dim:7", "start:/x/"}));
    EXPECT_EQ(Split_words("  one "), (Words{"one"}));
    EXPECT_EQ(Split_words("   "), Words{});
    EXPECT_EQ(Split_words(""), Words{});
}

// Only the king's escape and capture mark the move that ended the game.
TEST(TaflWords, TheEndingMarkComesFromTheStatus) {
    // A default status maps to kNone. Only an escape or a capture of the king gives an ending
    // mark. Each draw reason tried here gives none.
    GameStatus s;
    EXPECT_EQ(Tafl_ending(s), TaflEnding::kNone);
    s.reason = EndReason::kKingEscaped;
    EXPECT_EQ(Tafl_ending(s), TaflEnding::kKingEscaped);
    s.reason = EndReason::kKingCaptured;
    EXPECT_EQ(Tafl_ending(s), TaflEnding::kKingCaptured);
    for (const EndReason draw :
         {EndReason::kRepetition, EndReason::kNoLegalMove, EndReason::kMoveLimit}) {
        s.reason = draw;
        EXPECT_EQ(Tafl_ending(s), TaflEnding::kNone) << End_reason_name(draw);
    }
}

}  // namespace
}  // namespace rw
