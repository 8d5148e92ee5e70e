// Stand-ins for the settings menu and the tutorial.
#include "control/later_screens.h"

#include "screens/help_about.h"

namespace rw {

void Settings_menu() {
    not_yet_box();
}

void Tutorial() {
    not_yet_box();
}

}  // namespace rw
