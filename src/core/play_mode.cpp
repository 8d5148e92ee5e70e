// The mode chosen at start-up, and the one place that turns it into the additions.
#include "core/play_mode.h"

#include "core/fitted_text.h"

namespace rw {
namespace {

// Starts false, so every addition is on until start-up calls Set_classic_mode(true).
bool classic_mode = false;

// Every addition is on in the default mode and off in the classic mode.
bool additions() {
    return !classic_mode;
}

}  // namespace

bool Classic_mode() {
    return classic_mode;
}

// Nothing is told of the change; each addition reads the flag on its next call, which is how
// ScopedPlayMode can swap the mode and put it back.
void Set_classic_mode(bool classic) {
    classic_mode = classic;
}

// All the named additions below return additions() alone, so they turn on and off together with
// the mode and none can be set by itself.
bool Says_where_written() {
    return additions();
}

bool Plain_file_box() {
    return additions();
}

bool Questions_take_player_keys() {
    return additions();
}

bool Printed_record_names_players() {
    return additions();
}

bool Thinking_time_shown() {
    return additions();
}

bool Long_names_cut() {
    return additions();
}

bool Asgard_scene_skippable() {
    return additions();
}

bool Last_move_marked() {
    return additions();
}

bool Ending_says_how() {
    return additions();
}

bool Refusal_says_why() {
    return additions();
}

bool Moves_pane_scrolls() {
    return additions();
}

bool Looking_back_offered() {
    return additions();
}

bool Strong_player_offered() {
    return additions();
}

bool Proposed_name_selected() {
    return additions();
}

bool Refused_text_selected() {
    return additions();
}

bool Questions_spare_kept_games() {
    return additions();
}

bool Status_apart_from_name() {
    return additions();
}

bool Options_menu_takes_arrows() {
    return additions();
}

bool Idle_computer_time() {
    return additions();
}

bool Printed_date_in_calendar_form() {
    return additions();
}

bool Help_describes_additions() {
    return additions();
}

bool Rule_sets_in_help() {
    return additions();
}

bool Rule_sets_offered() {
    return additions();
}

bool Ask_mani_offered() {
    return additions();
}

// Example: a 25-character name where names are cut comes back as its first 16 characters and
// "...", 19 in all; a name of 19 or fewer, or any name in the classic mode, comes back whole.
std::string Shown_name(const std::string& name) {
    return Long_names_cut() ? Cut_at_end(name, kShownNameLength) : name;
}

}  // namespace rw
