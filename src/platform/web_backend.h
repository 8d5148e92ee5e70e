// The web backend: the screen on the page's canvas, the page's keys and pointer, its clock, and
// the data folder kept in the browser's storage. Built with emscripten only, in one of two ways
// (web_page_backend.h); the page's own script (web/runeward-page.js) holds the canvas, the event
// queue and the storage.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rw::web {

// Installs the backend. The page has its canvas and event queue ready and has loaded the data
// folder from the browser's storage before the program started.
void start();

// The program has ended: the page says so and offers to start again; stop_saying gives the
// reason (a refused option) for the page to show.
void stop();
void stop_saying(const std::string& reason);

// Copies the data folder into the browser's storage and waits until it is there (after every
// completed change of a file), so that nothing written is lost when the tab closes before the
// program takes its next input. A copy that fails is reported on the page.
void sync_data();

// Runs before a poll that waits for the player, the first after something happened (an event
// taken, a frame shown): the program keeps its game there.
void set_before_waiting(std::function<void()> hook);

// The files in data/ that the program itself writes and may hold open, each with what it is
// ("record", "settings", "kept": the kept game): the page says so in its list of files and
// refuses an upload that would replace one.
struct OwnFile {
    std::string kind, name;
};
void set_own_files(const std::vector<OwnFile>& files);

// Text the page shows its tests beside the backend's own state (the game's side to move),
// asked for whenever the backend tells the page where the program is.
void set_status_source(std::function<std::string()> source);

// For the developer's measures in the page: when the page had the last key the program took,
// on the page's clock (milliseconds, as now_ms), and that clock now.
double last_key_page_ms();
double now_ms();
// For the same: the page types a key (x) after ms, as a person would.
void type_key_later(int ms);
// The wheel's notches the page has passed to the program so far (towards the player positive),
// for the page's tests.
int wheel_notches();

// The frames shown and states told to the page so far, for the measures.
uint64_t page_calls();

// For a measure whose steps whoever drives the browser times from outside (the processor time
// of the program's thread, which the page cannot read; ?driven): whether the page's measure is
// driven so; and a step reached, which waits until the driver releases it (nothing when not
// driven).
bool measure_driven();
void driven_step(uint32_t step);

// Whether this build runs the program in a thread of its own beside the page's (the measures
// say which they measured).
bool runs_beside_page();

}  // namespace rw::web
