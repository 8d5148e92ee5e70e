// Ask_mani: the going over with its box, Esc and the close request, and the notes shown.
#include "control/ask_mani.h"

#include "ai/search.h"
#include "control/commands.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/game_notes.h"
#include "game/review.h"
#include "platform/input.h"
#include "rules/rules.h"
#include "screens/notes_view.h"

namespace rw {

namespace {

constexpr int kEscKey = 27;

// Whether input asks him to stop: Esc, or a close of the window (the game loop takes that up
// next, the game kept as it is). Other keys are passed over.
bool stop_asked() {
    if (quit_requested()) {
        return true;
    }
    if (!search_host().search_should_pause()) {
        return false;
    }
    for (int16_t key; (key = ReadKey()) != 0;) {
        if ((key & 0xFF) == kEscKey) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Ask_mani() {
    if (!Ask_mani_offered() || control.no_game == 1 || game.game_over != 1 ||
        game.moves_played == 0) {
        return;
    }
    const int16_t n = game.params.board_size;
    int16_t start[kMaxBoard][kMaxBoard];
    Unpack_position(game.past_board[0], n, start);
    // The side that moved first: the side to move now, or the other after an odd count.
    const int16_t first_side =
        static_cast<int16_t>(game.moves_played % 2 == 0 ? game.side : -game.side);
    std::vector<Move> moves;
    for (int k = 0; k < game.moves_played; ++k) {
        moves.push_back(game.history[k].move);
    }
    const int shown = review.shown >= 0 ? review.shown : game.moves_played - 1;
    GameNotes notes;
    bool made = false;
    {
        NotesProgress box;
        box.Show(0, game.moves_played + 1);
        made = Make_game_notes(
            start, n, first_side, moves, stop_asked,
            [&box](int done, int total) { box.Show(done, total); }, &notes);
    }
    if (made) {
        Keep_game_notes(notes);
        Review_to(shown);
    }
}

}  // namespace rw
