// The random-input tester (runeward-tool monkey): the real game on the headless backend, one
// process per session, played by seeded random input and checked between events. What the
// command and its sessions share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "monkey_checks.h"
#include "rules/position.h"
#include "rules/rules.h"

namespace rw::monkey {

// Checks that can be left out while a known fault of the program is being mended elsewhere,
// so that a long run goes past it (--skip-known NAME,...).
inline constexpr const char* kPlantedFaults[] = {"illegal-move", "stray-file", "lost-closing",
                                                 "fatal"};

inline constexpr const char* kKnownFaults[] = {
    "quit-keeps-game",  // a quit does not keep the game for the next start
    "record-lines",     // a saved game's record loses move lines the working record has
    "illegal-move",     // a half-move of the game breaks the rules
    "cut-names",        // a typed file name is written shorter than it was typed
    "temp-files",       // a temporary file is left in data/ when the window closes
    "false-draw",       // the game is over (no legal moves) while the side to move has one
};

struct Options {
    uint32_t seed = 1;
    long events = 1000;
    std::string scratch;       // the folder the sessions run in (made and removed by the command)
    std::string rsys;          // the game's data folder, linked into the scratch folder
    std::string rsys_listing;  // its files as they were at the start
    std::string shots;         // where a failure's screenshot goes ("" none)
    std::string trace_shots;   // a screenshot before each event goes there ("" none)
    bool trace = false;        // every event on standard error
    bool keep = false;         // keep the scratch folder
    std::vector<std::string> skip;  // known faults whose checks are left out
    // A fault the tester plants itself after event 20, to show that the checks find it:
    // "illegal-move", "stray-file", "lost-closing" or "fatal" ("" none).
    std::string plant;

    bool skipped(const char* fault) const;
};

// The game a session leaves for the next one: the window was closed or the player quit.
struct KeptGame {
    bool valid = false;     // a session got past its start-up and ended in order
    bool had_game = false;  // a game was in progress
    bool by_quit = false;   // ended by the quit question (else by closing the window)
    long event = 0;         // the event that ended it
    int16_t board_size = 0;
    int16_t moves_played = 0;
    int16_t side = 0;
    int16_t game_over = 0;
    Move moves[kHistorySize] = {};
    int16_t board[kMaxBoard][kMaxBoard] = {};
};

// A file name typed into a folder where long names do not fit the file dialog.
struct LongName {
    char path[256];
};

// Memory shared by the command and its session processes: counts over the whole run, the game
// a session left behind, and the first failure.
struct Shared {
    long events = 0;      // events given so far (numbered from 1)
    long sessions = 0;    // program starts
    long games = 0;       // new games set up
    long finished = 0;    // games seen to end
    long half_moves = 0;  // half-moves seen played
    long saves = 0;       // saves checked by saving and loading
    long checks = 0;      // checks of the game after an event that changed it
    long closes = 0;      // sessions ended by closing the window
    long quits = 0;       // sessions ended by the quit question
    long skipped_checks = 0;
    bool budget_done = false;  // the last event has been given and checked
    bool planted = false;      // the fault of --plant is in
    bool failed = false;
    long fail_event = 0;
    char failure[4096] = {};
    KeptGame kept;
    int long_names = 0;
    LongName long_name[512] = {};  // each once
    static constexpr int kRecent = 12;
    char recent[kRecent][160] = {};  // the last events, for the failure report
    long recent_count = 0;
};

// Runs one session of the program in this (child) process and never returns: the process ends
// through the program's own shut-down, a failed check (status 1) or the end of the events.
[[noreturn]] void Run_session(const Options& options, Shared* shared, long session);

// Records a failure at the current event (the first one counts).
void Fail(Shared* shared, const std::string& what);

// What the scratch folder may hold: the save folders, rsys/ as it was, the long names typed.
TreeRules Tree_rules(const Options& options, const Shared& shared);

}  // namespace rw::monkey
