// The additions of the default mode made for a new player's second round: each one reads the
// mode.
#include "core/player_additions.h"

#include "core/play_mode.h"

namespace rw {

bool Proposed_name_selected() {
    return !Classic_mode();
}

bool Refused_text_selected() {
    return !Classic_mode();
}

bool Questions_spare_kept_games() {
    return !Classic_mode();
}

bool Status_apart_from_name() {
    return !Classic_mode();
}

bool Options_menu_takes_arrows() {
    return !Classic_mode();
}

bool Idle_computer_time() {
    return !Classic_mode();
}

bool Printed_date_in_calendar_form() {
    return !Classic_mode();
}

bool Help_describes_additions() {
    return !Classic_mode();
}

}  // namespace rw
