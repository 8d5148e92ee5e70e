// The headless backend: the same screen and input with no window, a virtual clock, scripted
// key and mouse input, and PNG screenshots. Tests and tools use it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace rw::headless {

// One step of an input script. Steps run in order while the program polls or waits:
// a key goes into the buffer once the buffer and push-back are empty (as if typed while the
// program listens); a wait holds the following steps for that much virtual time; an idle step
// holds them until the program has looked for input and found none (it waits for the player);
// a close step asks to close the window; leave and enter steps move the system pointer out of
// the window and back (mouse steps, one per poll); a call step runs a function of the test; an
// until step holds the following steps until its test answers true (it is asked each time the
// program looks for input).
struct Step {
    enum Kind {
        KeyPress,
        MoveTo,
        Press,
        Release,
        Leave,
        Enter,
        Wait,
        Idle,
        Close,
        Call,
        Until,
        Wheel
    } kind;
    int a = 0;  // key code, x, button mask or milliseconds
    int b = 0;  // y for MoveTo
    std::function<void()> call = nullptr;
    std::function<bool()> until = nullptr;
};
Step key(uint16_t bios_code);
Step key(Key k, int mods = 0);
Step chr(char c);  // a printable character
Step move(int x, int y);
Step press(int mask = 1);
Step release(int mask = 1);
Step wheel(int notches);  // the mouse wheel, positive towards the player
Step leave();             // the system pointer leaves the window
Step enter();             // and comes back into it
Step wait(int milliseconds);
Step idle();
Step close();
Step call(std::function<void()> function);
Step until(std::function<bool()> test);
std::vector<Step> click(int x, int y, int mask = 1);  // move, press, release
std::vector<Step> text(const std::string& s);         // one chr step per character

// Virtual time that passes at each of the search's quick input checks (InputWaiting), so that
// waits in a script also pass while the program searches.
constexpr int64_t kSearchCheckUs = 100;

struct Config {
    bool mouse = true;                  // a mouse driver is present
    bool display = true;                // VgaPresent answers 1
    int64_t start_time_of_day = 36000;  // seconds at virtual time 0
    // Virtual milliseconds that idle polls may wait with an empty script before the run is
    // ended as stuck (message on stderr, exit status 3). 0 waits for ever.
    int64_t idle_limit_ms = 600000;
};

void start(const Config& config = Config());  // installs it, resets screen, input and clock
void stop();                                  // back to the built-in backend
void script(const std::vector<Step>& steps);  // appends to the script
void script(const Step& step);
size_t script_left();  // steps not yet delivered
bool searching();      // the program is in the search's quick input check (InputWaiting) now
void advance_ms(int64_t milliseconds);  // lets virtual time pass (delivering steps)

// Input made while the program runs, for a tool that decides each action once it sees what
// the last one did (the random-input tester): the feeder is called whenever the program looks
// for input and the script has no step left, with searching true inside the search's quick
// input check and false when a poll found nothing (the program waits). It may add steps, or add
// none and be asked again at the next look. nullptr removes it.
using Feeder = std::function<void(bool searching)>;
void set_feeder(Feeder feeder);

// Writes the presented image (pointer included when with_pointer and visible) as a PNG.
bool screenshot(const std::string& path, bool with_pointer = false);
// Writes 640 x 480 (or w x h) pixels 0xAARRGGBB as an RGB PNG; false with errno-style message.
bool write_png(const std::string& path, const uint32_t* argb, int width, int height);
// Reads an RGB or RGBA PNG back (tests); false when it cannot.
bool read_png(const std::string& path, std::vector<uint32_t>& argb, int& width, int& height);

}  // namespace rw::headless
