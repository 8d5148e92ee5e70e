// The game board view: building the board, animations, tallies, status line, square picking
// and the game screen's command poll.
#include "screens/board_view.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <string>

#include "ai/ai_state.h"
#include "core/fatal.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/refused_move.h"
#include "game/review.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens/command_codes.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/player_select.h"
#include "screens/start_up.h"

namespace rw {

BoardView board_view;

const char* const kGameMenuItems[9] = {
    "Help                  F1", "New game              F2", "Back to Options menu  F3",
    "Swap sides            F4", "Hint                  F5", "Take back move        F6",
    "Force move            F7", "Type in move          F8", "Quit                  F9",
};

namespace {

constexpr int16_t kGameMenuCodes[9] = {
    3, 1, kCmdBackToOptions, kCmdSwapSides, kCmdHint, kCmdTakeBack, kCmdForceMove, kCmdTypeMove, 5};

constexpr int kMoveShowMs = 1000;
constexpr int kLandShowMs = 700;
constexpr int kCaptureShowMs = 700;
constexpr int kDragPollMs = 30;
constexpr int16_t kTallyRadius = 8;
constexpr int kStatusX = 570;
// Outside the classic mode a character's width apart from the longest name (to x 567), so the
// two never read as one; "thinking" then ends at the screen's edge.
constexpr int kStatusApartX = 576;
// The names from x 416 take the longest name a player can be given (19 characters, to x 567);
// the status is cleared from just after it.
constexpr int16_t kNameX = 416;
constexpr int16_t kStatusClearX = kNameX + 8 * kNameCompareLength;
constexpr int kStatusColour = 13;
constexpr int16_t kBlackRow = 183;
constexpr int16_t kWhiteRow = 197;
// The rule set's line: its right end and how far above the screen's last row its text starts.
constexpr int kRuleSetLineEndX = 405;
constexpr int kRuleSetLineAbove = 18;
constexpr int kRuleSetLineColour = 12;

int status_x() {
    return Status_apart_from_name() ? kStatusApartX : kStatusX;
}

int16_t colour_of(int16_t value) {
    switch (value) {
        case kBlack:
            return kBlackPieceColour;
        case kWhite:
            return kWhitePieceColour;
        case kKing:
            return kKingColour;
        default:
            return 0;
    }
}

int16_t max_x() {
    return static_cast<int16_t>(getmaxx());
}

int16_t max_y() {
    return static_cast<int16_t>(getmaxy());
}

void status_text(int x, int y, int colour, const char* text) {
    mouse.Hide();
    setcolor(colour);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(x, y, text);
    mouse.Show();
}

// The move refused; outside the classic mode the second line says why.
void invalid_move_message(const Move& move) {
    if (!Refusal_says_why()) {
        OKmsg("Not a valid move.", "Try again.", 7, 121, 137);
        return;
    }
    const std::string reason = Refusal_reason(move);
    OKmsg("Not a valid move.", reason.c_str(), 7, -1, -1);
}

// The first square (by index) whose rectangle holds the point, or nullptr (the band between
// the frame and the squares holds none).
gr_sq* square_under(int px, int py) {
    const int n = game.params.board_size;
    for (int i = 0; i < n * n && i < kMaxSquares; ++i) {
        gr_sq* sq = board_view.squares[i].get();
        if (sq != nullptr && sq->Contains(px, py)) {
            return sq;
        }
    }
    return nullptr;
}

int16_t side_of_colour(int16_t colour) {
    if (colour == kBlackPieceColour) {
        return -1;
    }
    if (colour == kWhitePieceColour || colour == kKingColour) {
        return 1;
    }
    return 0;
}

void set_from(const gr_sq& sq) {
    control.entered_move.from_row = sq.row;
    control.entered_move.from_col = sq.column;
}

void set_to(int16_t row, int16_t column) {
    control.entered_move.to_row = row;
    control.entered_move.to_col = column;
}

void whole_screen_limits() {
    mouse.SetLimits(0, max_x(), 0, max_y());
}

// Follows a drag that started on a piece of the side to move (Part of board_click).
void drag_piece(gr_sq* start) {
    const int16_t colour = start->colour;
    start->OutlinePiece(1);
    set_from(*start);
    gr_sq* p = start;  // where the piece stands now
    gr_sq* q = start;  // the square the pointer was last seen on
    bool left_start = false;
    bool back_home = false;
    bool refused = false;
    // Every 30 ms while a button is held.
    for (; mouse.Poll() != 0; delay(kDragPollMs)) {
        if (q->Contains(mouse.x, mouse.y)) {
            continue;
        }
        left_start = true;
        gr_sq* under = square_under(mouse.x, mouse.y);
        if (under == nullptr) {
            continue;
        }
        q = under;
        if (q->occupied == 0) {
            // The piece follows the pointer onto an empty square.
            p->SetPiece(0, 0);
            q->SetPiece(1, colour);
            q->OutlinePiece(1);
            if (q == start) {
                q->OutlinePiece(0);
                back_home = true;
            } else {
                back_home = false;
            }
            p = q;
            refused = false;
        } else if (q == start) {
            q->OutlinePiece(0);
            back_home = true;
            refused = false;
        } else {
            // Another piece: ours stays where it is, and the move to there is checked.
            set_to(p->row, p->column);
            refused = Check_game_move(control.entered_move) == 0;
        }
    }
    if (back_home) {
        control.pick_state = 2;
        control.entered_move = null_move;
    }
    if (refused) {
        whole_screen_limits();
        invalid_move_message(control.entered_move);
        p->SetPiece(0, 0);
        start->SetPiece(1, colour);
        control.pick_state = 2;
        control.entered_move = null_move;
    }
    if (!left_start) {
        // A plain click selects the piece, which stays highlighted.
        control.pick_state = 1;
        board_view.selected_square = {start->row, start->column};
        set_from(*start);
    } else if (!back_home && !refused) {
        set_to(p->row, p->column);
        if (Check_game_move(control.entered_move) != 0) {
            p->OutlinePiece(0);
            control.pick_state = 0;
        } else {
            whole_screen_limits();
            invalid_move_message(control.entered_move);
            p->OutlinePiece(0);
            p->SetPiece(0, 0);
            start->SetPiece(1, colour);
            control.entered_move = null_move;
            control.pick_state = 2;
        }
    }
}

// ---- The last move's marks ----

// The marks stand in three rings just inside a square's grid lines (rings 1, 2 and 3 counted
// from its edge): two of the mark colour and a dark one inside, so that they read on the light
// and the dark wood alike. No piece reaches them; the piece's saved background does, which is
// why marks are always drawn again after pieces have moved. The to-square has the whole frame,
// the from-square its corners.
constexpr int kMarkColour = 13;
constexpr int kMarkInnerColour = 1;
constexpr int kMarkRings = 3;

// Calls put(x, y, ring) for each point of the mark on the square: the whole frame, or only its
// corners.
template <typename Put>
void mark_points(const gr_sq& sq, bool whole, Put put) {
    const int side = sq.right - sq.left + 1;
    const int arm = side / 4;
    for (int ring = 1; ring <= kMarkRings; ++ring) {
        const int x1 = sq.left + ring;
        const int x2 = sq.right - ring;
        const int y1 = sq.top + ring;
        const int y2 = sq.bottom - ring;
        for (int k = 0; k <= x2 - x1; ++k) {
            if (whole || k < arm || k > x2 - x1 - arm) {
                put(x1 + k, y1, ring);
                put(x1 + k, y2, ring);
            }
        }
        for (int k = 1; k < y2 - y1; ++k) {
            if (whole || k < arm || k > y2 - y1 - arm) {
                put(x1, y1 + k, ring);
                put(x2, y1 + k, ring);
            }
        }
    }
}

bool board_has_marks() {
    return Last_move_marked() && board_view.boardgraphic && !board_view.clean_board.empty();
}

// The board's colour at a point before pieces and marks were drawn.
int clean_colour(int x, int y) {
    const grboard& b = *board_view.boardgraphic;
    return board_view.clean_board[static_cast<size_t>((y - b.top) * b.width + (x - b.left))];
}

void remember_clean_board() {
    const grboard& b = *board_view.boardgraphic;
    board_view.clean_board.assign(static_cast<size_t>(b.width) * static_cast<size_t>(b.height), 0);
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            board_view.clean_board[static_cast<size_t>(y * b.width + x)] =
                static_cast<uint8_t>(getpixel(b.left + x, b.top + y));
        }
    }
    std::fill(std::begin(board_view.ever_marked), std::end(board_view.ever_marked), false);
}

// The line that names another rule set than our own under the board: "Copenhagen 11 x 11" in
// the labels' colour, ending at the bottom band's right end, on the level of the lower row of
// captured attackers. That row's pieces 17 and on end at x 200 for the 24 attackers a rule set
// has at most, so the line never meets them.
void show_rule_set_line(int screen_bottom) {
    if (Game_plays_own_rules()) {
        return;
    }
    const int16_t n = Game_rules().size;
    const std::string text = std::string(Rule_set_name(Game_rule_set())) + " " + std::to_string(n) +
                             " x " + std::to_string(n);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(kRuleSetLineColour);
    outtextxy(kRuleSetLineEndX - textwidth(text.c_str()), screen_bottom - kRuleSetLineAbove,
              text.c_str());
}

// The wheel and the clicks on the MOVES pane's edge, taken before the game menu looks at the
// pointer; 0 when there is none.
int16_t look_back_command() {
    const int notches = TakeWheel();
    if (notches != 0) {
        board_view.wheel_lines = 2 * notches;
        return kCmdMovesWheel;
    }
    int direction = 0;
    if (moves_pane_edge(input.pointer_x, input.pointer_y, &direction) && mouse.Poll() != 0 &&
        mouse.buttons == 1 && moves_pane_edge(mouse.x, mouse.y, &direction)) {
        mouse.WaitRelease();
        return direction < 0 ? kCmdMovesPageBack : kCmdMovesPageOn;
    }
    return 0;
}

// A key the game menu gave no item for, as a command of looking back over the game; 0 for none.
int16_t look_back_key(const CapMenu& menu) {
    if (menu.unused_key == 0) {
        return 0;
    }
    // Extended keys by their scan codes.
    constexpr int kHome = 0x47, kPageUp = 0x49, kLeft = 0x4B, kRight = 0x4D, kEnd = 0x4F,
                  kPageDown = 0x51;
    constexpr int kEnter = 13, kEsc = 27;
    if (menu.unused_extended) {
        switch (menu.unused_key) {
            case kPageUp:
                return kCmdMovesPageBack;
            case kPageDown:
                return kCmdMovesPageOn;
            case kLeft:
                return kCmdReviewBack;
            case kRight:
                return kCmdReviewOn;
            case kHome:
                return kCmdReviewFirst;
            case kEnd:
                return kCmdReviewLast;
            default:
                return 0;
        }
    }
    if (review.shown >= 0 && menu.unused_key == kEnter) {
        return kCmdPlayFromHere;
    }
    if (review.shown >= 0 && menu.unused_key == kEsc) {
        return kCmdEndReview;
    }
    if (game.game_over == 1 && Ask_mani_offered() && (menu.unused_key | 0x20) == 'a') {
        return kCmdAskMani;
    }
    return 0;
}

}  // namespace

// ---- Building and freeing ----

void make_boardgraphic(int16_t preview, int16_t x, int16_t y, int16_t size) {
    if (preview == 0) {
        show_captured(control.captured_black, control.captured_white, 1);
    }
    board_view.boardgraphic.reset(new (std::nothrow) grboard(game.params.board_size, x, y, size));
    if (!board_view.boardgraphic) {
        Out_of_memory("boardgraphic");
    }
    // The throne and the corners as the game's rules have them (our own rules: the centre's
    // throne alone); a board of another size than the rules' keeps the centre's throne.
    const RuleSet& rules = Game_rules();
    if (rules.size == game.params.board_size) {
        board_view.boardgraphic->thrones = rules.throne.squares;
        board_view.boardgraphic->corners = rules.corners.squares;
    }
    board_view.boardgraphic->Draw(preview);
    if (preview == 0) {
        board_view.boardgraphic->DrawLabels();
    }
    board_view.clean_board.clear();
    if (preview == 0 && Last_move_marked()) {
        remember_clean_board();
    }
    make_squares();
    const int n = game.params.board_size;
    int index = 0;
    for (int row = n - 1; row >= 0; --row) {
        for (int column = 0; column < n; ++column, ++index) {
            const int16_t colour = colour_of(game.board[row][column]);
            if (colour != 0) {
                board_view.squares[index]->SetPiece(1, colour);
            }
        }
    }
    show_move_marks();
}

void make_squares() {
    const int n = game.params.board_size;
    const grboard& b = *board_view.boardgraphic;
    const int L = b.left;
    const int T = b.top;
    const int R = L + b.width - 1;
    const int s = (R - L - 3) / n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            std::unique_ptr<gr_sq>& sq = board_view.squares[i * n + j];
            sq.reset(new (std::nothrow) gr_sq());
            if (!sq) {
                Out_of_memory("gr_sq");
            }
            const int left = L + 2 + j * s;
            const int top = T + 2 + i * s;
            sq->SetGeometry(static_cast<int16_t>(left), static_cast<int16_t>(left + s - 1),
                            static_cast<int16_t>(top), static_cast<int16_t>(top + s - 1),
                            static_cast<int16_t>(n - 1 - i), static_cast<int16_t>(j));
        }
    }
}

void free_squares() {
    for (std::unique_ptr<gr_sq>& sq : board_view.squares) {
        sq.reset();
    }
}

void free_boardgraphic() {
    mouse.Hide();
    board_view.boardgraphic.reset();
    free_squares();
    mouse.Show();
}

void free_game_screen() {
    free_boardgraphic();
    menu_screens.info_pane.reset();
    menu_screens.moves_pane.reset();
    menu_screens.game_menu.reset();
}

gr_sq* square_at(int16_t row, int16_t column) {
    const int n = game.params.board_size;
    if (row < 0 || row >= n || column < 0 || column >= n) {
        return nullptr;
    }
    return board_view.squares[(n - 1 - row) * n + column].get();
}

// ---- Animation and tallies ----

void animate_move(const Move& move) {
    int16_t fr, fc, tr, tc;
    Unpack_move(move, &fr, &fc, &tr, &tc);
    gr_sq* from = square_at(fr, fc);
    gr_sq* to = square_at(tr, tc);
    if (from == nullptr || to == nullptr) {
        return;  // no board on the screen
    }
    const int16_t value = game.board[fr][fc];
    from->OutlinePiece(1);
    delay(kMoveShowMs);
    from->SetPiece(0, 0);
    to->SetPiece(1, colour_of(value));
    to->OutlinePiece(1);
    delay(kLandShowMs);
    to->OutlinePiece(0);
}

void animate_captures(std::span<const Square> captured) {
    // The move step has counted the captures already; the tallies take them one by one.
    for (const Square& c : captured) {
        if (c.row < 0) {
            continue;
        }
        gr_sq* sq = square_at(c.row, c.col);
        if (sq == nullptr) {
            continue;
        }
        const int16_t colour = sq->colour;
        sq->OutlinePiece(1);
        delay(kCaptureShowMs);
        sq->SetPiece(0, 0);
        show_captured(
            static_cast<int16_t>(board_view.shown_black + (colour == kBlackPieceColour ? 1 : 0)),
            static_cast<int16_t>(board_view.shown_white + (colour == kWhitePieceColour ? 1 : 0)),
            0);
    }
    if (board_view.boardgraphic) {
        show_captured(control.captured_black, control.captured_white, 0);
    }
    setcolor(kKingColour);
}

void show_captured(int16_t black_count, int16_t white_count, int16_t reset) {
    const int H = getmaxy();
    const int B = H - 56;
    mouse.Hide();
    if (reset != 0) {
        fill_box(5, 0, 405, 28, 7);
        fill_box(5, static_cast<int16_t>(B), 405, static_cast<int16_t>(H), 7);
        board_view.shown_white = 0;
        board_view.shown_black = 0;
        show_rule_set_line(H);
    }
    // White pieces taken: one row along the top.
    for (int k = board_view.shown_white + 1; k <= white_count; ++k) {
        const int16_t x = static_cast<int16_t>(25 * k - 12);
        draw_piece(kWhitePieceColour, kTallyRadius, x, 14);
        outline_piece(0, 0, kTallyRadius, x, 14);
    }
    for (int k = white_count + 1; k <= board_view.shown_white; ++k) {
        fill_box(static_cast<int16_t>(25 * (k - 1)), 0, static_cast<int16_t>(25 * k), 28, 7);
    }
    // Black pieces taken: two rows of sixteen along the bottom.
    for (int k = board_view.shown_black + 1; k <= black_count; ++k) {
        const bool upper = k <= 16;
        const int16_t x = static_cast<int16_t>(upper ? 25 * k - 12 : 25 * (k - 16) - 12);
        const int16_t y = static_cast<int16_t>(upper ? B + 14 : H - 14);
        draw_piece(kBlackPieceColour, kTallyRadius, x, y);
        outline_piece(0, 0, kTallyRadius, x, y);
    }
    for (int k = black_count + 1; k <= board_view.shown_black; ++k) {
        if (k <= 16) {
            fill_box(static_cast<int16_t>(25 * (k - 1)), static_cast<int16_t>(B),
                     static_cast<int16_t>(25 * k), static_cast<int16_t>(B + 28), 7);
        } else {
            fill_box(static_cast<int16_t>(25 * (k - 17)), static_cast<int16_t>(B + 28),
                     static_cast<int16_t>(25 * (k - 16)), static_cast<int16_t>(B + 56), 7);
        }
    }
    board_view.shown_black = black_count;
    board_view.shown_white = white_count;
    mouse.Show();
}

// ---- Marks and reviewed positions ----

void show_move_marks() {
    if (!board_has_marks()) {
        return;
    }
    const int n = game.params.board_size;
    mouse.Hide();
    // Every mark there has been goes, the tutorial's highlight (rings 0 and 1) kept.
    for (int i = 0; i < n * n && i < kMaxSquares; ++i) {
        const gr_sq* sq = board_view.squares[i].get();
        if (sq == nullptr || !board_view.ever_marked[i]) {
            continue;
        }
        const int first_ring = sq->highlighted != 0 ? 2 : 1;
        mark_points(*sq, true, [first_ring](int x, int y, int ring) {
            if (ring >= first_ring) {
                putpixel(x, y, clean_colour(x, y));
            }
        });
    }
    Move last{};
    if (Last_shown_move(&last)) {
        const auto draw = [](int x, int y, int ring) {
            putpixel(x, y, ring < kMarkRings ? kMarkColour : kMarkInnerColour);
        };
        for (const bool to : {false, true}) {
            const int16_t row = to ? last.to_row : last.from_row;
            const int16_t col = to ? last.to_col : last.from_col;
            gr_sq* sq = square_at(row, col);
            if (sq != nullptr) {
                mark_points(*sq, to, draw);
                board_view.ever_marked[(n - 1 - row) * n + col] = true;
            }
        }
    }
    mouse.Show();
}

void show_position_after(int16_t moves) {
    const int n = game.params.board_size;
    if (!board_view.boardgraphic || moves < 0 || moves > game.moves_played) {
        return;
    }
    int16_t board[kMaxBoard][kMaxBoard];
    Unpack_position(game.past_board[moves], static_cast<int16_t>(n), board);
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            gr_sq* sq = square_at(static_cast<int16_t>(row), static_cast<int16_t>(column));
            if (sq == nullptr) {
                continue;
            }
            const int16_t colour = colour_of(board[row][column]);
            const int16_t shown = sq->occupied != 0 ? sq->colour : int16_t{0};
            if (colour == shown) {
                continue;
            }
            if (sq->occupied != 0) {
                sq->SetPiece(0, 0);
            }
            if (colour != 0) {
                sq->SetPiece(1, colour);
            }
        }
    }
    show_move_marks();
}

// ---- Input ----

int16_t get_game_command() {
    const Params& params = game.params;
    // A reviewed position is only looked at.
    const bool board_takes_presses =
        params.game_type > 0 && game.game_over == 0 && review.shown < 0 &&
        (params.game_type == 2 || (params.midgard_colour == -1 && game.player == 0) ||
         (params.midgard_colour == 1 && game.player == 1));
    const grboard* b = board_view.boardgraphic.get();
    if (board_takes_presses && b != nullptr) {
        mouse.Poll();
        if (mouse.buttons == 1 && b->left < mouse.x && mouse.x < b->left + b->width - 1 &&
            b->top < mouse.y && mouse.y < b->top + b->height - 1) {
            return control.pick_state == 1 ? kCmdBoardTarget : kCmdBoardPress;
        }
    }
    if (Looking_back_offered()) {
        if (const int16_t code = look_back_command(); code != 0) {
            return code;
        }
    }
    if (!menu_screens.game_menu) {
        mouse.WaitRelease();
        return 0;
    }
    // A press on the menu's items is the menu's: a tap comes with the pointer's move, which the
    // board's look above may have taken before the menu followed the pointer there.
    if (!menu_screens.game_menu->PointerOnItems()) {
        mouse.WaitRelease();
    }
    const int16_t item = menu_screens.game_menu->Select();
    if (item >= 1 && item <= 9) {
        return kGameMenuCodes[item - 1];
    }
    if (Looking_back_offered()) {
        return look_back_key(*menu_screens.game_menu);
    }
    return 0;
}

void board_click() {
    // The pressed square, from the last poll; the band around the squares holds none.
    gr_sq* pressed = square_under(mouse.x, mouse.y);
    if (pressed == nullptr) {
        mouse.WaitRelease();
        return;
    }
    const bool holds_piece = pressed->occupied != 0;
    const int16_t piece_side =
        control.pick_state == 1 ? game.side : (holds_piece ? side_of_colour(pressed->colour) : 0);
    if (piece_side == game.side) {
        if (holds_piece && control.pick_state != 1) {
            // Keep the pointer on the board while the piece is dragged.
            const grboard& b = *board_view.boardgraphic;
            mouse.SetLimits(
                static_cast<int16_t>(b.left + 4), static_cast<int16_t>(b.left + b.width - 8),
                static_cast<int16_t>(b.top + 4), static_cast<int16_t>(b.top + b.height - 8));
            drag_piece(pressed);
            whole_screen_limits();
        } else if (control.pick_state == 1) {
            gr_sq* selected =
                square_at(board_view.selected_square.row, board_view.selected_square.col);
            if (!holds_piece && selected != nullptr) {
                const Move move{selected->row, selected->column, pressed->row, pressed->column};
                if (Check_game_move(move) != 0) {
                    const int16_t colour = selected->colour;
                    selected->SetPiece(0, 0);
                    pressed->SetPiece(1, colour);
                    control.pick_state = 0;
                    set_to(pressed->row, pressed->column);
                } else {
                    invalid_move_message(move);
                }
            } else if (pressed == selected) {
                cancel_selection();
            } else {
                invalid_move_message(selected != nullptr ? Move{selected->row, selected->column,
                                                                pressed->row, pressed->column}
                                                         : null_move);
                control.pick_state = 1;
                set_to(-1, -1);
            }
        }
    } else if (Refusal_says_why()) {
        // Outside the classic mode a press on an empty square or on a piece of the other side
        // says why nothing happens.
        invalid_move_message(Move{pressed->row, pressed->column, pressed->row, pressed->column});
    }
    // A piece that went over a marked square may have left part of an old mark behind.
    show_move_marks();
    mouse.WaitRelease();
}

void cancel_selection() {
    gr_sq* selected = square_at(board_view.selected_square.row, board_view.selected_square.col);
    control.pick_state = 2;
    control.entered_move = null_move;
    if (selected != nullptr) {
        selected->OutlinePiece(0);
    }
}

// ---- Status line ----

void show_to_move() {
    fill_box(kStatusClearX, 180, max_x(), 210, 7);
    if (game.game_over != 0) {
        return;
    }
    const int16_t y = game.player == 0 ? kBlackRow : kWhiteRow;
    const Params& params = game.params;
    const bool midgard =
        params.game_type == 2 || (params.game_type == 1 && game.side == params.midgard_colour);
    if (midgard) {
        status_text(status_x(), y, kStatusColour, "to move");
        board_view.thinking_shown = 0;
    } else {
        status_text(status_x(), y, kStatusColour, ai.paused != 0 ? "paused" : "thinking");
        board_view.thinking_shown = 1;
        board_view.thinking_y = y;
    }
}

void blink_thinking() {
    const int16_t y = board_view.thinking_y;
    fill_box(kStatusClearX, y, max_x(), static_cast<int16_t>(y + 11), 7);
    if (board_view.blink_phase != 0) {
        status_text(status_x(), y, kStatusColour, "thinking");
        board_view.blink_phase = 0;
    } else {
        status_text(status_x(), y, 15, "thinking");
        board_view.blink_phase = 1;
    }
}

void show_player_names() {
    fill_box(kNameX, 180, max_x(), 210, 7);
    mouse.Hide();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(1);
    outtextxy(kNameX, kBlackRow, Shown_name(players.black_name).c_str());
    setcolor(15);
    outtextxy(kNameX, kWhiteRow, Shown_name(players.white_name).c_str());
    mouse.Show();
}

}  // namespace rw
