// Fatal error entry points, the shut-down hook, and their stand-ins.
#include "core/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace rw {
namespace {

[[noreturn]] void report_to_stderr(const char* text) {
    std::fprintf(stderr, "Runeward is closing - %s\n", text);
    std::fflush(stderr);
    std::exit(1);
}

FatalReporter installed_reporter = nullptr;
ShutDown installed_shut_down = nullptr;
bool reporting = false;

}  // namespace

void set_fatal_reporter(FatalReporter reporter) {
    installed_reporter = reporter;
}
void set_shut_down(ShutDown shut_down) {
    installed_shut_down = shut_down;
}

void Fatal_exit(const char* text, int16_t box_x, int16_t box_y, int16_t use_box) {
    // An error raised while an error is being reported must not start a second report.
    if (reporting || installed_reporter == nullptr) {
        report_to_stderr(text);
    }
    reporting = true;
    installed_reporter(text, box_x, box_y, use_box);
    // The reporter should not have returned: keep what was written (the record among it) and
    // end as the failure this is.
    std::fflush(nullptr);
    std::_Exit(1);
}

void Out_of_memory(const char* object_name) {
    std::string text = std::string("Ran out of memory creating `") + object_name + "'";
    Fatal_exit(text.c_str(), -1, -1, 0);
}

void Request_shut_down() {
    if (installed_shut_down != nullptr) {
        installed_shut_down();
    }
    std::exit(0);
}

}  // namespace rw
