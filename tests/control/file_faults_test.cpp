// File faults at every file operation: a save, a load, a close request, a settings visit, a
// tutorial visit, the record's writes and a print are each run again and again in a child
// process, the k-th of their file operations failing, for every k. Each time the program must
// go on, or end through its fatal path with a rescue file; the file the operation replaces is
// whole (the old one or the new one); the game on the board is the game before the operation
// (or the one a load brought); and what the player was told matches what happened. The test
// prints how many fault points it tried and what they came to; RUNEWARD_WALK_VERBOSE=1 prints
// each one with the operation that failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/profiles.h"
#include "child_process.h"
#include "control/close_request.h"
#include "control/game_loop.h"
#include "control/program.h"
#include "control/settings.h"
#include "control/shutdown.h"
#include "core/fatal.h"
#include "files/file_ops.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/game_screens.h"
#include "game/make_move.h"
#include "game/print_game.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "message_fixture.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "rules/perft.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/start_up.h"
#include "screens/tutorial.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
namespace hl = headless;

// What a child noted, one line each, written without the program's file layer (so the notes
// are neither counted nor made to fail).
constexpr const char* kNotes = "walk-notes.txt";

void note(const std::string& line) {
    std::ofstream(kNotes, std::ios::app) << line << "\n";
}

std::vector<std::string> read_notes() {
    std::vector<std::string> lines;
    std::ifstream in(kNotes);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The value noted after "label " ("" when there is none).
std::string noted(const std::vector<std::string>& notes, const std::string& label) {
    for (const std::string& line : notes) {
        if (line.rfind(label + " ", 0) == 0) {
            return line.substr(label.size() + 1);
        }
    }
    return "";
}

bool has_note(const std::vector<std::string>& notes, const std::string& label) {
    return std::any_of(notes.begin(), notes.end(), [&](const std::string& line) {
        return line == label || line.rfind(label + " ", 0) == 0;
    });
}

// The game as the player knows it: the players, the board size, every half-move, the board,
// the side to move and whether it is over.
std::string key_of(int16_t no_game, const Params& p, const char* black, const char* white,
                   int16_t moves, const HistoryEntry* history, const int16_t (*board)[kMaxBoard],
                   int16_t side, int16_t over) {
    if (no_game == 1) {
        return "no game";
    }
    std::string key = std::to_string(p.board_size) + " " + std::to_string(p.game_type) + " " +
                      std::to_string(p.midgard_colour) + " " + black + "/" + white + " " +
                      std::to_string(moves) + ":";
    char text[kMoveTextSize];
    for (int i = 0; i < moves; ++i) {
        key += std::string(" ") + Format_move(history[i].move, text);
    }
    key += " |";
    for (int row = 0; row < p.board_size; ++row) {
        for (int col = 0; col < p.board_size; ++col) {
            key += "B.WK"[board[row][col] + 1];
        }
    }
    return key + " side " + std::to_string(side) + " over " + std::to_string(over);
}

std::string game_key() {
    return key_of(control.no_game, game.params, players.black_name, players.white_name,
                  game.moves_played, game.history, game.board, game.side, game.game_over);
}

// The game a saved file holds, with its record section; "unreadable: why" when it is refused.
std::string file_key(const std::string& path) {
    std::string reason;
    const auto s = Read_saved_game_file(path, &reason);
    if (s == nullptr) {
        return "unreadable: " + reason;
    }
    std::string key = key_of(s->no_game, s->params, s->black_name, s->white_name, s->moves_played,
                             s->history, s->board, s->side, s->game_over);
    for (int i = 0; i < s->moves_played + 5; ++i) {
        key += "\n" + s->record_lines[i];
    }
    return key;
}

// The fatal path of the walk: the rescue save of the game's reporter, noted, then the orderly
// shut-down.
void walk_fatal_reporter(const char* text, int16_t, int16_t, int16_t) {
    std::string name;
    if (!Rescue_save(&name)) {
        name.clear();
    }
    note(std::string("fatal ") + text);
    note("rescue " + name);
    Request_shut_down();
}

// The screens' own error boxes a path can show, where they stand.
struct ScreenMessage {
    std::vector<int> xs;  // where its first line can start
    int y;
    const char* text;
};
const ScreenMessage kScreenMessages[] = {
    {{320 - 4 * 36}, 164 + 56, "Can't run `Change Settings'. Problem"},
    // At (10, 245), as wide as its second line, which names the temporary file if one was made.
    {{10 + (8 * 39 + 40) / 2 - 4 * 39, 10 + (8 * 42 + 40) / 2 - 4 * 39},
     245 + 56,
     "Can't run tutorial. Problem saving game"},
    {{320 - 4 * 28}, 164 + 56, "The game could not be saved,"},
    {{320 - 4 * 33}, 164 + 56, "Can't reopen tmp saved game file:"},
};

// One path of the walk: what it does in the child, and what the parent checks afterwards.
struct Path {
    const char* name;
    std::function<void()> run;
    // Given the notes of a run that was not fatal and those of the run without a fault, the
    // reason it is wrong ("" when right).
    std::function<std::string(const std::vector<std::string>&, const std::vector<std::string>&)>
        check;
    // The games a rescue file may hold (the game before, or the one the operation completed).
    std::vector<std::string> rescue_keys;
};

class FileFaultWalk : public test::StandInTest {
  protected:
    void SetUp() override {
        test::StandInTest::SetUp();
        start_graphics();
        Install_game_services(nullptr);
        Init_game_control();
        set_message_boxes(&boxes_);
        // A game of 9 x 9 against the computer, some thirty half-moves in: saved (the previous
        // file), printed (the previous print), then four half-moves more.
        Default_players();
        game.params.board_size = 9;
        game.params.level[0] = game.params.level[1] = 2;
        Apply_settings();
        New_game();
        Seed_random(2024);
        play(30);
        int16_t status = kSaveFailed;
        Save_game(1, "data/previous.rwg", 0, 0, &status);
        ASSERT_EQ(status, kSaveDone);
        previous_key_ = file_key("data/previous.rwg");
        boxes_.file_names = {"data/printed.txt"};
        Print_game();
        play(4);
        free_game_screen();
        // The reference file: the game now, saved without faults.
        Save_game(1, "reference.rwg", 0, 0, &status);
        ASSERT_EQ(status, kSaveDone);
        now_key_ = file_key("reference.rwg");
        ASSERT_EQ(now_key_.substr(0, now_key_.find('\n')), game_key());
        Close_record();
        boxes_.messages.clear();
        fs::copy("data", "snapshot", fs::copy_options::recursive);
    }
    void TearDown() override {
        set_message_boxes(nullptr);
        Close_record();
        set_game_screens(nullptr);
        set_quit_handler(nullptr);
        set_fatal_reporter(nullptr);
        set_shut_down(nullptr);
        test::StandInTest::TearDown();
    }

    // Plays half-moves chosen by the program's random numbers, each legal.
    static void play(int count) {
        for (int i = 0; i < count && game.game_over == 0; ++i) {
            game.ply = 1;
            const int moves = Generate_all_moves();
            game.ply = 0;
            ASSERT_GT(moves, 0);
            Make_move(game.move_list[1][1 + Random_number() % moves], 0, 0);
        }
    }

    // data/ as it was before the path, and no notes of an earlier run.
    static void restore() {
        fs::remove_all("data");
        fs::copy("snapshot", "data", fs::copy_options::recursive);
        std::remove(kNotes);
    }

    // Runs the path in a child with the k-th of its file operations failing (0: none); the
    // child's exit status.
    int run_child(const Path& path, uint64_t k) {
        restore();
        return test::Run_in_child(
            [this, &path, k] {
                // The child's own record stream on the restored record.
                Open_record(0, 0);
                set_fatal_reporter(walk_fatal_reporter);
                Install_shut_down();
                test::ScreenWatch watch;
                // The operations are counted, and without a fault named for the messages, also
                // on the way out of a path that ends the program (a close request, the fatal
                // path).
                static uint64_t start = 0;
                static std::vector<std::string> trace;
                start = File_operations();
                trace.clear();
                file_ops_state.trace = k == 0 ? &trace : nullptr;
                const auto note_operations = [] {
                    file_ops_state.trace = nullptr;
                    note("ops " + std::to_string(File_operations() - start));
                    for (const std::string& operation : trace) {
                        note("operation " + operation.substr(operation.find(' ') + 1));
                    }
                };
                std::atexit(note_operations);
                Fail_file_operation(k);
                note("begin");
                path.run();
                Fail_file_operation(0);
                note_operations();
                note("game " + game_key());
                // The error boxes: what the player was told went wrong.
                for (const std::string& box : boxes_.messages) {
                    if (box.rfind("ERROR ", 0) == 0) {
                        note("box " + box);
                    }
                }
                for (const ScreenMessage& m : kScreenMessages) {
                    if (std::any_of(m.xs.begin(), m.xs.end(),
                                    [&](int x) { return watch.saw_text(x, m.y, m.text, 14); })) {
                        note(std::string("box ERROR ") + m.text);
                    }
                }
                note("end");
                return 0;
            },
            [] {});
    }

    // What the fault points of a path came to.
    struct Outcomes {
        int tried = 0;
        int fatal = 0;  // the fatal path, with its rescue file
        int said = 0;   // a failure the player was told of
        int done = 0;   // done all the same (a fault that lost nothing, such as a failed close of
                        // a file only read)
    };

    // Walks every fault point of the path.
    Outcomes walk(const Path& path) {
        Outcomes out;
        SCOPED_TRACE(path.name);
        // The path without a fault: it must work, and it gives the number of operations.
        EXPECT_EQ(run_child(path, 0), 0);
        const std::vector<std::string> clean = read_notes();
        EXPECT_FALSE(has_note(clean, "box")) << path.name << " reports a fault without one";
        EXPECT_FALSE(has_note(clean, "fatal"))
            << path.name << " ends without a fault: " << noted(clean, "fatal");
        EXPECT_EQ(path.check(clean, clean), "") << path.name << " without a fault";
        const int operations = std::stoi(noted(clean, "ops").empty() ? "0" : noted(clean, "ops"));
        std::vector<std::string> names;
        for (const std::string& line : clean) {
            if (line.rfind("operation ", 0) == 0) {
                names.push_back(line.substr(10));
            }
        }
        EXPECT_GT(operations, 0) << path.name;
        for (int k = 1; k <= operations; ++k) {
            const int status = run_child(path, static_cast<uint64_t>(k));
            const std::vector<std::string> notes = read_notes();
            const std::string where =
                std::string(path.name) + ", file operation " + std::to_string(k) + " of " +
                std::to_string(operations) + " (" +
                (k <= static_cast<int>(names.size()) ? names[k - 1] : "?") + ")";
            if (std::getenv("RUNEWARD_WALK_VERBOSE") != nullptr) {
                std::printf("%s: %s%s\n", where.c_str(), has_note(notes, "fatal") ? "fatal: " : "",
                            has_note(notes, "fatal") ? noted(notes, "fatal").c_str()
                            : reported(notes)        ? "said"
                                                     : noted(notes, "status").c_str());
            }
            ++out.tried;
            if (has_note(notes, "fatal")) {
                // The fatal path: a rescue file holding the game.
                ++out.fatal;
                EXPECT_EQ(status, 0) << where;
                const std::string rescue = noted(notes, "rescue");
                EXPECT_FALSE(rescue.empty())
                    << where << ": no rescue file after " << noted(notes, "fatal");
                if (!rescue.empty()) {
                    const std::string held = file_key(rescue);
                    EXPECT_TRUE(std::find(path.rescue_keys.begin(), path.rescue_keys.end(), held) !=
                                path.rescue_keys.end())
                        << where << ": the rescue file holds another game:\n"
                        << held;
                    fs::remove(rescue);
                }
                continue;
            }
            EXPECT_EQ(status, 0) << where;
            EXPECT_EQ(path.check(notes, clean), "") << where;
            ++(reported(notes) || noted(notes, "status") == std::to_string(kSaveFailed) ? out.said
                                                                                        : out.done);
        }
        return out;
    }

    // Everything in data/ but the files named and those whose deletion failed and was said.
    static std::vector<std::string> others_in_data(const std::set<std::string>& expected) {
        std::set<std::string> said;
        const std::string cannot = "box ERROR Can't delete temporary file:|data/";
        for (const std::string& line : read_notes()) {
            if (line.rfind(cannot, 0) == 0) {
                const std::string rest = line.substr(cannot.size());
                said.insert(rest.substr(0, rest.find('|')));
            }
        }
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator("data")) {
            const std::string name = entry.path().filename().string();
            if (expected.count(name) == 0 && said.count(name) == 0) {
                others.push_back(name);
            }
        }
        return others;
    }

    static std::string unchanged(const std::string& name) {
        return test::Read_file("data/" + name) == test::Read_file("snapshot/" + name)
                   ? ""
                   : "data/" + name + " changed. ";
    }

    static bool reported(const std::vector<std::string>& notes) { return has_note(notes, "box"); }

    // After a visit of the settings menu or the tutorial: the game back as it was; or, where it
    // could not be set aside, the visit refused with its message and the game untouched; or,
    // where it could not be brought back, its file kept, named, and holding the game.
    static std::string visit_check(const std::vector<std::string>& notes, const std::string& before,
                                   const std::string& now) {
        const std::string kept_line = "It is kept in the file ";
        std::string kept;
        for (const std::string& line : notes) {
            const size_t at = line.find(kept_line);
            if (line.rfind("box ", 0) == 0 && at != std::string::npos) {
                kept = line.substr(at + kept_line.size());
                kept = kept.substr(0, kept.find('|'));
            }
        }
        std::set<std::string> expected = {"previous.rwg", "printed.txt", "runeward.txt"};
        std::string wrong;
        if (!kept.empty()) {
            if (file_key(kept) != now) {
                wrong += "the kept file " + kept + " does not hold the game. ";
            }
            if (noted(notes, "game") != "no game") {
                wrong += "a game is on the board that is not the game. ";
            }
            expected.insert(fs::path(kept).filename().string());
        } else if (noted(notes, "game") != before) {
            wrong += "the game changed. ";
        }
        wrong += unchanged("previous.rwg");
        const std::vector<std::string> others = others_in_data(expected);
        if (!others.empty()) {
            wrong += "left in data/: " + others[0];
        }
        return wrong;
    }

    test::RecordingBoxes boxes_;
    std::string previous_key_;
    std::string now_key_;
};

TEST_F(FileFaultWalk, EveryFileOperationOfTheGameFailsInTurn) {
    const std::string before = now_key_.substr(0, now_key_.find('\n'));
    const std::string loaded = previous_key_.substr(0, previous_key_.find('\n'));
    const std::string previous = previous_key_;
    const std::string now = now_key_;
    const std::set<std::string> usual = {"previous.rwg", "printed.txt", "runeward.txt"};
    std::vector<Path> paths;

    // A save over the previous file, through the file dialog.
    paths.push_back({"save",
                     [this] {
                         boxes_.file_names = {"data/previous.rwg"};
                         int16_t status = kSaveFailed;
                         Save_game(0, nullptr, 0, 0, &status);
                         note("status " + std::to_string(status));
                     },
                     [=](const std::vector<std::string>& notes, const std::vector<std::string>&) {
                         std::string wrong;
                         const bool done = noted(notes, "status") == std::to_string(kSaveDone);
                         const std::string held = file_key("data/previous.rwg");
                         if (held != (done ? now : previous)) {
                             wrong += std::string(done ? "saved, but the file is not the game. "
                                                       : "not saved, but the old file changed. ");
                         }
                         if (!done) {
                             wrong += unchanged("previous.rwg");
                         }
                         if (noted(notes, "game") != before) {
                             wrong += "the game changed. ";
                         }
                         wrong += unchanged("runeward.txt");
                         if (!others_in_data(usual).empty()) {
                             wrong += "left in data/: " + others_in_data(usual)[0];
                         }
                         return wrong;
                     },
                     {now}});

    // A load of the previous file, through the file dialog over the game in progress.
    paths.push_back({"load",
                     [this] {
                         boxes_.file_names = {"data/previous.rwg"};
                         boxes_.yes_no_answers = {kResultYes};
                         note("loaded " + std::to_string(Load_game(0, nullptr, 0)));
                     },
                     [=](const std::vector<std::string>& notes, const std::vector<std::string>&) {
                         std::string wrong;
                         const bool done = noted(notes, "loaded") == "1";
                         if (noted(notes, "game") != (done ? loaded : before)) {
                             wrong += done ? "loaded, but the board is another game. "
                                           : "not loaded, but the game changed. ";
                         }
                         if (!done && !reported(notes)) {
                             wrong += "not loaded and nothing said. ";
                         }
                         if (!done) {
                             wrong += unchanged("runeward.txt");
                         }
                         wrong += unchanged("previous.rwg");
                         if (!others_in_data(usual).empty()) {
                             wrong += "left in data/: " + others_in_data(usual)[0];
                         }
                         return wrong;
                     },
                     {now, previous}});

    // The window's close request: the game kept for the next start, or the window stays open.
    paths.push_back({"close request",
                     [] {
                         Install_close_request();
                         hl::script({hl::idle(), hl::key(Key::Enter)});
                         note("closing");
                         request_quit();
                         note("stayed");
                     },
                     [=](const std::vector<std::string>& notes, const std::vector<std::string>&) {
                         std::string wrong;
                         const bool closed = !has_note(notes, "stayed");
                         const bool kept = fs::exists(kClosedGamePath);
                         if (closed) {
                             if (!kept || file_key(kClosedGamePath) != now) {
                                 wrong += "closed without keeping the game. ";
                             }
                             return wrong;
                         }
                         if (kept) {
                             wrong += "the window stays open, but a game was kept. ";
                         }
                         if (!reported(notes)) {
                             wrong += "the window stays open and nothing said. ";
                         }
                         if (noted(notes, "game") != before) {
                             wrong += "the game changed. ";
                         }
                         return wrong;
                     },
                     {now}});

    // A visit of the settings menu, left with Cancel.
    paths.push_back({"settings visit",
                     [] {
                         hl::script({hl::idle(), hl::key(Key::F5)});
                         for (int i = 0; i < 6; ++i) {
                             hl::script({hl::idle(), hl::key(Key::Enter)});
                         }
                         Change_settings();
                     },
                     [=](const std::vector<std::string>& notes, const std::vector<std::string>&) {
                         return visit_check(notes, before, now);
                     },
                     {now}});

    // A visit of the tutorial: the rules (a position), two pages on, a page with its move, one
    // back (the move taken back), and back to the options.
    paths.push_back(
        {"tutorial visit",
         [] {
             // Each key once the program waits for one: the menu, or the box that stands for it.
             for (Key k : {Key::F2, Key::F4, Key::F4, Key::F4, Key::F5, Key::F6}) {
                 hl::script({hl::idle(), hl::key(k)});
             }
             for (int i = 0; i < 6; ++i) {
                 hl::script({hl::idle(), hl::key(Key::Enter), hl::idle(), hl::key(Key::F6)});
             }
             run_tutorial();
         },
         [=](const std::vector<std::string>& notes, const std::vector<std::string>&) {
             return visit_check(notes, before, now);
         },
         {now}});

    // The record's writes: four half-moves more.
    paths.push_back(
        {"record writes",
         [] {
             Seed_random(77);
             play(4);
             std::fflush(nullptr);
             note("record " +
                  std::to_string(std::hash<std::string>{}(test::Read_file(kRecordPath))));
         },
         [](const std::vector<std::string>& notes, const std::vector<std::string>& clean) {
             // The same half-moves whatever failed; the record as without a fault,
             // or the failure said.
             std::string wrong;
             if (noted(notes, "game") != noted(clean, "game")) {
                 wrong += "the game is not the one played. ";
             }
             if (noted(notes, "record") != noted(clean, "record") && !reported(notes)) {
                 wrong += "the record lacks lines and nothing said. ";
             }
             return wrong;
         },
         {}});

    // A print over the previous print.
    paths.push_back({"print",
                     [this] {
                         boxes_.file_names = {"data/printed.txt"};
                         Print_game();
                     },
                     [=](const std::vector<std::string>& notes, const std::vector<std::string>&) {
                         std::string wrong;
                         const std::string printed = test::Read_file("data/printed.txt");
                         const bool said = reported(notes);
                         if (printed != (said ? test::Read_file("snapshot/printed.txt")
                                              : test::Read_file("snapshot/runeward.txt"))) {
                             wrong += said ? "not printed, but the old print changed. "
                                           : "printed, but the print is not the record. ";
                         }
                         if (noted(notes, "game") != before) {
                             wrong += "the game changed. ";
                         }
                         wrong += unchanged("runeward.txt");
                         if (!others_in_data(usual).empty()) {
                             wrong += "left in data/: " + others_in_data(usual)[0];
                         }
                         return wrong;
                     },
                     {now}});

    int tried = 0;
    for (const Path& path : paths) {
        const Outcomes out = walk(path);
        std::printf(
            "file faults: %s: %d fault points: %d fatal with a rescue file, %d said, %d "
            "done all the same\n",
            path.name, out.tried, out.fatal, out.said, out.done);
        tried += out.tried;
    }
    std::printf("file faults: %d fault points tried\n", tried);
    RecordProperty("fault_points", tried);
    EXPECT_GT(tried, 100);
}

}  // namespace
}  // namespace rw
