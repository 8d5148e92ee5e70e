// The tutorial's positions against its page table: every demonstration move is legal where its
// page plays it, Next and Previous reach every page with the same game, and the positions show
// what their pages say.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "asset_text.h"
#include "game/saved_game.h"
#include "game/tutorial_pages.h"
#include "rules/rules.h"
#include "tutorial/tutorial_moves.h"

namespace rw::test {
namespace {

// Every loop, index and square name in this file assumes an 11 by 11 board.
constexpr int kSize = 11;

// The game as a page shows it: board, side to move and history.
struct Snapshot {
    // The board is flattened row by row at r * kSize + c, so row 2, column 3 sits at index 25.
    std::array<int16_t, kSize * kSize> board{};
    int16_t side = 0, player = 0, moves_played = 0, last_capture_index = 0;
    int16_t king_row = 0, king_col = 0, black_count = 0, white_count = 0;
    // Only the first moves_played entries of game.history are copied, so stale entries past the
    // played count never affect a comparison.
    std::vector<HistoryEntry> history;

    // Copies the global game, so it must be taken after the walk has reached and drawn the page
    // being recorded.
    static Snapshot take() {
        Snapshot s;
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                s.board[r * kSize + c] = game.board[r][c];
            }
        }
        s.side = game.side;
        s.player = game.player;
        s.moves_played = game.moves_played;
        s.last_capture_index = game.last_capture_index;
        s.king_row = game.king_row;
        s.king_col = game.king_col;
        s.black_count = game.black_count;
        s.white_count = game.white_count;
        s.history.assign(game.history, game.history + game.moves_played);
        return s;
    }
    // History lengths are compared first, which keeps the index loop inside both vectors; each
    // entry's captures array is then compared byte for byte alongside its move.
    bool operator==(const Snapshot& o) const {
        if (history.size() != o.history.size()) {
            return false;
        }
        for (size_t i = 0; i < history.size(); ++i) {
            if (!(history[i].move == o.history[i].move) ||
                std::memcmp(history[i].captures, o.history[i].captures,
                            sizeof history[i].captures) != 0) {
                return false;
            }
        }
        return board == o.board && side == o.side && player == o.player &&
               moves_played == o.moves_played && last_capture_index == o.last_capture_index &&
               king_row == o.king_row && king_col == o.king_col && black_count == o.black_count &&
               white_count == o.white_count;
    }
};

// The number is padded to two digits, so position 7 is read from "rsys/skrtut07.rwg", relative to
// the current folder.
std::string position_path(int k) {
    char name[32];
    std::snprintf(name, sizeof name, "rsys/skrtut%02d.rwg", k);
    return name;
}

// An ASSERT here only returns from this helper, so every caller that must stop on a refused file
// checks HasFatalFailure afterwards.
void load_position(int k) {
    std::string reason;
    const auto saved = Read_saved_game_file(position_path(k), &reason);
    ASSERT_NE(saved, nullptr) << position_path(k) << " is refused: " << reason;
    Install_saved_game(*saved);
}

// The column becomes a letter from 'a' and the row a 1-based number: row 0, column 0 is "a1"; row
// 10, column 2 is "c11".
std::string square_name(int row, int col) {
    return std::string(1, static_cast<char>('a' + col)) + std::to_string(row + 1);
}

// The tutorial's page turning, played on the game's rules.
class TutorialWalk {
  public:
    // Always between 0 and kTutorialPages - 1: Next stops on the last page and Previous on the
    // first.
    int page = 0;

    // Next (21), Previous (22) and the three jumps (18 Introduction, 19 Rules, 20 Strategy).
    void command(int code) {
        // Kept to tell afterwards whether the page changed and in which direction.
        const int previous = page;
        bool jump = false;
        switch (code) {
            case 18:
                page = 0;
                break;
            case 19:
                page = kRulesPage;
                jump = true;
                break;
            case 20:
                page = kStrategyPage;
                jump = true;
                break;
            case 21:
                page = page < kTutorialPages - 1 ? page + 1 : page;
                break;
            case 22:
                page = page > 0 ? page - 1 : page;
                break;
            default:
                break;
        }
        // A command that leaves the page where it was does nothing, except a jump or Introduction,
        // which redraw even when already there; unknown codes therefore change nothing.
        if (page == previous && !jump && code != 18) {
            return;
        }
        // Only a move to a lower page by Previous or Introduction counts as backward; a jump
        // always redraws as Next would, loading the forward position and playing the page's move.
        redraw(previous > page && !jump);
    }

  private:
    // Pages before kRulesPage load no position and play no move, so the game stays whatever it
    // last was.
    void redraw(bool backward) {
        if (page < kRulesPage) {
            return;
        }
        const TutorialPage& p = tutorial_page(static_cast<int16_t>(page));
        // A negative index loads nothing, so the page continues the game the previous page left.
        const int k = backward ? p.backward : p.forward;
        if (k >= 0) {
            load_position(k);
        }
        // Going forward, the page's move must pass Check_move with 1 before Tutorial_move plays it
        // on the current game.
        if (!backward) {
            if (!(p.move == null_move)) {
                ASSERT_EQ(Check_move(p.move), 1) << "the move of page " << page << " is illegal";
                ASSERT_GE(Tutorial_move(p.move), 0);
            }
            return;
        }
        // Going back from page + 1, the move that page played on arrival must be the last in the
        // history and is taken back; a loaded backward position must therefore already end with
        // that move.
        const Move& next_move = tutorial_page(static_cast<int16_t>(page + 1)).move;
        if (!(next_move == null_move)) {
            ASSERT_GT(game.moves_played, 0) << "page " << page << " has nothing to take back";
            ASSERT_EQ(game.history[game.moves_played - 1].move, next_move)
                << "going back to page " << page << " would take back another move";
            ASSERT_TRUE(Tutorial_take_back());
        }
    }
};

// The tutorial's first position is compared square by square with the layout Set_up_board makes
// for the same board size, and must have no moves played with side -1.
TEST(TutorialPositions, PositionZeroIsTheInitialLayoutWithBlackToMove) {
    load_position(0);
    int16_t layout[kMaxBoard][kMaxBoard] = {};
    game.params.board_size = kSize;
    Set_up_board(layout, kSize);
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            EXPECT_EQ(game.board[r][c], layout[r][c]) << square_name(r, c);
        }
    }
    EXPECT_EQ(game.moves_played, 0);
    EXPECT_EQ(game.side, -1);
}

// Every page is recorded while walking forward; walking back, each page from kRulesPage on must
// give the same snapshot, while earlier pages are not compared because they draw no game.
TEST(TutorialPositions, NextAndPreviousReachEveryPageWithTheSameGame) {
    TutorialWalk walk;
    std::vector<Snapshot> forward(kTutorialPages);
    for (int p = 1; p < kTutorialPages; ++p) {
        walk.command(21);
        // Assertions inside the walk only return from their helper, so the test stops here on any
        // of them.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(walk.page, p);
        forward[p] = Snapshot::take();
    }
    walk.command(21);  // Next on the last page changes nothing
    EXPECT_EQ(walk.page, kTutorialPages - 1);
    EXPECT_TRUE(Snapshot::take() == forward[kTutorialPages - 1]);
    for (int p = kTutorialPages - 2; p >= 0; --p) {
        walk.command(22);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(walk.page, p);
        if (p >= kRulesPage) {
            EXPECT_TRUE(Snapshot::take() == forward[p])
                << "page " << p << " differs when reached by Previous";
        }
    }
    walk.command(22);  // Previous on the first page changes nothing
    EXPECT_EQ(walk.page, 0);

    // The jumps land on their pages as Next does, from anywhere.
    for (int from : {0, 5, 12, 25, 33}) {
        while (walk.page != from) {
            walk.command(walk.page < from ? 21 : 22);
            ASSERT_FALSE(HasFatalFailure());
        }
        walk.command(20);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(walk.page, kStrategyPage);
        EXPECT_TRUE(Snapshot::take() == forward[kStrategyPage]) << "Strategy from page " << from;
        walk.command(19);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(walk.page, kRulesPage);
        EXPECT_TRUE(Snapshot::take() == forward[kRulesPage]) << "Rules from page " << from;
        // Introduction goes back to page 0, from where the next start page is walked to.
        walk.command(18);
        EXPECT_EQ(walk.page, 0);
    }
}

// Squares the king can reach on the edge in one move.
std::vector<std::string> king_escapes() {
    // From the king, each of the four directions is followed across empty squares until a piece or
    // the board's end, keeping every edge square passed; with the king in row 5 and column 9 and
    // row 5, column 10 empty, going right finds "k6".
    std::vector<std::string> found;
    const int dr[4] = {-1, 1, 0, 0};
    const int dc[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
        int r = game.king_row + dr[d];
        int c = game.king_col + dc[d];
        while (r >= 0 && r < kSize && c >= 0 && c < kSize && game.board[r][c] == kEmpty) {
            if (r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1) {
                found.push_back(square_name(r, c));
            }
            r += dr[d];
            c += dc[d];
        }
    }
    return found;
}

// What each demonstration move does, as its page tells it.
struct Demonstration {
    // The tutorial page whose move is demonstrated; the table lists pages in ascending order.
    int page;
    // Squares the move captures, in the order the history entry holds them.
    std::vector<std::string> captured;
    std::vector<std::string> escapes_after;  // the king's ways to the edge afterwards
};

// For each listed page, the walk stops on the page before it, where the king must have no way to
// the edge, then Next plays the page's move and its captures, piece counts and the king's ways to
// the edge are checked.
TEST(TutorialPositions, EveryDemonstrationDoesWhatItsPageSays) {
    const std::vector<Demonstration> table = {
        {6, {"h6"}, {}},  {7, {}, {}},      {8, {"j6"}, {}},
        {9, {}, {}},      {10, {}, {"k6"}}, {12, {"i7"}, {}},
        {15, {}, {}},     {18, {}, {}},     {19, {}, {}},
        {20, {}, {}},     {21, {"d8"}, {}}, {22, {}, {}},
        {23, {}, {}},     {24, {"f4"}, {}}, {25, {"e4"}, {}},
        {27, {"b8"}, {}}, {28, {"b7"}, {}}, {29, {}, {"f1"}},
        {31, {}, {}},     {32, {"b3"}, {}}, {33, {}, {"c11", "c1"}},
    };
    TutorialWalk walk;
    for (const Demonstration& d : table) {
        // Because the pages ascend, the walk only ever moves forward and may already stand on the
        // page before.
        while (walk.page < d.page - 1) {
            walk.command(21);
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_TRUE(king_escapes().empty()) << "the king can already escape before page " << d.page;
        const int16_t black = game.black_count;
        const int16_t white = game.white_count;
        walk.command(21);
        ASSERT_FALSE(HasFatalFailure());
        // The move the page just played, recorded by Tutorial_move.
        const HistoryEntry& h = game.history[game.moves_played - 1];
        std::vector<std::string> captured;
        for (const Square& s : h.captures) {
            // Capture slots with a negative row are empty and are skipped.
            if (s.row >= 0) {
                captured.push_back(square_name(s.row, s.col));
            }
        }
        EXPECT_EQ(captured, d.captured) << "page " << d.page;
        // The pieces on the board must fall by exactly the number of captures: one capture, one
        // piece fewer.
        EXPECT_EQ(black + white - game.black_count - game.white_count,
                  static_cast<int>(captured.size()));
        // Both lists are sorted, since the direction scan gives the escapes in no meaningful
        // order.
        std::vector<std::string> escapes = king_escapes();
        std::vector<std::string> expected = d.escapes_after;
        std::sort(escapes.begin(), escapes.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(escapes, expected) << "page " << d.page;
    }
}

// Positions 5 and 6 make End_test return 0 (with two attackers counted in position 5), while
// position 7 makes it return -1 with three attackers and a negative score; free_row and free_col
// are not checked.
TEST(TutorialPositions, TheKingIsTakenOnlyWherePagesSaySo) {
    // Page 13: on the throne with two attackers the king stands; page 15: beside the throne
    // three attackers take him.
    int16_t attackers = 0, score = 0, free_row = -1, free_col = -1;
    load_position(5);
    EXPECT_EQ(End_test(&attackers, &score, &free_row, &free_col, 0), 0);
    EXPECT_EQ(attackers, 2);
    load_position(6);
    EXPECT_EQ(End_test(&attackers, &score, &free_row, &free_col, 0), 0);
    load_position(7);
    EXPECT_EQ(End_test(&attackers, &score, &free_row, &free_col, 0), -1);
    EXPECT_EQ(attackers, 3);
    EXPECT_LT(score, 0);
}

// True when the square lies on the straight segment from a to b (both named "e4").
bool on_segment(const std::string& a, const std::string& b, int row, int col) {
    // A name such as "e4" gives column 'e' - 'a' = 4 and row 4 - 1 = 3; callers pass only names
    // starting with a letter and a digit.
    const int ar = std::stoi(a.substr(1)) - 1, ac = a[0] - 'a';
    const int br = std::stoi(b.substr(1)) - 1, bc = b[0] - 'a';
    // A square is on the segment only when both ends share a row or a column with it and it lies
    // between them; "c3" to "c7" holds column 2, rows 2 to 6, and unaligned ends hold nothing.
    if (ar == br && row == ar) {
        return col >= std::min(ac, bc) && col <= std::max(ac, bc);
    }
    if (ac == bc && col == ac) {
        return row >= std::min(ar, br) && row <= std::max(ar, br);
    }
    return false;
}

// A marked square is talked about when its page names it, names a stretch "X to Y" that holds
// it, or names its whole file ("the c-file") while every square of that file is marked.
TEST(TutorialPositions, EveryMarkedSquareIsNamedByItsPage) {
    ScopedWorkDir dir;
    for (int16_t p = 0; p < kTutorialPages; ++p) {
        const TutorialPage& page = tutorial_page(p);
        if (page.mark_count == 0) {
            continue;
        }
        // The page's coded text is read and joined into one string, which must not be empty for a
        // page with marks.
        const std::string text = Joined_text(Read_coded_lines(page.text));
        ASSERT_FALSE(text.empty()) << page.text;
        std::vector<std::pair<std::string, std::string>> stretches;
        // For each " to ", the word before it runs from the previous space and the word after it
        // up to a space or punctuation; "from c3 to c7," yields the pair ("c3", "c7").
        for (size_t at = text.find(" to "); at != std::string::npos;
             at = text.find(" to ", at + 1)) {
            // With no space before, rfind gives npos and start + 1 wraps to 0, so a first word is
            // taken whole.
            const size_t start = text.rfind(' ', at - 1);
            const std::string a = text.substr(start + 1, at - start - 1);
            const std::string b =
                text.substr(at + 4, text.find_first_of(" ,.;:)", at + 4) - at - 4);
            // Only pairs that both begin with a letter and then a digit are kept, so phrases such
            // as "next to the king" are dropped.
            if (a.size() >= 2 && b.size() >= 2 && std::isalpha(a[0]) && std::isalpha(b[0]) &&
                std::isdigit(a[1]) && std::isdigit(b[1])) {
                stretches.emplace_back(a, b);
            }
        }
        // Marks per column; a column counts as a whole file only when all 11 of its squares are
        // marked.
        int file_marks[kSize] = {};
        const std::span<const int16_t> marks(page.marks, page.mark_count);
        for (int mark : marks) {
            ++file_marks[mark % kSize];
        }
        for (int mark : marks) {
            // Mark indices count from the top row, so mark 13 is column 2, row 9, named "c10".
            const int row = kSize - 1 - mark / kSize;
            const int col = mark % kSize;
            const std::string name = square_name(row, col);
            // A square counts as named by its own name, by its file phrase such as "c-file" when
            // the whole file is marked, or by lying inside one of the page's stretches.
            bool named = Names_square(text, name) ||
                         (file_marks[col] == kSize &&
                          text.find(std::string(1, static_cast<char>('a' + col)) + "-file") !=
                              std::string::npos);
            for (const auto& [a, b] : stretches) {
                named = named || on_segment(a, b, row, col);
            }
            EXPECT_TRUE(named) << page.text << " does not talk about its marked square " << name;
        }
    }
}

}  // namespace
}  // namespace rw::test
