// Fuzz target: the saved-game reader on any decoded text, installing what it accepts, making its
// record and playing the next half-move on it, so that a state the checks let through cannot
// hide a fault of the game that goes on from it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "core/messages.h"
#include "game/control_state.h"
#include "game/make_move.h"
#include "game/record_section.h"
#include "game/saved_game.h"
#include "rules/rules.h"

namespace {

class SilentBoxes : public rw::MessageBoxes {
  public:
    void OKmsg(const char*, const char*, int16_t, int16_t, int16_t) override {}
    void err_msg(const char*, const char*, int16_t, int16_t, int16_t) override {}
    int16_t YesNomsg(const char*, const char*, int16_t, int16_t, int16_t) override {
        return rw::kResultNo;
    }
    int16_t get_fileName(char*, int16_t, const char*) override { return rw::kResultCancel; }
};

// The half-move the game would play next: the expected reply where the file says so, else the
// first legal move found; no_move when there is none.
rw::Move next_move() {
    using rw::game;
    if (rw::control.use_reply == 1) {
        return game.pv[1][1];
    }
    const int16_t n = game.params.board_size;
    for (int16_t row = 0; row < n; ++row) {
        for (int16_t col = 0; col < n; ++col) {
            for (int16_t to = 0; to < n; ++to) {
                for (const rw::Move m :
                     {rw::Move{row, col, row, to}, rw::Move{row, col, to, col}}) {
                    if (rw::Check_move(m) == 1) {
                        return m;
                    }
                }
            }
        }
    }
    return rw::no_move;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto saved = std::make_unique<rw::SavedGame>();
    static SilentBoxes boxes;
    rw::set_message_boxes(&boxes);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    if (rw::Read_saved_game(text, saved.get(), &reason)) {
        rw::Install_saved_game(*saved);
        rw::Record_of_saved_game(*saved);
        if (saved->no_game == 0) {
            rw::Closing_line();
            if (rw::game.game_over == 0) {
                const rw::Move m = next_move();
                if (m != rw::no_move) {
                    rw::Make_move(m, 0, 0);
                }
            }
        }
    }
    return 0;
}
