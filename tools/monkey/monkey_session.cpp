// One session of the random-input tester: the program started on the headless backend in this
// process, given one event each time it asks for input with nothing left to read, and checked
// whenever it rests between events.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>

#include "ai/ai_state.h"
#include "control/close_request.h"
#include "control/program.h"
#include "control/shutdown.h"
#include "core/fatal.h"
#include "files/coded_file.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/set_aside.h"
#include "monkey.h"
#include "monkey_checks.h"
#include "monkey_input.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/menu_screens.h"

namespace rw::monkey {

bool Options::skipped(const char* fault) const {
    for (const std::string& s : skip) {
        if (s == fault) {
            return true;
        }
    }
    return false;
}

void Fail(Shared* shared, const std::string& what) {
    if (shared->failed) {
        return;
    }
    shared->failed = true;
    shared->fail_event = shared->events;
    std::snprintf(shared->failure, sizeof shared->failure, "%s", what.c_str());
}

namespace {

namespace hl = headless;
namespace fs = std::filesystem;

// The tester's own save for the save-and-load check: not a DOS 8.3 name, so the file dialog
// never makes it.
constexpr const char* kCheckSave = "data/monkey-check.rwg";

// Whether the text stands at (x, y) in the colour (each character an 8 x 8 cell of the font).
bool text_at(int x, int y, const char* text, int colour) {
    for (int k = 0; text[k] != '\0'; ++k) {
        const uint8_t* glyph = font_glyph(static_cast<unsigned char>(text[k]));
        for (int row = 0; row < 8; ++row) {
            uint8_t bits = 0;
            for (int col = 0; col < 8; ++col) {
                const int px = x + 8 * k + col;
                const int py = y + row;
                if (screen.pixels[static_cast<size_t>(py) * kScreenWidth + px] == colour) {
                    bits |= static_cast<uint8_t>(0x80 >> col);
                }
            }
            if (bits != glyph[row]) {
                return false;
            }
        }
    }
    return true;
}

// Whether the text stands anywhere on the screen in the colour.
bool text_anywhere(const char* text, int colour) {
    const int length = static_cast<int>(std::strlen(text));
    // The first lit pixel of the first character: most places are ruled out by it alone.
    const uint8_t* glyph = font_glyph(static_cast<unsigned char>(text[0]));
    int lit_row = 0, lit_col = 0;
    for (int row = 0; row < 8; ++row) {
        if (glyph[row] != 0) {
            lit_row = row;
            while ((glyph[row] & (0x80 >> lit_col)) == 0) {
                ++lit_col;
            }
            break;
        }
    }
    for (int y = 0; y + 8 <= kScreenHeight; ++y) {
        const uint8_t* line = &screen.pixels[static_cast<size_t>(y + lit_row) * kScreenWidth];
        for (int x = 0; x + 8 * length <= kScreenWidth; ++x) {
            if (line[x + lit_col] == colour && text_at(x, y, text, colour)) {
                return true;
            }
        }
    }
    return false;
}

// The box or dialog in front, by its caption (boxed captions are written in colour 14).
Dialog find_dialog() {
    constexpr int kCaption = 14;
    if (text_anywhere("ERROR", kCaption) || text_anywhere("MESSAGE", kCaption)) {
        return Dialog::Message;
    }
    if (text_anywhere("QUERY", kCaption)) {
        return text_anywhere("Do you really want to quit?", kCaption) ? Dialog::Quit
                                                                      : Dialog::Question;
    }
    if (text_anywhere("FILE NAME", kCaption)) {
        return Dialog::FileName;
    }
    if (text_anywhere("INPUT MOVE", kCaption)) {
        return Dialog::Move;
    }
    if (text_anywhere(" PIECES", kCaption)) {
        return text_anywhere("Asgard player:", kCaption) ? Dialog::AsgardName : Dialog::PlayerName;
    }
    if (text_anywhere("HELP", kCaption)) {
        return Dialog::Help;
    }
    return Dialog::None;
}

// The program has taken every key typed and seen every click. (A character it pushed back into
// its stream for another reader may stay there while a screen reads the keyboard alone.)
bool input_taken() {
    return input.key_count == 0 && input.pending_scan < 0 && input.buttons_latched == 0;
}

int16_t colour_of(int16_t player) {
    return player == 1 ? 1 : -1;
}

class Session {
  public:
    Session(const Options& options, Shared* shared, long session)
        : options_(options),
          shared_(shared),
          maker_(options.seed * 2654435761u + static_cast<uint32_t>(session) * 40503u,
                 Places_for(options.scratch)) {}

    void feed(bool searching);
    void at_exit();
    [[noreturn]] void fatal(const char* text, int16_t box_x, int16_t box_y, int16_t use_box);

  private:
    void at_rest();
    Screen guess_screen() const;
    GameView game_view() const;
    bool computer_thinking() const;
    void check_game();
    void check_resumed_game();
    void check_known(const char* fault, const std::string& what);
    void give(const Event& event);
    void plant_fault();
    bool feed_pending(bool searching);
    uint64_t fingerprint() const;
    void keep_game(KeptGame* kept) const;
    [[noreturn]] void fail(const std::string& what);

    const Options& options_;
    Shared* shared_;
    EventMaker maker_;
    bool busy_ = false;        // a check of the tester is running
    bool started_ = false;     // past start-up: the options menu or the game screen was seen
    bool rested_ = false;      // the last look found the program at rest
    bool set_aside_ = false;   // the settings menu or the tutorial had the game set aside
    long search_checks_ = -1;  // input checks of the search under way (-1: none)
    long patience_ = 0;        // checks it is given before the next event
    long after_budget_ = 0;    // looks since the last event was given
    long after_failure_ = 0;   // looks since a fatal error was reported
    long events_since_save_ = 0;
    long save_due_ = 20;       // events between two save-and-load checks (10 ... 50)
    bool files_due_ = true;    // an event came since the files were last checked
    uint64_t last_print_ = 0;  // the game's fingerprint at the last check
    int16_t last_moves_ = 0;   // and what it was then, for the counts
    int16_t last_over_ = 0;
    int16_t last_no_game_ = 1;
    bool record_tainted_ = false;  // a known record fault was passed over in this game
    bool rules_broken_ = false;    // the game broke the rules at the last check (passed over)
    std::vector<Move> legal_;
    std::deque<hl::Step> pending_;  // the steps of the event being given, one at a time
    long blocked_ = 0;              // looks for input while the last key was not taken
    uint64_t wait_end_ = 0;         // the end of a wait of the person (0 none)
    bool mouse_only_ = false;       // keys are not being read: the mouse alone until they are
    KeptGame last_game_;  // the game at the last rest outside the settings menu and tutorial
};

Session* current = nullptr;

Screen Session::guess_screen() const {
    if (menu_screens.game_menu) {
        return Screen::Game;
    }
    if (menu_screens.tut_menu) {
        return Screen::Tutorial;
    }
    if (!set_aside.name.empty() || board_view.boardgraphic) {
        return Screen::Settings;
    }
    if (text_at(160, 257, "OPTIONS MENU", 13)) {
        return Screen::Options;
    }
    return started_ ? Screen::Other : Screen::StartUp;
}

bool Session::computer_thinking() const {
    // Inside the search game.player stays the side to move at the root.
    const Params& p = game.params;
    return p.game_type == 0 || (p.game_type == 1 && colour_of(game.player) != p.midgard_colour);
}

GameView Session::game_view() const {
    GameView view;
    const Params& p = game.params;
    view.board_size = p.board_size;
    view.player_to_move =
        p.game_type == 2 || (p.game_type == 1 && colour_of(game.player) == p.midgard_colour);
    view.over = game.game_over != 0;
    view.legal = legal_;
    return view;
}

uint64_t Session::fingerprint() const {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h = (h ^ bytes[i]) * 1099511628211ull;
        }
    };
    mix(&control.no_game, sizeof control.no_game);
    mix(&game.moves_played, sizeof game.moves_played);
    mix(game.history, sizeof game.history[0] * static_cast<size_t>(game.moves_played));
    mix(game.board, sizeof game.board);
    mix(&game.side, sizeof game.side);
    mix(&game.game_over, sizeof game.game_over);
    mix(&control.captured_white, sizeof control.captured_white);
    mix(&control.captured_black, sizeof control.captured_black);
    mix(&control.list_line, sizeof control.list_line);
    mix(control.move_list_lines, sizeof control.move_list_lines);
    std::error_code error;
    const uintmax_t record_size = fs::file_size(kRecordPath, error);
    mix(&record_size, sizeof record_size);
    return h;
}

void Session::keep_game(KeptGame* kept) const {
    kept->had_game = control.no_game == 0;
    kept->board_size = game.params.board_size;
    kept->moves_played = game.moves_played;
    kept->side = game.side;
    kept->game_over = game.game_over;
    for (int i = 0; i < game.moves_played && i < kHistorySize; ++i) {
        kept->moves[i] = game.history[i].move;
    }
    std::memcpy(kept->board, game.board, sizeof kept->board);
}

void Session::fail(const std::string& what) {
    Fail(shared_, what);
    if (!options_.shots.empty()) {
        std::error_code error;
        fs::create_directories(options_.shots, error);
        hl::screenshot(options_.shots + "/monkey-" + std::to_string(options_.seed) + "-" +
                       std::to_string(shared_->fail_event) + ".png");
    }
    std::fflush(nullptr);
    std::_Exit(1);
}

void Session::check_known(const char* fault, const std::string& what) {
    if (options_.skipped(fault)) {
        ++shared_->skipped_checks;
        std::fprintf(stderr, "monkey: passed over at event %ld of seed %u (%s): %s\n",
                     shared_->events, options_.seed, fault, what.c_str());
        return;
    }
    fail(what);
}

void Session::check_game() {
    ++shared_->checks;
    const std::string rules = Check_game_by_the_rules();
    // A game that breaks the rules (passed over) cannot be saved and loaded as it is.
    rules_broken_ = !rules.empty();
    if (!rules.empty()) {
        check_known(rules.find("the game is over but") == 0 ? "false-draw" : "illegal-move",
                    "the game breaks the rules: " + rules);
    }
    if (!record_tainted_) {
        // A finished game's closing line follows the box that says how it ended; the record's
        // size is in the fingerprint, so the record is checked again once it is written.
        const std::string record =
            Check_record_and_move_list(game.game_over == 1 && find_dialog() == Dialog::Message);
        if (!record.empty()) {
            // Once passed over, this game's record is left alone until a new game.
            record_tainted_ = options_.skipped("record-lines");
            check_known("record-lines",
                        "the record or the move list differs from the game: " + record);
        }
    }
}

void Session::check_resumed_game() {
    const KeptGame& k = shared_->kept;
    if (!k.valid || !k.had_game) {
        return;
    }
    const char* how = k.by_quit ? "the player quit" : "the window was closed";
    const std::string when = " (kept at event " + std::to_string(k.event) + ", when " + how + ")";
    const char* fault = k.by_quit ? "quit-keeps-game" : "";
    if (control.no_game == 1) {
        check_known(fault,
                    "the game in progress when the program ended is not there at the "
                    "next start" +
                        when);
        return;
    }
    bool same = game.params.board_size == k.board_size && game.moves_played == k.moves_played &&
                game.side == k.side && game.game_over == k.game_over &&
                std::memcmp(game.board, k.board, sizeof k.board) == 0;
    for (int i = 0; same && i < k.moves_played; ++i) {
        same = game.history[i].move == k.moves[i];
    }
    if (!same) {
        check_known(fault,
                    "the game taken up at the start differs from the one in progress when "
                    "the program ended" +
                        when);
    }
}

void Session::at_rest() {
    rested_ = input_taken() && input.buttons_down == 0 && !Game_step_under_way() && game.ply == 0;
    if (!rested_) {
        return;
    }
    const Screen screen = guess_screen();
    if (!started_ && (screen == Screen::Options || screen == Screen::Game)) {
        started_ = true;
        check_resumed_game();
    }
    set_aside_ = !set_aside.name.empty();
    if (set_aside_) {
        return;
    }
    plant_fault();
    const uint64_t print = fingerprint();
    if (print != last_print_) {
        last_print_ = print;
        if (control.no_game == 0) {
            const bool new_game = game.moves_played == 0 &&
                                  (last_no_game_ == 1 || last_moves_ > 1 || last_over_ != 0);
            if (new_game) {
                ++shared_->games;
                record_tainted_ = false;
            } else if (game.moves_played > last_moves_) {
                shared_->half_moves += game.moves_played - last_moves_;
            }
            if (game.game_over != 0 && last_over_ == 0) {
                ++shared_->finished;
            }
            check_game();
            legal_ = Legal_moves();
        }
        last_moves_ = game.moves_played;
        last_over_ = game.game_over;
        last_no_game_ = control.no_game;
        keep_game(&last_game_);
    }
    if (control.no_game == 0 && events_since_save_ >= save_due_ && !rules_broken_) {
        events_since_save_ = 0;
        save_due_ = maker_.rng()() % 41 + 10;  // 10 ... 50 events
        ++shared_->saves;
        const bool answer = input.answer_escape;
        set_answer_escape(true);  // a box of the save answers itself
        const std::string saved = Check_save_and_load(kCheckSave, !record_tainted_);
        set_answer_escape(answer);
        if (!saved.empty()) {
            // Only the printed moves are the known fault of the record section.
            const bool record = saved.find("move lines") != std::string::npos;
            check_known(record ? "record-lines" : "", "save and load: " + saved);
            record_tainted_ = record && options_.skipped("record-lines");
        }
    }
    if (files_due_) {
        files_due_ = false;
        const std::string files = Check_files(Tree_rules(options_, *shared_), false);
        if (!files.empty()) {
            check_known(files.find("typed name") != std::string::npos ? "cut-names" : "", files);
        }
    }
}

// The planted fault (--plant), once, at a rest after event 20.
void Session::plant_fault() {
    if (options_.plant.empty() || shared_->planted || shared_->events < 20) {
        return;
    }
    if (options_.plant == "illegal-move") {
        Move m{};
        if (control.no_game == 1 || game.game_over != 0 || !Blocked_move(&m)) {
            return;
        }
        std::fprintf(stderr, "monkey: planting the half-move %s after event %ld\n",
                     Move_text(m).c_str(), shared_->events);
        Play_unchecked(m);
    } else if (options_.plant == "stray-file") {
        std::FILE* f = std::fopen("stray.txt", "w");
        if (f != nullptr) {
            std::fclose(f);
        }
    } else if (options_.plant == "lost-closing") {
        // Once a game is over, its working record loses the closing line that says how.
        if (control.no_game == 1 || game.game_over == 0 || !Drop_closing_line()) {
            return;
        }
        std::fprintf(stderr, "monkey: planting a record without its closing line after event %ld\n",
                     shared_->events);
    } else if (options_.plant == "fatal") {
        shared_->planted = true;
        Fatal_exit("A fault planted by the tester.", -1, -1, 1);
    }
    shared_->planted = true;
}

void Session::give(const Event& event) {
    ++shared_->events;
    ++events_since_save_;
    const long n = shared_->events;
    std::snprintf(shared_->recent[shared_->recent_count % Shared::kRecent],
                  sizeof shared_->recent[0], "%ld %s", n, event.what.c_str());
    ++shared_->recent_count;
    if (options_.trace) {
        std::fprintf(stderr, "monkey: %ld %s\n", n, event.what.c_str());
    }
    if (!event.long_name.empty() &&
        shared_->long_names < static_cast<int>(std::size(shared_->long_name))) {
        std::string typed = event.long_name;
        const std::string prefix = options_.scratch + "/";
        if (typed.compare(0, prefix.size(), prefix) == 0) {
            typed = typed.substr(prefix.size());
        }
        bool known = false;
        for (int i = 0; i < shared_->long_names; ++i) {
            known = known || typed == shared_->long_name[i].path;
        }
        if (!known) {
            std::snprintf(shared_->long_name[shared_->long_names].path,
                          sizeof shared_->long_name[0].path, "%s", typed.c_str());
            ++shared_->long_names;
        }
    }
    files_due_ = true;
    if (!options_.trace_shots.empty()) {
        // The screen as the event meets it.
        char name[32];
        std::snprintf(name, sizeof name, "/%06ld.png", n);
        hl::screenshot(options_.trace_shots + name, true);
    }
    pending_.assign(event.steps.begin(), event.steps.end());
    feed_pending(false);
}

// Gives the next step of the event. A person types a key once the program has taken the last
// one from the keyboard; a character the program pushed back into its stream does not stop
// the keyboard (the script's own pacing would wait for it too), so keys go straight into the
// key buffer here.
bool Session::feed_pending(bool searching) {
    if (pending_.empty()) {
        return false;
    }
    const hl::Step step = pending_.front();
    if (step.kind == hl::Step::KeyPress) {
        if (input.key_count > 0 || input.pending_scan >= 0) {
            // A screen that reads no keys: the person gives up typing and uses the mouse.
            if (++blocked_ > 20000) {
                pending_.clear();
                blocked_ = 0;
                mouse_only_ = true;
            }
            return true;
        }
        blocked_ = 0;
        pending_.pop_front();
        push_key(static_cast<uint16_t>(step.a));
        return true;
    }
    if (step.kind == hl::Step::Wait) {
        // The person waits while the program waits for input; once the computer thinks, how
        // long it may think is decided apart (search_patience).
        const uint64_t now = backend().now_us();
        if (wait_end_ == 0) {
            wait_end_ = now + static_cast<uint64_t>(step.a) * 1000;
        }
        if (!searching && now < wait_end_) {
            return true;
        }
        wait_end_ = 0;
        pending_.pop_front();
        return feed_pending(searching);
    }
    pending_.pop_front();
    hl::script(step);
    return true;
}

void Session::feed(bool searching) {
    if (busy_) {
        return;  // a box raised by the tester's own check answers itself
    }
    busy_ = true;
    // The program installs its fatal-error report at start-up; the tester's goes round it.
    set_fatal_reporter([](const char* text, int16_t x, int16_t y, int16_t use_box) {
        current->fatal(text, x, y, use_box);
    });
    if (shared_->failed) {
        // After a fatal error: the report is read and the program ends as it will.
        if (++after_failure_ > 1000) {
            std::_Exit(1);
        }
        if (input.key_count == 0 && input.pushed_back < 0) {
            hl::script(hl::key(Key::Enter));
        }
        busy_ = false;
        return;
    }
    if (feed_pending(searching)) {
        busy_ = false;
        return;
    }
    if (!searching) {
        search_checks_ = -1;
        at_rest();
    }
    if (shared_->events >= options_.events) {
        // Every event given: the end once the program rests and the last checks have run. A
        // search is paused by the pointer over the game menu, which changes nothing.
        if ((rested_ && !searching) || ++after_budget_ > 50000) {
            shared_->budget_done = true;
            std::fflush(nullptr);
            std::_Exit(0);
        }
        if (searching && pending_.empty()) {
            pending_.push_back(hl::move(500, 100));
        }
        busy_ = false;
        return;
    }
    if (searching) {
        if (search_checks_ < 0) {
            search_checks_ = 0;
            patience_ = maker_.search_patience(computer_thinking());
        }
        if (search_checks_++ < patience_) {
            busy_ = false;
            return;
        }
        search_checks_ = 0;
        patience_ = maker_.search_patience(computer_thinking());
    }
    // The next event once the program has taken the last one (a screen that reads no keys for
    // a long while gets the mouse alone).
    if (!input_taken()) {
        if (++blocked_ <= 20000) {
            busy_ = false;
            return;
        }
        mouse_only_ = true;
    }
    blocked_ = 0;
    const bool mouse_only = mouse_only_ && input.key_count > 0;
    mouse_only_ = mouse_only;
    give(maker_.next(guess_screen(), searching ? Dialog::None : find_dialog(), game_view(),
                     searching, searching && computer_thinking(), mouse_only));
    busy_ = false;
}

void Session::at_exit() {
    // A failure or the end of the events is no orderly end; before the options menu was seen the
    // game kept by the session before is still waiting.
    if (shared_->failed || shared_->budget_done || !started_) {
        return;
    }
    KeptGame& kept = shared_->kept;
    if (set_aside_) {
        kept = last_game_;  // the game set aside is the one kept
    } else {
        keep_game(&kept);
    }
    kept.valid = true;
    // A close request leaves its mark; a quit from the menus does not.
    kept.by_quit = !quit_requested();
    kept.event = shared_->events;
    ++(kept.by_quit ? shared_->quits : shared_->closes);
}

void Session::fatal(const char* text, int16_t box_x, int16_t box_y, int16_t use_box) {
    Fail(shared_,
         std::string("the program ended through a fatal error: ") + (text != nullptr ? text : ""));
    if (!options_.shots.empty()) {
        std::error_code error;
        fs::create_directories(options_.shots, error);
        hl::screenshot(options_.shots + "/monkey-" + std::to_string(options_.seed) + "-" +
                       std::to_string(shared_->fail_event) + ".png");
    }
    // The program's own report and rescue save, then its shut-down; the report waits for a key.
    busy_ = false;
    Report_fatal_error(text, box_x, box_y, use_box);
}

}  // namespace

TreeRules Tree_rules(const Options& options, const Shared& shared) {
    const Places p = Places_for(options.scratch);
    const auto relative = [&options](const std::string& path) {
        return path.substr(options.scratch.size() + 1);
    };
    TreeRules rules;
    rules.save_folders = {"data",
                          "data/" + p.data_long,
                          relative(p.saves),
                          relative(p.saves) + "/deep",
                          relative(p.deep_fits),
                          relative(p.deep_long),
                          relative(p.locked)};
    rules.rsys_listing = options.rsys_listing;
    for (int i = 0; i < shared.long_names; ++i) {
        rules.long_names.push_back(shared.long_name[i].path);
    }
    rules.cut_names = !options.skipped("cut-names");
    return rules;
}

void Run_session(const Options& options, Shared* shared, long session) {
    // Temporary names and the program's own random numbers as in every run of this seed.
    Restart_temp_names(options.seed * 7919u + static_cast<uint32_t>(session) * 104729u);
    hl::Config config;
    config.idle_limit_ms = 0;  // the tester gives input for ever
    config.start_time_of_day = 30000 + (options.seed * 131 + session * 977) % 40000;
    hl::start(config);
    current = new Session(options, shared, session);
    hl::set_feeder([](bool searching) { current->feed(searching); });
    std::atexit([] { current->at_exit(); });
    Run_program(nullptr);
}

}  // namespace rw::monkey
