// Shut-down, the quit and new-game questions, and the rescue save of a fatal error.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ai/search.h"
#include "control/close_request.h"
#include "control/shutdown.h"
#include "core/fatal.h"
#include "core/play_mode.h"
#include "game/clear_game.h"
#include "game/game_screens.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "game_fixture.h"
#include "message_fixture.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "rules/game_rules.h"
#include "rules_fixture.h"
#include "screens/message_boxes.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// What the screens were asked to do, in order.
std::vector<std::string> calls;
std::vector<int16_t> quit_answers;

class RecordingScreens : public GameScreens {
  public:
    void free_game_screen() override { calls.push_back("free_game_screen"); }
    void close_graphics() override { calls.push_back("close_graphics"); }
    void show_closing_picture() override { calls.push_back("closing_picture"); }
    int16_t quitDialog() override {
        calls.push_back("quitDialog");
        const int16_t answer = quit_answers.front();
        quit_answers.erase(quit_answers.begin());
        return answer;
    }
    void show_about() override { calls.push_back("about"); }
    void restore_base_palette() override { calls.push_back("restore_base_palette"); }
    void fill_screen(int16_t colour) override {
        calls.push_back("fill_screen " + std::to_string(colour));
    }
    int16_t Resume_game() override {
        calls.push_back("Resume_game");
        return 1;
    }
    void show_fatal_report(const char* text, const char* saved_name, int16_t, int16_t,
                           int16_t) override {
        std::fprintf(stderr, "REPORT %s / %s\n", text, saved_name);
    }
};

RecordingScreens recording_screens;

class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        calls.clear();
        set_game_screens(&recording_screens);
        set_message_boxes(&boxes_);
    }
    void TearDown() override {
        Close_record();
        set_game_screens(nullptr);
        Set_game_rule_set(RuleSetId::kRuneward);
    }
    test::ScopedWorkDir dir_;
    test::RecordingBoxes boxes_;
};

TEST_F(ControlTest, ShutDownDeletesTheRecordAndEndsWithStatusZero) {
    test::New_test_game(7, 1);
    ASSERT_TRUE(fs::exists(kRecordPath));
    EXPECT_EXIT(Shut_down(), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(kRecordPath));
}

TEST_F(ControlTest, ShutDownWithoutARecordStillEndsCleanly) {
    EXPECT_EXIT(Shut_down(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ControlTest, RequestedShutDownGoesThroughShutDown) {
    test::New_test_game(5, 1);
    Install_shut_down();
    EXPECT_EXIT(Request_shut_down(), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(kRecordPath));
    set_shut_down(nullptr);
}

TEST_F(ControlTest, QuitAnsweredNoFromTheOptionsMenu) {
    quit_answers = {kResultNo};
    Quit_program(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"closing_picture", "quitDialog",
                                               "restore_base_palette", "fill_screen 7"}));
}

TEST_F(ControlTest, AboutThenNoFromTheGameScreenAsksAgainAndResumes) {
    control.pick_state = 1;
    control.entered_move = Move{1, 1, 1, 2};
    quit_answers = {kResultCancel, kResultNo};
    Quit_program(1);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"closing_picture", "quitDialog", "about", "closing_picture",
                                        "quitDialog", "restore_base_palette", "Resume_game"}));
    EXPECT_EQ(control.pick_state, 2);
    EXPECT_EQ(control.entered_move, null_move);
}

// Quitting keeps a game in progress as closing the window does, from either menu: the next
// start resumes it from data/closed-window.rwg; the working record goes.
class QuitTest : public ControlTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(QuitTest, YesKeepsTheGameForTheNextStart) {
    Seed_random(12);
    test::New_test_game(7, 1);
    for (int i = 0; i < 5; ++i) {
        test::Play_random_move();
    }
    static int16_t board[kMaxBoard][kMaxBoard];
    std::memcpy(board, game.board, sizeof board);
    quit_answers = {kResultYes};
    EXPECT_EXIT(Quit_program(GetParam()), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(kRecordPath));
    std::string reason;
    const auto kept = Read_saved_game_file(kClosedGamePath, &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->moves_played, 5);
    EXPECT_EQ(std::memcmp(kept->board, board, sizeof board), 0);
    EXPECT_EQ(boxes_.messages, std::vector<std::string>{});
}

// When the game cannot be kept, the player is told and the program stays where it was, with
// the game and its record.
TEST_P(QuitTest, YesWhenTheGameCannotBeKeptSaysSoAndStays) {
    test::New_test_game(7, 1);
    test::Play_random_move();
    fs::create_directories(kClosedGamePath);  // a folder where the file should go
    quit_answers = {kResultYes};
    Quit_program(GetParam());
    EXPECT_EQ(boxes_.messages,
              std::vector<std::string>{
                  "ERROR The game could not be saved,|so Runeward does not quit.|7|-1,-1"});
    EXPECT_EQ(calls.back(), GetParam() == 0 ? "fill_screen 7" : "Resume_game");
    EXPECT_EQ(control.no_game, 0);
    EXPECT_EQ(game.moves_played, 1);
    EXPECT_TRUE(fs::exists(kRecordPath));
}

INSTANTIATE_TEST_SUITE_P(Places, QuitTest, ::testing::Values(int16_t{0}, int16_t{1}),
                         [](const ::testing::TestParamInfo<int16_t>& info) {
                             return info.param == 0 ? "FromTheOptionsMenu" : "FromTheGameScreen";
                         });

// The game watcher runs at Game_changed, never inside a step that changes the game.
int watched = 0;
void count_watch() {
    ++watched;
}

TEST_F(ControlTest, GameWatcherRunsBetweenSteps) {
    watched = 0;
    Set_game_watcher(count_watch);
    Game_changed();
    EXPECT_EQ(watched, 1);
    {
        const Close_deferred hold;
        Game_changed();
        EXPECT_EQ(watched, 1);
    }
    Set_game_watcher(nullptr);
    Game_changed();
    EXPECT_EQ(watched, 1);
}

// The window's own watcher keeps the game for the next start after every change, so that a
// program ended from outside (killed, its window destroyed) loses at most the half-move under
// way; the game taken up at start-up stays in its file until a newer one replaces it.
TEST_F(ControlTest, TheKeptGameStaysUntilANewerOneReplacesIt) {
    Set_game_watcher(Keep_changed_game_quietly);
    Seed_random(5);
    test::New_test_game(7, 1);
    test::Play_random_move();
    ASSERT_TRUE(Keep_game_for_next_start("instead."));
    EXPECT_EQ(Take_up_closed_game(), 1);
    EXPECT_TRUE(fs::exists(kClosedGamePath));
    EXPECT_EQ(game.moves_played, 1);
    std::string reason;
    // Nothing changed: the watcher leaves the file as it is.
    const auto written = fs::last_write_time(kClosedGamePath);
    Game_changed();
    EXPECT_EQ(fs::last_write_time(kClosedGamePath), written);
    // A half-move: the file holds it at once; inside a step it waits for the step's end.
    test::Play_random_move();
    {
        const Close_deferred hold;
        Game_changed();
        ASSERT_NE(Read_saved_game_file(kClosedGamePath, &reason), nullptr) << reason;
        EXPECT_EQ(Read_saved_game_file(kClosedGamePath, &reason)->moves_played, 1);
    }
    Game_changed();
    const auto kept = Read_saved_game_file(kClosedGamePath, &reason);
    ASSERT_NE(kept, nullptr) << reason;
    EXPECT_EQ(kept->moves_played, 2);
    EXPECT_EQ(std::memcmp(kept->board, game.board, sizeof game.board), 0);
    // A watcher's failure says nothing (quitting says it).
    fs::remove(kClosedGamePath);
    fs::create_directories(kClosedGamePath);
    test::Play_random_move();
    Game_changed();
    EXPECT_EQ(boxes_.messages, std::vector<std::string>{});
    fs::remove(kClosedGamePath);
}

// A game of another rule set is kept for the next start with its rule set, and taken up into it
// over a game of our own rules. A new game of another rule set with the same board and start
// (Fetlar's and Copenhagen's are alike) is a change that is kept too.
TEST_F(ControlTest, AKeptGameOfAnotherRuleSetIsTakenUpWithIt) {
    ScopedPlayMode mode(false);
    Set_game_watcher(Keep_changed_game_quietly);
    std::string reason;
    const auto kept_rules = [&reason] {
        const auto kept = Read_saved_game_file(kClosedGamePath, &reason);
        return kept != nullptr ? Rule_set_name(kept->rule_set) : reason.c_str();
    };
    test::New_test_game(0, 1, -1, RuleSetId::kFetlar);
    Game_changed();
    EXPECT_STREQ(kept_rules(), "Fetlar");
    test::New_test_game(0, 1, -1, RuleSetId::kCopenhagen);
    Game_changed();
    EXPECT_STREQ(kept_rules(), "Copenhagen");
    for (const char* m : {"d11-d10", "e5-e2", "d10-d11"}) {
        test::Play_move(test::Parse(m));
    }
    Game_changed();
    static int16_t board[kMaxBoard][kMaxBoard];
    std::memcpy(board, game.board, sizeof board);
    const std::vector<Move> legal = Game_legal_moves();
    Set_game_watcher(nullptr);
    test::New_test_game(7, 1);
    ASSERT_EQ(Take_up_closed_game(), 1);
    EXPECT_EQ(Game_board_rule_set(), RuleSetId::kCopenhagen);
    EXPECT_EQ(Game_rule_set(), RuleSetId::kCopenhagen);
    EXPECT_EQ(game.moves_played, 3);
    EXPECT_EQ(game.side, kWhite);
    EXPECT_EQ(std::memcmp(game.board, board, sizeof board), 0);
    EXPECT_EQ(Game_legal_moves(), legal);
    EXPECT_EQ(boxes_.messages, std::vector<std::string>{});
    fs::remove(kClosedGamePath);
}

// Quitting with no game left on the board (the settings menu could not bring it back) takes away
// a kept file of this run, which holds an older game; a file the start-up could not load stays
// for the player to see to.
TEST_F(ControlTest, QuittingWithoutAGameTakesAwayOnlyAKeptFileOfThisRun) {
    test::New_test_game(7, 1);
    test::Play_random_move();
    ASSERT_TRUE(Keep_game_for_next_start("instead."));
    ASSERT_EQ(Take_up_closed_game(), 1);
    control.no_game = 1;
    quit_answers = {kResultYes};
    EXPECT_EXIT(Quit_program(0), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(kClosedGamePath));
    test::Write_file(kClosedGamePath, "not a saved game");
    EXPECT_EQ(Take_up_closed_game(), 0);
    EXPECT_EXIT(Quit_program(0), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(test::Read_file(kClosedGamePath), "not a saved game");
}

TEST_F(ControlTest, QuitWithoutAGameJustEnds) {
    control.no_game = 1;
    quit_answers = {kResultYes};
    EXPECT_EXIT(Quit_program(0), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(kClosedGamePath));
}

TEST_F(ControlTest, ConfirmNewGameAsksInTheRightPlace) {
    boxes_.yes_no_answers = {kResultYes, kResultNo};
    EXPECT_EQ(Confirm_new_game(0), 1);
    EXPECT_EQ(Confirm_new_game(1), 0);
    EXPECT_EQ(Confirm_new_game(1), 0);  // no answer scripted: the box was left with Escape
    EXPECT_EQ(boxes_.messages,
              (std::vector<std::string>{
                  "QUERY Current game destroyed if|New Game started. Continue?|8|85,245",
                  "QUERY Current game destroyed if|New Game started. Continue?|7|84,137",
                  "QUERY Current game destroyed if|New Game started. Continue?|7|84,137"}));
}

// Outside the classic mode New game asks only over a game that would be lost: not over a
// finished game, nor over one the player saved or loaded and has not changed since; the question
// says why in the wording the load's question shares. The quit question says the game is kept.
TEST_F(ControlTest, ANewGameAsksOnlyOverAGameThatWouldBeLost) {
    ScopedPlayMode mode(false);
    const std::string asked =
        "QUERY The game in progress is not saved.|Start a new game all the same?|8|85,245";
    struct Case {
        const char* what;
        void (*make)();
        bool asks;
    };
    const Case cases[] = {
        {"a game in progress", [] {}, true},
        {"a finished game", [] { game.game_over = 1; }, false},
        {"a game saved as it stands",
         [] {
             test::RecordingBoxes& boxes = *static_cast<test::RecordingBoxes*>(&message_boxes());
             boxes.file_names = {"data/g.rwg"};
             int16_t status = kSaveFailed;
             Save_game(0, nullptr, 0, 0, &status);
         },
         false},
        {"a game changed since it was saved",
         [] {
             test::RecordingBoxes& boxes = *static_cast<test::RecordingBoxes*>(&message_boxes());
             boxes.file_names = {"data/g.rwg"};
             int16_t status = kSaveFailed;
             Save_game(0, nullptr, 0, 0, &status);
             test::Play_random_move();
         },
         true},
        {"a game loaded as it stands",
         [] {
             test::RecordingBoxes& boxes = *static_cast<test::RecordingBoxes*>(&message_boxes());
             int16_t status = kSaveFailed;
             Save_game(1, "data/l.rwg", 0, 0, &status);
             boxes.file_names = {"data/l.rwg"};
             Load_game(0, nullptr, 1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Seed_random(8);
        test::New_test_game(7, 1);
        test::Play_random_move();
        c.make();
        boxes_.messages.clear();
        boxes_.yes_no_answers = {kResultNo};
        EXPECT_EQ(Confirm_new_game(0), c.asks ? 0 : 1);
        const std::vector<std::string> said = boxes_.messages;
        EXPECT_EQ(said, c.asks ? std::vector<std::string>{asked} : std::vector<std::string>{});
        Close_record();
    }
}

TEST_F(ControlTest, RescueSaveLeavesALoadableGameInData) {
    Seed_random(21);
    test::New_test_game(9, 1);
    for (int i = 0; i < 15; ++i) {
        test::Play_random_move();
    }
    int16_t board[kMaxBoard][kMaxBoard];
    std::memcpy(board, game.board, sizeof board);
    const int16_t played = game.moves_played;
    std::string name;
    ASSERT_TRUE(Rescue_save(&name));
    EXPECT_EQ(name.rfind("data/RW", 0), 0u);
    EXPECT_EQ(name.substr(name.size() - 4), ".$$$");
    test::New_test_game(5, 2);
    ASSERT_EQ(Load_game(1, name.c_str(), 1), 1);
    EXPECT_EQ(game.moves_played, played);
    EXPECT_EQ(std::memcmp(board, game.board, sizeof board), 0);
}

TEST_F(ControlTest, NoRescueWithoutAGameOrWithoutAPlaceForIt) {
    control.no_game = 1;
    std::string name;
    EXPECT_FALSE(Rescue_save(&name));
    test::New_test_game(5, 1);
    Close_record();
    fs::remove_all("data");
    std::ofstream("data") << "a file where the folder should be";
    EXPECT_FALSE(Rescue_save(&name));  // and no fatal error on the way
    // A data folder in which nothing can be created.
    fs::remove("data");
    fs::create_directory_symlink("/proc/self", "data");
    EXPECT_FALSE(Rescue_save(&name));
}

TEST_F(ControlTest, FailedRescueSaveLeavesNoEmptyFileBehind) {
    test::New_test_game(5, 1);
    Close_record();
    fs::remove(kRecordPath);
    fs::create_directory(kRecordPath);  // the record cannot be reopened: the save fails
    std::string name;
    EXPECT_FALSE(Rescue_save(&name));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("data")) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"runeward.txt"}));
}

// A fatal error during a game, reported the way the game reports it: the rescue save, the report
// through the screens with the rescue file's name, the shut-down with status 0; the rescue file
// is there afterwards. Without a game nothing is saved and the report names no file.
TEST_F(ControlTest, FatalErrorDuringAGameLeavesARescueFile) {
    Seed_random(8);
    test::New_test_game(7, 1);
    for (int i = 0; i < 6; ++i) {
        test::Play_random_move();
    }
    Install_fatal_handling();
    EXPECT_EXIT(Move_piece(Move{0, 0, game.king_row, game.king_col}), ::testing::ExitedWithCode(0),
                "REPORT Internal program error \\(Bad move in Move_piece\\) / data/RW");
    set_fatal_reporter(nullptr);
    set_shut_down(nullptr);
    int rescued = 0;
    for (const auto& entry : fs::directory_iterator("data")) {
        const std::string file = "data/" + entry.path().filename().string();
        if (file.substr(file.size() - 4) == ".$$$") {
            std::string reason;
            EXPECT_NE(Read_saved_game_file(file, &reason), nullptr) << reason;
            ++rescued;
        }
    }
    EXPECT_EQ(rescued, 1);
}

// The rescue file that a fatal error left in data/ (there must be exactly one), read back.
std::unique_ptr<SavedGame> Read_rescue_file() {
    std::vector<std::string> rescued;
    for (const auto& entry : fs::directory_iterator("data")) {
        const std::string file = "data/" + entry.path().filename().string();
        if (file.size() > 4 && file.substr(file.size() - 4) == ".$$$") {
            rescued.push_back(file);
        }
    }
    EXPECT_EQ(rescued.size(), 1u);
    if (rescued.size() != 1) {
        return nullptr;
    }
    std::string reason;
    auto saved = Read_saved_game_file(rescued[0], &reason);
    EXPECT_NE(saved, nullptr) << reason;
    return saved;
}

// A half-move the rules do not allow in the position on the board is refused by the game's move
// step, silent (the tutorial's) or not: a fatal error whose rescue file holds the game as it was
// before that half-move, and loads.
struct BadMove {
    const char* name;
    const char* move;
    int16_t silent;
};

class BadMoveTest : public ControlTest, public ::testing::WithParamInterface<BadMove> {};

TEST_P(BadMoveTest, IsFatalAndTheRescueHoldsTheGameBeforeIt) {
    const BadMove& c = GetParam();
    test::New_test_game(7, 2);
    // Black to move after g4-g6 and d2-f2; the throne d4 is empty, white's c5 stands between
    // c7 and c4.
    test::Set_position(
        {"..B....", ".......", "..W....", "B...K.B", ".......", "...W...", "...B..."}, -1);
    test::Play_move(test::Parse("g4-g6"));
    test::Play_move(test::Parse("d2-f2"));
    ASSERT_EQ(game.game_over, 0);
    static int16_t board[kMaxBoard][kMaxBoard];
    std::memcpy(board, game.board, sizeof board);
    Install_fatal_handling();
    EXPECT_EXIT(Make_move(test::Parse(c.move), 0, c.silent), ::testing::ExitedWithCode(0),
                "REPORT Internal program problem. Illegal move! / data/RW");
    set_fatal_reporter(nullptr);
    set_shut_down(nullptr);
    const auto saved = Read_rescue_file();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->moves_played, 2);
    EXPECT_EQ(saved->side, -1);
    EXPECT_EQ(saved->history[1].move, test::Parse("d2-f2"));
    EXPECT_EQ(std::memcmp(saved->board, board, sizeof board), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, BadMoveTest,
    ::testing::Values(BadMove{"ThroughAPiece", "c7-c4", 0}, BadMove{"OfTheOtherSide", "f2-f4", 0},
                      BadMove{"FromAnEmptySquare", "b3-b5", 0},
                      BadMove{"OntoTheThrone", "a4-d4", 0}, BadMove{"NoMove", "a4-a4", 0},
                      BadMove{"OffTheBoard", "a4-a9", 0}, BadMove{"Diagonal", "a4-b5", 0},
                      BadMove{"SilentThroughAPiece", "c7-c4", 1},
                      BadMove{"SilentFromAnEmptySquare", "b3-b5", 1}),
    [](const ::testing::TestParamInfo<BadMove>& info) { return info.param.name; });

// A fatal error raised in the middle of a search, with trial moves on the board: the rescue file
// holds the game as it stood before the search, and it loads back.
class FailingSearchHost : public SearchHost {
  public:
    bool search_should_pause() override {
        if (game.ply >= 2) {
            Fatal_exit("Internal program problem. Move array overrun!", -1, -1, 1);
        }
        return false;
    }
};

TEST_F(ControlTest, RescueDuringASearchSavesTheGameNotTheSearchBoard) {
    Seed_random(4);
    test::New_test_game(9, 0);
    for (int i = 0; i < 10; ++i) {
        test::Play_random_move();
    }
    static int16_t board[kMaxBoard][kMaxBoard];
    static int16_t side;
    std::memcpy(board, game.board, sizeof board);
    side = game.side;
    static FailingSearchHost host;
    EXPECT_EXIT(
        {
            set_search_host(&host);
            set_fatal_reporter([](const char*, int16_t, int16_t, int16_t) {
                std::string name, reason;
                if (!Rescue_save(&name)) {
                    std::_Exit(2);
                }
                const auto saved = Read_saved_game_file(name, &reason);
                if (saved == nullptr) {
                    std::fprintf(stderr, "refused: %s\n", reason.c_str());
                    std::_Exit(3);
                }
                const bool same = std::memcmp(saved->board, board, sizeof board) == 0 &&
                                  saved->side == side && saved->moves_played == 10;
                std::_Exit(same ? 0 : 4);
            });
            calculate();
        },
        ::testing::ExitedWithCode(0), "");
}

// The same with the game's own reporter: the error box, the user's OK, the shut-down.
TEST_F(ControlTest, FatalErrorWithoutAGameReportsNoRescueFile) {
    control.no_game = 1;
    EXPECT_EXIT(
        {
            Install_fatal_handling();
            Fatal_exit("Can't open coded file: rsys/help1.cod", -1, -1, 1);
        },
        ::testing::ExitedWithCode(0), "REPORT Can't open coded file: rsys/help1.cod / \n");
}

TEST_F(ControlTest, FatalErrorWithTheGamesReporterRescuesReportsAndShutsDown) {
    Seed_random(9);
    test::New_test_game(7, 1);
    for (int i = 0; i < 6; ++i) {
        test::Play_random_move();
    }
    EXPECT_EXIT(
        {
            headless::Config config;
            config.idle_limit_ms = 5000;
            headless::start(config);
            Install_game_screens();
            Install_fatal_handling();
            headless::script({headless::wait(50), headless::key(Key::Enter)});
            Move_piece(Move{0, 0, game.king_row, game.king_col});
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(kRecordPath));
    int rescued = 0;
    for (const auto& entry : fs::directory_iterator("data")) {
        std::string reason;
        EXPECT_NE(Read_saved_game_file(entry.path().string(), &reason), nullptr) << reason;
        ++rescued;
    }
    EXPECT_EQ(rescued, 1);
}

// While the settings menu or the tutorial has the board, the game to keep is the one it set
// aside: the rescue copies it (never the board), and the shut-down deletes its file.
TEST_F(ControlTest, TheRescueKeepsTheGameSetAsideNotTheBoard) {
    Seed_random(5);
    test::New_test_game(9, 1);
    for (int i = 0; i < 7; ++i) {
        test::Play_random_move();
    }
    const int16_t played = game.moves_played;
    std::string temp;
    ASSERT_TRUE(Set_aside_game(&temp));
    ASSERT_TRUE(fs::exists(temp));
    // The screen puts something else on the board.
    test::New_test_game(11, 2);
    test::Play_random_move();
    std::string name;
    ASSERT_TRUE(Rescue_save(&name));
    EXPECT_NE(name, temp);
    EXPECT_EQ(test::Read_file(name), test::Read_file(temp));
    ASSERT_EQ(Load_game(1, name.c_str(), 1), 1);
    EXPECT_EQ(game.params.board_size, 9);
    EXPECT_EQ(game.moves_played, played);
    EXPECT_EXIT(Shut_down(), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::exists(name));
    Drop_set_aside_game(0);
}

TEST_F(ControlTest, NoRescueWhenNoGameWasSetAside) {
    Clear_game();
    control.no_game = 1;
    std::string temp;
    ASSERT_TRUE(Set_aside_game(&temp));
    test::New_test_game(11, 2);  // a tutorial position, say
    std::string name;
    EXPECT_FALSE(Rescue_save(&name));
    Bring_back_game();
    EXPECT_EQ(control.no_game, 1);
    EXPECT_EQ(boxes_.messages, std::vector<std::string>{});
    Drop_set_aside_game(0);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(set_aside.name.empty());
}

}  // namespace
}  // namespace rw
