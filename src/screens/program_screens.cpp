// The screens' side of game control's interface.
#include "screens/program_screens.h"

#include <cstdio>

#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/ending_message.h"
#include "game/game_screens.h"
#include "game/review.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/board_view.h"
#include "screens/fatal_report.h"
#include "screens/help_about.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/start_up.h"

namespace rw {
namespace {

// The game menu's rectangle: the pointer over it means the user is about to use the menu.
constexpr int kGameMenuLeft = 429;
// The bounds are inclusive. The pointer at (429, 69) or at (620, 166) counts as over the menu.
constexpr int kGameMenuTop = 69;
constexpr int kGameMenuRight = 620;
constexpr int kGameMenuBottom = 166;

// Set by set_display_closer. While it is null, close_graphics only calls closegraph.
void (*display_closer)() = nullptr;

// Implements GameScreens by forwarding each call to the screens' free function of the same name.
// Some calls add a condition first: review.quiet_board, board_view.thinking_shown, or a null
// square.
class Screens : public GameScreens {
  public:
    // Message boxes and questions.
    void OKmsg(const char* line1, const char* line2, int16_t colour, int16_t x,
               int16_t y) override {
        // The rw:: qualification is needed because the member hides the free function of the same
        // name. Unqualified, the call would recurse into this override.
        rw::OKmsg(line1, line2, colour, x, y);
    }
    void err_msg(const char* line1, const char* line2, int16_t colour, int16_t x,
                 int16_t y) override {
        rw::err_msg(line1, line2, colour, x, y);
    }
    int16_t YesNomsg(const char* line1, const char* line2, int16_t colour, int16_t x,
                     int16_t y) override {
        return rw::YesNomsg(line1, line2, colour, x, y);
    }
    int16_t get_fileName(char* buffer, int16_t mode, const char* title) override {
        return rw::get_fileName(buffer, mode, title);
    }
    int16_t quitDialog() override { return rw::quitDialog(); }

    // The search: a key, a mouse button or the pointer over the game menu pauses it. The
    // pointer is where the driver holds it now (a poll would wait when nothing changed).
    bool search_should_pause() override {
        const bool over_menu =
            input.pointer_x >= kGameMenuLeft && input.pointer_x <= kGameMenuRight &&
            input.pointer_y >= kGameMenuTop && input.pointer_y <= kGameMenuBottom;
        // Outside the classic mode the wheel scrolls the MOVES pane.
        return InputWaiting() || over_menu || (Moves_pane_scrolls() && input.wheel != 0);
    }
    // The backend's time of day is narrowed to int32_t.
    int32_t clock_seconds() override { return static_cast<int32_t>(backend().time_of_day()); }
    void blink_thinking() override {
        // The blink happens only while the thinking indicator is shown. Otherwise the call does
        // nothing.
        if (board_view.thinking_shown != 0) {
            rw::blink_thinking();
        }
    }

    // The move step and take back.
    void animate_move(const Move& move) override {
        // With quiet_board set, moves are not animated, but animate_captures below still runs.
        if (!review.quiet_board) {
            rw::animate_move(move);
        }
    }
    void animate_captures(std::span<const Square> captured) override {
        rw::animate_captures(captured);
    }
    void show_move_panes() override {
        show_moves_pane();
        show_info_lines();
    }
    void show_to_move() override { rw::show_to_move(); }
    void show_move_marks() override { rw::show_move_marks(); }
    void show_game_finished() override {
        // Only the first information line is rewritten, bounded by kPaneLineSize.
        // Clear_info_lines(1) is called before the pane is redrawn.
        std::snprintf(control.eval_windw_lines[0], kPaneLineSize, "Game finished.    ");
        Clear_info_lines(1);
        show_info_lines();
    }
    void show_ending(const GameStatus& status) override {
        Show_ending(status, Ending_texts(status));
    }
    void cancel_selection() override { rw::cancel_selection(); }
    void show_piece_returned(const Square& square, int16_t colour) override {
        // square_at can give null. Then, as with quiet_board, no piece is placed, but the captured
        // display is still refreshed.
        gr_sq* sq = square_at(square.row, square.col);
        if (sq != nullptr && !review.quiet_board) {
            sq->SetPiece(1, colour);
        }
        show_captured(control.captured_black, control.captured_white, 0);
    }

    // Leaving and coming back.
    void free_game_screen() override { rw::free_game_screen(); }
    void close_graphics() override {
        // closegraph runs first, and then the optional closer.
        closegraph();
        if (display_closer != nullptr) {
            display_closer();
        }
    }
    void show_closing_picture() override { show_closing(); }
    void show_about() override { rw::show_about(); }
    void restore_base_palette() override { rw::restore_base_palette(); }
    void fill_screen(int16_t colour) override {
        // Covers the screen from (0, 0) to getmaxx() and getmaxy(), narrowed to int16_t.
        fill_box(0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()), colour);
    }
    int16_t Resume_game() override { return rw::Resume_game(); }
    void show_fatal_report(const char* text, const char* saved_name, int16_t box_x, int16_t box_y,
                           int16_t use_box) override {
        Show_fatal_report(text, saved_name, box_x, box_y, use_box);
    }
};

// A single static instance, so the pointer handed to set_game_screens stays valid for the
// program's lifetime.
Screens screens;

}  // namespace

void Install_game_screens() {
    set_game_screens(&screens);
}

// Null is accepted and turns the extra close step off.
void set_display_closer(void (*close_display)()) {
    display_closer = close_display;
}

}  // namespace rw
