// The random-input tester's checks find what they are there to find (a half-move the rules
// refuse, tables that disagree with the history, a record or move list that lost a line, files
// where none may be) and pass a game played by the rules, leaving it as it was; its events are
// the same for the same seed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/saved_game.h"
#include "game_fixture.h"
#include "monkey_checks.h"
#include "monkey_input.h"
#include "rules/game_rules.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
using monkey::Check_files;
using monkey::Check_game_by_the_rules;
using monkey::Check_record_and_move_list;
using monkey::Check_save_and_load;

class MonkeyChecks : public test::GameFilesTest {
  protected:
    // A 7 x 7 game between two Midgard players, half-moves drawn from a fixed seed.
    void play(int half_moves) {
        Seed_random(7);
        test::New_test_game(7, 2);
        for (int i = 0; i < half_moves; ++i) {
            ASSERT_TRUE(test::Play_random_move()) << "half-move " << i + 1;
        }
    }
};

TEST_F(MonkeyChecks, AGamePlayedByTheRulesPassesEveryCheckAndIsLeftAsItWas) {
    play(14);
    const auto before = std::make_unique<GameState>(game);
    const ControlState control_before = control;
    EXPECT_EQ(Check_game_by_the_rules(), "");
    EXPECT_EQ(Check_record_and_move_list(), "");
    EXPECT_EQ(Check_save_and_load("data/monkey-check.rwg", true), "");
    EXPECT_EQ(std::memcmp(&game, before.get(), sizeof game), 0);
    EXPECT_EQ(std::memcmp(&control, &control_before, sizeof control), 0);
    // The check's own saved game is gone; the working record stays.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("data")) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"runeward.txt"});
}

// What a stale move of the search does when it is played: the history holds a half-move the
// rules refuse in the position before it.
TEST_F(MonkeyChecks, AHalfMoveTheRulesRefuseIsFound) {
    play(2);
    Move blocked{};
    ASSERT_TRUE(monkey::Blocked_move(&blocked));
    monkey::Play_unchecked(blocked);
    ASSERT_TRUE(test::Play_random_move());
    const std::string found = Check_game_by_the_rules();
    EXPECT_NE(found.find("half-move 3 (" + monkey::Move_text(blocked)), std::string::npos) << found;
    EXPECT_NE(found.find("is not legal"), std::string::npos) << found;
}

TEST_F(MonkeyChecks, TablesThatDisagreeWithTheReplayAreFound) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* found;
    };
    const std::vector<Case> cases = {
        {"a captured piece too many", [] { ++control.captured_white; }, "captured counts"},
        {"the other side to move",
         [] {
             game.side = static_cast<int16_t>(-game.side);
             game.player = static_cast<int16_t>(1 - game.player);
         },
         "to move, the replay gives"},
        {"a piece gone from the board",
         [] {
             for (auto& row : game.board) {
                 for (int16_t& cell : row) {
                     if (cell == kBlack) {
                         cell = kEmpty;
                         --game.black_count;
                         return;
                     }
                 }
             }
         },
         "the board differs"},
        {"over in mid-game", [] { game.game_over = 1; }, "the game is over but"},
        {"another last capture", [] { ++game.last_capture_index; }, "the last capture is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(10);
        ASSERT_EQ(Check_game_by_the_rules(), "");
        c.spoil();
        const std::string found = Check_game_by_the_rules();
        EXPECT_NE(found.find(c.found), std::string::npos) << found;
    }
}

// A game of another rule set is replayed by that rule set's referee: played by its rules it
// passes (our own rules' replay would refuse its layout), and what disagrees is found.
TEST_F(MonkeyChecks, AGameOfAnotherRuleSetIsReplayedByItsRules) {
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* found;
    };
    const std::vector<Case> cases = {
        {"as played", [] {}, ""},
        {"a piece gone from the board",
         [] {
             for (auto& row : game.board) {
                 for (int16_t& cell : row) {
                     if (cell == kBlack) {
                         cell = kEmpty;
                         return;
                     }
                 }
             }
         },
         "the board differs from the replay of the 8 half-moves"},
        {"the other side to move", [] { game.side = static_cast<int16_t>(-game.side); },
         "to move, the replay gives"},
        {"over in mid-game", [] { game.game_over = 1; }, "the replay's game is going on"},
        {"a half-move that is not one",
         [] {
             game.history[5].move = Move{0, 0, 0, 0};
         },
         "is not legal in Brandub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::New_test_game(7, 2);
        Set_game_rule_set(RuleSetId::kBrandubh);
        Start_game_position();
        Seed_random(7);
        for (int i = 0; i < 8; ++i) {
            const std::vector<Move> legal = Game_legal_moves();
            ASSERT_FALSE(legal.empty());
            test::Play_move(legal[Random_number() % legal.size()]);
        }
        ASSERT_EQ(game.game_over, 0);
        c.spoil();
        const std::string found = Check_game_by_the_rules();
        if (c.found[0] == '\0') {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find(c.found), std::string::npos) << found;
        }
        Forget_game_referee();
        Set_game_rule_set(RuleSetId::kRuneward);
    }
}

TEST_F(MonkeyChecks, ARecordOrMoveListThatLostItsLinesIsFound) {
    play(12);
    ASSERT_EQ(Check_record_and_move_list(), "");
    // The working record loses the line of the fifth half-move.
    Close_record();
    const std::string full = test::Read_file(kRecordPath);
    std::vector<std::string> lines;
    std::ifstream in(kRecordPath);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::string cut;
    int move_lines = 0;
    bool header = true;
    for (const std::string& line : lines) {
        if (!header && ++move_lines == 5) {
            continue;
        }
        header = header && !line.empty();
        cut += line + "\n";
    }
    test::Write_file(kRecordPath, cut);
    Open_record(0, 0);
    std::string found = Check_record_and_move_list();
    EXPECT_NE(found.find("holds 11 move lines for 12 half-moves"), std::string::npos) << found;
    // A closing line while the game goes on.
    Close_record();
    test::Write_file(kRecordPath, full + "White Wins!\n");
    Open_record(0, 0);
    found = Check_record_and_move_list();
    EXPECT_NE(found.find("closing line after 12 of 12 half-moves"), std::string::npos) << found;
    // The move list shows another half-move on its top line.
    Close_record();
    test::Write_file(kRecordPath, full);
    Open_record(0, 0);
    ASSERT_EQ(Check_record_and_move_list(), "");
    std::memcpy(control.move_list_lines[0], control.move_list_lines[1], kPaneLineSize);
    found = Check_record_and_move_list();
    EXPECT_NE(found.find("move list line 1 reads"), std::string::npos) << found;
}

// The closing line is checked both ways: one where none belongs (above), and none, another, or
// the right one twice where the game is over.
TEST_F(MonkeyChecks, AFinishedGameWhoseRecordLostOrChangedItsClosingLineIsFound) {
    Seed_random(7);
    test::New_test_game(7, 2);
    while (test::Play_random_move()) {
    }
    ASSERT_EQ(game.game_over, 1);
    const int h = game.moves_played;
    ASSERT_EQ(Check_record_and_move_list(), "");
    Close_record();
    const std::string full = test::Read_file(kRecordPath);
    const std::string closing = Closing_line() + "\n";
    ASSERT_GE(full.size(), closing.size());
    ASSERT_EQ(full.substr(full.size() - closing.size()), closing);
    const std::string without = full.substr(0, full.size() - closing.size());
    const std::string other =
        closing.rfind("White", 0) == 0 ? "Black Wins!\n" : std::string("White Wins!\n");
    // While the box that says how the game ended is up, the closing line is still to come; a
    // wrong one is wrong all the same.
    struct Case {
        std::string record;
        bool ending_box_up;
        std::string found;  // "" when the record passes
    };
    for (const Case& c :
         {Case{without, false,
               "over after " + std::to_string(h) +
                   " half-moves but the working record "
                   "has no closing line"},
          Case{without, true, ""},
          Case{without + other, false,
               "the working record closes with \"" + other.substr(0, other.size() - 1) + "\""},
          Case{without + other, true,
               "the working record closes with \"" + other.substr(0, other.size() - 1) + "\""},
          // The right closing line written twice.
          Case{full + closing, false, "the working record has 2 closing lines"},
          Case{full + closing, true, "the working record has 2 closing lines"}}) {
        test::Write_file(kRecordPath, c.record);
        Open_record(0, 0);
        const std::string found = Check_record_and_move_list(c.ending_box_up);
        if (c.found.empty()) {
            EXPECT_EQ(found, "") << "box up: " << c.ending_box_up;
        } else {
            EXPECT_NE(found.find(c.found), std::string::npos)
                << "box up: " << c.ending_box_up << ": " << found;
        }
        Close_record();
    }
    test::Write_file(kRecordPath, full);
    Open_record(0, 0);
    EXPECT_EQ(Check_record_and_move_list(), "");
}

class MonkeyFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories("data");
        fs::create_directories("saves/deep/long");
        rules_.save_folders = {"data", "saves", "saves/deep", "saves/deep/long"};
        rules_.rsys_listing = monkey::Listing("rsys");
        rules_.long_names = {"saves/deep/long/game1.rwg", "saves/deep/long/g"};
        test::Write_file("data/runeward.txt", "record\n");
        test::Write_file("saves/g", "a saved game\n");
    }
    test::ScopedWorkDir dir_;
    monkey::TreeRules rules_;
};

TEST_F(MonkeyFiles, OnlyTheSaveFoldersMayHoldWhatTheProgramWrote) {
    EXPECT_EQ(Check_files(rules_, true), "");
    struct Case {
        const char* path;  // a file, or a folder when it ends in '/'
        bool session_ended;
        const char* found;  // "" when nothing is wrong
    };
    const std::vector<Case> cases = {
        {"stray.txt", false, "the file stray.txt was written outside"},
        {"saves/missing/", false, "the folder saves/missing was made"},
        {"data/RWAB12CD.$$$", true, "the temporary file data/RWAB12CD.$$$ was left behind"},
        {"data/RWAB12CD.$$$", false, ""},  // a temporary file while the program runs
        {"saves/deep/long/ga", false, "was written for the typed name saves/deep/long/game1.rwg"},
        {"saves/deep/long/game1.rwg", false, ""},
        {"saves/deep/long/g", false, ""},  // typed whole: not a cut of game1.rwg
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path;
        if (path.back() == '/') {
            fs::create_directories(path);
        } else {
            test::Write_file(path, "x");
        }
        const std::string found = Check_files(rules_, c.session_ended);
        if (std::string(c.found).empty()) {
            EXPECT_EQ(found, "");
        } else {
            EXPECT_NE(found.find(c.found), std::string::npos) << found;
        }
        fs::remove_all(path);
    }
}

TEST_F(MonkeyFiles, AChangedDataFolderIsFound) {
    if (!fs::exists("rsys")) {
        GTEST_SKIP() << "no rsys/ to link";
    }
    rules_.rsys_listing += "rsys/extra 1 1\n";
    EXPECT_NE(Check_files(rules_, false).find("rsys/ has changed"), std::string::npos);
}

// The events of a run follow from its seed alone, so a failure can be repeated.
TEST(MonkeyEvents, TheSameSeedGivesTheSameEvents) {
    const monkey::Places places = monkey::Places_for("/scratch");
    const auto run = [&places](uint32_t seed) {
        monkey::EventMaker maker(seed, places);
        monkey::GameView view;
        view.board_size = 7;
        view.player_to_move = true;
        view.legal = {Move{0, 3, 0, 1}, Move{3, 0, 1, 0}};
        std::vector<std::string> events;
        const monkey::Screen screens[] = {monkey::Screen::StartUp,  monkey::Screen::Options,
                                          monkey::Screen::Game,     monkey::Screen::Settings,
                                          monkey::Screen::Tutorial, monkey::Screen::Other};
        const monkey::Dialog dialogs[] = {monkey::Dialog::None, monkey::Dialog::FileName,
                                          monkey::Dialog::Move, monkey::Dialog::Quit};
        for (int i = 0; i < 300; ++i) {
            const monkey::Event e =
                maker.next(screens[i % 6], dialogs[i % 4], view, i % 7 == 0, i % 14 == 0, false);
            events.push_back(e.what + " / " + std::to_string(e.steps.size()));
        }
        return events;
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

}  // namespace
}  // namespace rw
