// What game control asks of the screens, in one interface. The screens install their own when
// they start (set_game_screens); until then, and in the tools and the tests that install none,
// a stand-in shows nothing, writes its messages to standard error and answers NO and CANCEL.
#pragma once

#include <cstdint>
#include <span>

#include "ai/search.h"
#include "core/messages.h"
#include "rules/game_status.h"
#include "rules/position.h"

namespace rw {

class GameScreens : public MessageBoxes, public SearchHost {
  public:
    // The quit question: kResultYes, kResultNo or kResultCancel (the About button).
    virtual int16_t quitDialog() { return kResultYes; }

    // The move step: the piece moving, the captured pieces going (and the captured tallies),
    // the MOVES and INFORMATION panes shown again, the side to move on the status line.
    virtual void animate_move(const Move& /*move*/) {}
    virtual void animate_captures(std::span<const Square> /*captured*/) {}
    virtual void show_move_panes() {}
    virtual void show_to_move() {}
    virtual void show_game_finished() {}  // "Game finished." and five empty lines
    // How a game that has ended ended (Show_ending); the stand-in shows nothing, so that the
    // tools and self-play, which read the rules' answer, need no boxes of their own.
    virtual void show_ending(const GameStatus& /*status*/) {}
    // The last half-move marked on the board (not in the classic mode).
    virtual void show_move_marks() {}

    // Taking a half-move back: a click selection on the board is dropped; a captured piece is
    // put back on its square (colour 15 white, 4 black) and the tallies show the counts again.
    virtual void cancel_selection() {}
    virtual void show_piece_returned(const Square& /*square*/, int16_t /*colour*/) {}

    // Leaving and coming back.
    virtual void free_game_screen() {}  // board, squares, panes and game menu
    virtual void close_graphics() {}    // the window and the text screen
    virtual void show_closing_picture() {}
    virtual void show_about() {}
    virtual void restore_base_palette() {}
    virtual void fill_screen(int16_t /*colour*/) {}
    virtual int16_t Resume_game() { return 0; }  // rebuilds the game screen; 0 without a game

    // The report of a fatal error, with the rescue file's name ("" when nothing was saved);
    // use_box 1 in an error box at (box_x, box_y), 0 on the plain screen. Returns once the user
    // has seen it. The stand-in writes it to standard error.
    virtual void show_fatal_report(const char* text, const char* saved_name, int16_t box_x,
                                   int16_t box_y, int16_t use_box);
};

// Installs the screens: they become the message boxes and the search's host too. nullptr puts
// back the stand-in.
void set_game_screens(GameScreens* screens);
GameScreens& game_screens();

}  // namespace rw
