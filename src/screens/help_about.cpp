// The closing picture, and for now a plain box in place of the help books and the about pages.
#include "screens/help_about.h"

#include "game/control_state.h"
#include "rules/position.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/pictures.h"

namespace rw {

void not_yet_box() {
    OKmsg("Not yet.", "", 8, -1, -1);
}

void show_help(int16_t book) {
    not_yet_box();
    if (book == kGameHelp) {
        // A click selection does not survive the help: the board is built afresh.
        if (control.pick_state == 1) {
            control.pick_state = 2;
            control.entered_move = null_move;
        }
        Resume_game();
    }
}

void show_about() {
    not_yet_box();
}

void show_closing() {
    show_pcx_screen("rsys/close.pcx", 0);
}

}  // namespace rw
