// Saved games: a save and load restores everything; damaged files are refused untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/strong_player.h"
#include "child_process.h"
#include "core/play_mode.h"
#include "files/coded_file.h"
#include "files/record.h"
#include "game/print_game.h"
#include "game/saved_game.h"
#include "game_fixture.h"
#include "message_fixture.h"
#include "rules/game_rules.h"
#include "rules_fixture.h"
#include "test_cast.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Everything a load must restore, copied out of the game's tables.
struct Snapshot {
    GameState game_state;
    ControlState control_state;
    Players players_state;
    int16_t pv_end0;
    int16_t start_depth[2];
    int16_t max_depth[2];
    std::string record;
};

std::unique_ptr<Snapshot> snapshot() {
    auto s = std::make_unique<Snapshot>();
    std::memcpy(&s->game_state, &game, sizeof game);
    std::memcpy(&s->control_state, &control, sizeof control);
    std::memcpy(&s->players_state, &players, sizeof players);
    s->pv_end0 = ai.pv_end[0];
    std::memcpy(s->start_depth, ai.start_depth, sizeof s->start_depth);
    std::memcpy(s->max_depth, ai.max_depth, sizeof s->max_depth);
    std::fflush(record.record_file);
    s->record = test::Read_file(kRecordPath);
    return s;
}

// Compares what the saved game carries. The search's scratch (move lists of the plies, the
// killers) and the history beyond moves_played are not part of a saved game.
void expect_restored(const Snapshot& a, const Snapshot& b) {
    const GameState& x = a.game_state;
    const GameState& y = b.game_state;
    const int h = x.moves_played;
    ASSERT_EQ(h, y.moves_played);
    EXPECT_EQ(std::memcmp(&x.params, &y.params, sizeof x.params), 0);
    EXPECT_EQ(std::memcmp(x.board, y.board, sizeof x.board), 0);
    EXPECT_EQ(x.king_row, y.king_row);
    EXPECT_EQ(x.king_col, y.king_col);
    EXPECT_EQ(x.black_count, y.black_count);
    EXPECT_EQ(x.white_count, y.white_count);
    EXPECT_EQ(x.side, y.side);
    EXPECT_EQ(x.player, y.player);
    EXPECT_EQ(x.last_capture_index, y.last_capture_index);
    EXPECT_EQ(x.game_over, y.game_over);
    EXPECT_EQ(x.packed_size, y.packed_size);
    EXPECT_EQ(x.past_board_top, y.past_board_top);
    EXPECT_EQ(std::memcmp(x.history, y.history, sizeof(HistoryEntry) * h), 0);
    EXPECT_EQ(std::memcmp(x.repeated, y.repeated, sizeof(int16_t) * (h + 1)), 0);
    EXPECT_EQ(std::memcmp(x.past_board, y.past_board, kMaxPacked * (h + 1)), 0);
    EXPECT_EQ(std::memcmp(x.win_offset, y.win_offset, sizeof x.win_offset), 0);
    EXPECT_EQ(std::memcmp(x.pv[1], y.pv[1], sizeof(Move) * (a.pv_end0 + 1)), 0);
    const ControlState& c = a.control_state;
    const ControlState& d = b.control_state;
    EXPECT_EQ(c.no_game, d.no_game);
    EXPECT_EQ(c.use_reply, d.use_reply);
    EXPECT_EQ(c.pick_state, d.pick_state);
    EXPECT_EQ(c.captured_white, d.captured_white);
    EXPECT_EQ(c.captured_black, d.captured_black);
    EXPECT_EQ(c.list_line, d.list_line);
    EXPECT_EQ(c.size_value, d.size_value);
    for (int i = 0; i < kMoveListLines; ++i) {
        EXPECT_STREQ(c.move_list_lines[i], d.move_list_lines[i]) << i;
    }
    EXPECT_EQ(std::memcmp(&a.players_state, &b.players_state, sizeof a.players_state), 0);
    EXPECT_EQ(a.pv_end0, b.pv_end0);
    EXPECT_EQ(std::memcmp(a.start_depth, b.start_depth, sizeof a.start_depth), 0);
    EXPECT_EQ(std::memcmp(a.max_depth, b.max_depth, sizeof a.max_depth), 0);
    EXPECT_EQ(a.record, b.record);
}

// What a game of another rule set holds beside the tables: its rule set on the board and as
// chosen, the pieces each half-move took (a shieldwall may take more than three) and the moves
// its referee allows now.
struct RuleSetGame {
    RuleSetId on_board;
    RuleSetId chosen;
    std::vector<std::vector<Square>> taken;
    std::vector<Move> legal;
};

RuleSetGame rule_set_game() {
    RuleSetGame g{Game_board_rule_set(), Game_rule_set(), {}, Game_legal_moves()};
    for (int k = 0; k < game.moves_played; ++k) {
        g.taken.push_back(Captures_of_half_move(k));
    }
    return g;
}

void expect_same_rule_set_game(const RuleSetGame& a, const RuleSetGame& b) {
    EXPECT_EQ(Rule_set_name(a.on_board), Rule_set_name(b.on_board));
    EXPECT_EQ(Rule_set_name(a.chosen), Rule_set_name(b.chosen));
    EXPECT_EQ(a.taken, b.taken);
    EXPECT_EQ(a.legal, b.legal);
}

class SavedGameTest : public test::GameFilesTest {
  protected:
    std::string save(const char* name) {
        int16_t status = -1;
        EXPECT_EQ(Save_game(1, name, 0, 0, &status), nullptr);
        EXPECT_EQ(status, kSaveDone);
        return name;
    }
    // A plain-text saved game of the current game.
    std::string decoded_save() {
        save("data/plain.rwg");
        Code_copy("data/plain.rwg", "data/plain.txt", false);
        return test::Read_file("data/plain.txt");
    }
    // Saves the game of another rule set, plays a game of our own rules, loads the file back and
    // expects everything as it was, the rule set's game included.
    void expect_save_and_load_restore(const char* name) {
        const auto before = snapshot();
        const RuleSetGame rules_before = rule_set_game();
        save(name);
        test::New_test_game(7, 2);
        test::Play_random_move();
        ASSERT_EQ(Load_game(1, name, 1), 1);
        expect_restored(*before, *snapshot());
        expect_same_rule_set_game(rules_before, rule_set_game());
    }
    std::vector<std::string> data_files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("data")) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

struct RoundTripCase {
    const char* name;
    int16_t size;
    int16_t game_type;
    int16_t midgard_colour;
    uint32_t seed;
};

class SaveLoadRoundTrip : public SavedGameTest,
                          public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(SaveLoadRoundTrip, RestoresEverythingAtManyPoints) {
    const RoundTripCase& c = GetParam();
    Seed_random(c.seed);
    // The names' buffers zero-filled after their texts, as a load leaves them (a test before
    // may have left a longer name behind a shorter one).
    std::memset(&players, 0, sizeof players);
    test::New_test_game(c.size, c.game_type, c.midgard_colour);
    // Vary what a search would have left: an expected line and the settings.
    ai.pv_end[0] = 3;
    game.pv[1][1] = Move{0, 1, 2, 1};
    game.pv[1][3] = Move{1, 1, 1, 3};
    int points = 0;
    for (int step = 0; step < 140; ++step) {
        if (step % 9 == 0 || game.game_over == 1) {
            const auto before = snapshot();
            save("data/point.rwg");
            // Disturb the game, then load it back.
            test::New_test_game(7, 2);
            test::Play_random_move();
            ASSERT_EQ(Load_game(1, "data/point.rwg", 1), 1);
            expect_restored(*before, *snapshot());
            ++points;
        }
        if (!test::Play_random_move()) {
            break;
        }
    }
    EXPECT_GE(points, 2);
    EXPECT_TRUE(boxes_.messages.empty() ||
                boxes_.messages.back().find("Wins") != std::string::npos ||
                boxes_.messages.back().find("draw") != std::string::npos);
    // Nothing but the save and the record is left in data/.
    EXPECT_EQ(data_files(), (std::vector<std::string>{"point.rwg", "runeward.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Games, SaveLoadRoundTrip,
                         ::testing::Values(RoundTripCase{"Small", 5, 1, -1, 11},
                                           RoundTripCase{"SevenAgainstWhiteComputer", 7, 1, 1, 12},
                                           RoundTripCase{"NineTwoMidgard", 9, 2, -1, 13},
                                           RoundTripCase{"ElevenComputers", 11, 0, -1, 14},
                                           RoundTripCase{"Large", 13, 1, -1, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGameTest, GameBeforeAnyMoveHasOneOfEachTable) {
    test::New_test_game(5, 1);
    const std::string text = decoded_save();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // Tag, 10 pane lines, 4 names, 24 numbers, 10 settings, 25 cells, the expected line
    // (pv_end 0: one move), one repetition flag, no history, 5 record lines, one position.
    const size_t expected = 1 + 10 + 4 + 24 + 10 + 25 + 4 + 1 + 0 + 5 + 8;
    EXPECT_EQ(lines.size(), expected);
    EXPECT_EQ(lines[0], "V0.1");
    EXPECT_EQ(lines[11], "You");
    EXPECT_EQ(lines[12], "Gudrun the Grey");
    EXPECT_EQ(lines[18], "5");  // board size
    EXPECT_EQ(lines[expected - 8 - 5].rfind("Date (DMY): ", 0), 0u);
}

// A game that names the strong player (its number after the cast's) loads as it was outside the
// classic mode. The classic mode, which offers the cast alone, loads it with the strongest of
// the cast in its place and says so when the computer plays that side (a person's side only
// keeps the number, silently); the moves, the board and the other side are as saved.
TEST_F(SavedGameTest, AGameNamingTheStrongPlayerLoadsInBothModes) {
    test::Use_test_cast();
    struct Case {
        const char* what;
        int16_t game_type;
        int16_t midgard_colour;
        bool strong_black;  // else white
        bool computer_plays_it;
    };
    const Case cases[] = {
        {"white against you", 1, -1, false, true},
        {"black against you", 1, 1, true, true},
        {"against a personality", 0, -1, true, true},
        {"a person's side", 2, -1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Snapshot> saved;
        {
            ScopedPlayMode mode(false);
            Seed_random(3);
            // The names' buffers zero-filled after their texts, as a load leaves them.
            std::memset(&players, 0, sizeof players);
            test::New_test_game(7, c.game_type, c.midgard_colour);
            int16_t& personality =
                c.strong_black ? players.black_personality : players.white_personality;
            personality = kStrongPlayer;
            if (c.computer_plays_it) {
                char* name = c.strong_black ? players.black_name : players.white_name;
                std::snprintf(name, kPlayerNameSize, "%s", kStrongPlayerName);
            }
            for (int i = 0; i < 6; ++i) {
                test::Play_random_move();
            }
            saved = snapshot();
            save("data/mani.rwg");
            boxes_.messages.clear();
            ASSERT_EQ(Load_game(1, "data/mani.rwg", 1), 1);
            expect_restored(*saved, *snapshot());
            EXPECT_TRUE(boxes_.messages.empty());
        }
        ScopedPlayMode classic(true);
        ASSERT_EQ(Load_game(1, "data/mani.rwg", 1), 1);
        const int16_t black =
            c.strong_black ? kStrongStandIn : saved->players_state.black_personality;
        const int16_t white =
            c.strong_black ? saved->players_state.white_personality : kStrongStandIn;
        EXPECT_EQ(players.black_personality, black);
        EXPECT_EQ(players.white_personality, white);
        const char* stand_in_name = ai.asgard_name[kStrongStandIn];
        const std::string name_of_it = c.strong_black ? players.black_name : players.white_name;
        const std::string other = c.strong_black ? players.white_name : players.black_name;
        EXPECT_EQ(other, c.strong_black ? saved->players_state.white_name
                                        : saved->players_state.black_name);
        if (c.computer_plays_it) {
            EXPECT_EQ(name_of_it, stand_in_name);
            EXPECT_EQ(boxes_.messages,
                      (std::vector<std::string>{
                          std::string("Mani Time-Reckoner plays outside the classic|mode only: ") +
                          stand_in_name + " plays instead.|8|-1,-1"}));
        } else {
            EXPECT_EQ(name_of_it, c.strong_black ? saved->players_state.black_name
                                                 : saved->players_state.white_name);
            EXPECT_TRUE(boxes_.messages.empty());
        }
        EXPECT_EQ(game.moves_played, saved->game_state.moves_played);
        EXPECT_EQ(std::memcmp(game.board, saved->game_state.board, sizeof game.board), 0);
        EXPECT_EQ(game.params.game_type, c.game_type);
        boxes_.messages.clear();
        Close_record();
    }
}

TEST_F(SavedGameTest, NothingToSaveWithoutAGame) {
    control.no_game = 1;
    int16_t status = -1;
    EXPECT_EQ(Save_game(0, nullptr, 0, 0, &status), nullptr);
    EXPECT_EQ(status, kSaveNoGame);
    EXPECT_EQ(boxes_.messages, (std::vector<std::string>{"No game to save.||8|117,245"}));
    EXPECT_EQ(Save_game(1, "data/x.rwg", 0, 0, &status), nullptr);
    EXPECT_EQ(status, kSaveNoGame);
    EXPECT_EQ(boxes_.messages.size(), 1u);
    EXPECT_FALSE(fs::exists("data/x.rwg"));
}

TEST_F(SavedGameTest, ForcedSaveWithoutAGameLoadsBack) {
    test::New_test_game(9, 1);
    Clear_game();
    control.no_game = 1;
    int16_t status = -1;
    std::FILE* kept = Save_game(1, "data/empty.rwg", 1, 1, &status);
    ASSERT_NE(kept, nullptr);
    std::fclose(kept);
    EXPECT_EQ(status, kSaveDone);
    EXPECT_EQ(Load_game(1, "data/empty.rwg", 1), 1);
    EXPECT_EQ(control.no_game, 1);
}

TEST_F(SavedGameTest, AProgramGivenNameLongerThanTheDialogFieldIsUsedWhole) {
    // A folder deep enough that its path no longer fits the file-name dialog's field: the save
    // and the load must use the whole name, not write or read a shortened one.
    const std::string folder = "data/" + std::string(90, 'f');
    fs::create_directories(folder);
    const std::string path = folder + "/long.rwg";
    ASSERT_GE(path.size(), static_cast<size_t>(kFileNameSize));
    Seed_random(7);
    test::New_test_game(9, 1);
    test::Play_random_move();
    const auto before = snapshot();
    save(path.c_str());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(data_files(), (std::vector<std::string>{folder.substr(5), "runeward.txt"}));
    test::New_test_game(9, 1);
    ASSERT_EQ(Load_game(1, path.c_str(), 1), 1);
    EXPECT_TRUE(boxes_.messages.empty()) << boxes_.messages.front();
    expect_restored(*before, *snapshot());
}

TEST_F(SavedGameTest, ForcedSaveBeforeTheFirstGameLoadsBack) {
    // The state at start-up, as the tutorial saves it when it opens before any game: no side to
    // move yet and no search settings.
    game = GameState{};
    control = ControlState{};
    ai.start_depth[0] = ai.start_depth[1] = 0;
    ai.max_depth[0] = ai.max_depth[1] = 0;
    ai.pv_end[0] = 0;
    int16_t status = -1;
    std::FILE* kept = Save_game(1, "data/startup.rwg", 1, 1, &status);
    ASSERT_NE(kept, nullptr);
    std::fclose(kept);
    EXPECT_EQ(Load_game(1, "data/startup.rwg", 1), 1);
    EXPECT_TRUE(boxes_.messages.empty()) << boxes_.messages.front();
    EXPECT_EQ(control.no_game, 1);
    EXPECT_EQ(game.side, 0);
}

TEST_F(SavedGameTest, DialogFormsAskForTheNameAndCancelCleanly) {
    test::New_test_game(7, 1);
    int16_t status = -1;
    EXPECT_EQ(Save_game(0, nullptr, 0, 0, &status), nullptr);  // no name given: cancelled
    EXPECT_EQ(status, kSaveDone);
    boxes_.file_names = {"data/mine.rwg"};
    Save_game(0, nullptr, 0, 0, &status);
    EXPECT_TRUE(fs::exists("data/mine.rwg"));
    boxes_.file_names = {"data/mine.rwg"};
    boxes_.yes_no_answers = {kResultNo};
    test::Play_random_move();
    const auto before = snapshot();
    EXPECT_EQ(Load_game(0, nullptr, 0), 0);  // the destroy question answered NO
    expect_restored(*before, *snapshot());
    EXPECT_EQ(boxes_.messages.back(),
              "QUERY Loading this game will destroy the|game in progress. Continue anyway?|8|"
              "50,245");
    EXPECT_EQ(data_files(), (std::vector<std::string>{"mine.rwg", "runeward.txt"}));
    boxes_.file_names = {"data/mine.rwg"};
    boxes_.yes_no_answers = {kResultYes};
    EXPECT_EQ(Load_game(0, nullptr, 0), 1);
    EXPECT_EQ(game.moves_played, 0);
}

// Outside the classic mode a load asks only over a game that would be lost, in the wording of
// the new game's question: a game saved as it stands, or finished, goes without a question.
TEST_F(SavedGameTest, ALoadAsksOnlyOverAGameThatWouldBeLost) {
    ScopedPlayMode mode(false);
    const std::string asked =
        "QUERY The game in progress is not saved.|Load the other game all the same?|8|50,245";
    // The questions asked, from what the boxes were shown.
    const auto questions = [this] {
        std::vector<std::string> asked_now;
        for (const std::string& m : boxes_.messages) {
            if (m.rfind("QUERY ", 0) == 0) {
                asked_now.push_back(m);
            }
        }
        boxes_.messages.clear();
        return asked_now;
    };
    test::New_test_game(7, 1);
    save("data/other.rwg");
    // Saved as it stands: loaded without a question.
    boxes_.file_names = {"data/mine.rwg"};
    int16_t status = -1;
    Save_game(0, nullptr, 0, 0, &status);
    questions();
    boxes_.file_names = {"data/other.rwg"};
    EXPECT_EQ(Load_game(0, nullptr, 0), 1);
    EXPECT_EQ(questions(), std::vector<std::string>{});
    // Changed since: asked, and NO keeps it.
    test::Play_random_move();
    boxes_.file_names = {"data/mine.rwg"};
    boxes_.yes_no_answers = {kResultNo};
    EXPECT_EQ(Load_game(0, nullptr, 0), 0);
    EXPECT_EQ(questions(), std::vector<std::string>{asked});
    EXPECT_EQ(game.moves_played, 1);
    // Finished: no question.
    game.game_over = 1;
    boxes_.file_names = {"data/mine.rwg"};
    EXPECT_EQ(Load_game(0, nullptr, 0), 1);
    EXPECT_EQ(questions(), std::vector<std::string>{});
    EXPECT_EQ(game.moves_played, 0);
}

// A finished game loaded from the options menu keeps exactly one closing line in its record,
// whatever ended it: the end-of-game check announces a win again, but it cannot see that the
// side to move had no legal move.
struct FinishedCase {
    const char* name;
    std::vector<const char*> picture;
    int16_t side;
    const char* closing;
};

class FinishedGameLoad : public SavedGameTest,
                         public ::testing::WithParamInterface<FinishedCase> {};

TEST_P(FinishedGameLoad, KeepsOneClosingLine) {
    const FinishedCase& c = GetParam();
    test::New_test_game(5, 2);
    const std::vector<const char*>& rows = c.picture;
    Set_up_position(rows.data(), 5, c.side);
    game.game_over = 1;
    Record_write(c.closing);
    Open_record(0, 0);
    save("data/finished.rwg");
    const std::string record_before = snapshot()->record;
    ASSERT_EQ(record_before.substr(record_before.size() - std::strlen(c.closing)), c.closing);
    test::New_test_game(7, 2);
    boxes_.file_names = {"data/finished.rwg"};
    boxes_.yes_no_answers = {kResultYes};
    ASSERT_EQ(Load_game(0, nullptr, 0), 1);
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(snapshot()->record, record_before);
}

INSTANTIATE_TEST_SUITE_P(Endings, FinishedGameLoad,
                         ::testing::Values(FinishedCase{"NoLegalMoves",
                                                        {
                                                            "BW...",
                                                            "W....",
                                                            "..K..",
                                                            ".....",
                                                            ".....",
                                                        },
                                                        -1,
                                                        "The game is a draw!  (No legal moves).\n"},
                                           FinishedCase{"KingEscaped",
                                                        {
                                                            "..K..",
                                                            ".....",
                                                            "...W.",
                                                            "B....",
                                                            ".....",
                                                        },
                                                        -1,
                                                        "White Wins!\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that is not a saved game at all, an empty one among them, is refused with one box.
TEST_F(SavedGameTest, WrongFirstLineOrAnEmptyFileGivesOneBox) {
    test::New_test_game(7, 1);
    test::Write_file("data/wrong.txt", "V0.2\nrest\n");
    Code_copy("data/wrong.txt", "data/wrong.rwg", true);
    test::Write_file("data/empty.rwg", "");
    for (const char* name : {"data/wrong.rwg", "data/empty.rwg"}) {
        boxes_.messages.clear();
        const auto before = snapshot();
        EXPECT_EQ(Load_game(1, name, 1), 0);
        expect_restored(*before, *snapshot());
        EXPECT_EQ(boxes_.messages,
                  (std::vector<std::string>{std::string("ERROR ") + name +
                                            " doesn't look|like a valid game file.|8|85,245"}));
    }
    EXPECT_EQ(data_files(),
              (std::vector<std::string>{"empty.rwg", "runeward.txt", "wrong.rwg", "wrong.txt"}));
}

TEST_F(SavedGameTest, MissingFileIsReported) {
    test::New_test_game(7, 1);
    const std::string long_name = "data/" + std::string(70, 'n') + ".rwg";
    EXPECT_EQ(Load_game(1, long_name.c_str(), 1), 0);
    ASSERT_EQ(boxes_.messages.size(), 1u);
    EXPECT_EQ(boxes_.messages[0], "ERROR Can't load game file " + long_name.substr(0, 59) +
                                      "|It may not exist.|8|85,245");
}

// A damaged copy of a good saved game: the text with one change.
struct Damage {
    const char* name;
    std::string (*apply)(const std::string& text);
    const char* reason = nullptr;  // what the second box says, where the case pins it
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line + "\n";
    }
    return out;
}

// Line numbers (0-based) of the numbers after the tag, the pane lines and the names.
constexpr int kBoardSizeLine = 18;
constexpr int kMovesPlayedLine = 22;
constexpr int kGameOverLine = 25;
constexpr int kKingRowLine = 28;
constexpr int kLastCaptureLine = 33;
constexpr int kPackedSizeLine = 35;
constexpr int kUseReplyLine = 36;
constexpr int kPvEndLine = 38;

std::string set_line(const std::string& text, int index, const std::string& value) {
    auto lines = split(text);
    lines[index] = value;
    return join(lines);
}

// Where the sections after the numbers start: the expected line (after the board), the
// repetition flags and the history.
int expected_line_start(const std::vector<std::string>& lines) {
    const int n = std::stoi(lines[kBoardSizeLine]);
    return kPvEndLine + 11 + n * n;
}

int repetition_flags_start(const std::vector<std::string>& lines) {
    return expected_line_start(lines) + 4 * (std::stoi(lines[kPvEndLine]) + 1);
}

int history_start(const std::vector<std::string>& lines) {
    return repetition_flags_start(lines) + std::stoi(lines[kMovesPlayedLine]) + 1;
}

const Damage kDamages[] = {
    {"Empty", [](const std::string&) { return std::string(); }},
    {"TagOnly", [](const std::string&) { return std::string("V0.1\n"); }},
    {"TruncatedInTheNumbers", [](const std::string& t) { return t.substr(0, t.size() / 8); }},
    {"TruncatedInTheHistory", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
    {"TruncatedAtTheLastByte", [](const std::string& t) { return t.substr(0, t.size() - 3); }},
    {"HugeHalfMoveCount",
     [](const std::string& t) { return set_line(t, kMovesPlayedLine, "5000"); }},
    {"NegativeHalfMoveCount",
     [](const std::string& t) { return set_line(t, kMovesPlayedLine, "-3"); }},
    // One past the strong player, the last Asgard player there is.
    {"PersonalityPastTheLast", [](const std::string& t) { return set_line(t, 16, "30"); }},
    {"EvenBoardSize", [](const std::string& t) { return set_line(t, kBoardSizeLine, "8"); }},
    {"BoardTooLarge", [](const std::string& t) { return set_line(t, kBoardSizeLine, "15"); }},
    {"SmallerBoardSize", [](const std::string& t) { return set_line(t, kBoardSizeLine, "7"); }},
    {"KingOffTheBoard", [](const std::string& t) { return set_line(t, kKingRowLine, "40"); }},
    {"PackedSizeTooBig", [](const std::string& t) { return set_line(t, kPackedSizeLine, "200"); }},
    {"PackedSizeWrong", [](const std::string& t) { return set_line(t, kPackedSizeLine, "14"); }},
    {"ExpectedLineTooLong", [](const std::string& t) { return set_line(t, kPvEndLine, "14"); }},
    {"NotANumber", [](const std::string& t) { return set_line(t, kMovesPlayedLine, "1x"); }},
    {"NumberTooLongForSixteenBits",
     [](const std::string& t) { return set_line(t, kKingRowLine, "99999999999999999999"); }},
    {"BinaryBytes",
     [](const std::string& t) {
         return set_line(t, kKingRowLine, std::string("\x01\xff\x80", 3));
     }},
    {"HistoryMoveOffTheBoard",
     [](const std::string& t) {
         auto lines = split(t);
         lines[history_start(lines)] = "13";
         return join(lines);
     }},
    {"PackedByteOutOfRange",
     [](const std::string& t) {
         auto lines = split(t);
         lines[lines.size() - 2] = "256";
         return join(lines);
     }},
    {"KingMissingFromBoard",
     [](const std::string& t) {
         auto lines = split(t);
         for (size_t i = kPvEndLine + 11; i < lines.size(); ++i) {
             if (lines[i] == "2") {
                 lines[i] = "0";
                 break;
             }
         }
         return join(lines);
     }},
    // Fields that are each in range but do not fit together.
    {"CaptureSquareWithOneCoordinateNegative",
     [](const std::string& t) {
         auto lines = split(t);
         lines[history_start(lines) + 5] = "3";  // the first capture square becomes (-1, 3)
         return join(lines);
     },
     "a captured square is not on the board."},
    {"ClearedExpectedReplyToBePlayed",
     [](const std::string& t) {
         auto lines = split(t);
         const int old_end = std::stoi(lines[kPvEndLine]);
         const int pv1 = expected_line_start(lines) + 4;
         lines[kUseReplyLine] = "1";
         lines[kPvEndLine] = "1";
         // The expected line becomes pv[0] as it was and a cleared pv[1].
         lines.erase(lines.begin() + pv1, lines.begin() + pv1 + 4 * old_end);
         lines.insert(lines.begin() + pv1, 4, "-1");
         return join(lines);
     },
     "the expected reply is not a legal move."},
    {"HistoryMoveThatIsNotAMove",
     [](const std::string& t) {
         auto lines = split(t);
         const int first_move = history_start(lines);
         lines[first_move + 2] = lines[first_move];
         lines[first_move + 3] = lines[first_move + 1];
         return join(lines);
     },
     "a half-move of the history is not legal."},
    {"RepetitionFlagSet",
     [](const std::string& t) {
         auto lines = split(t);
         lines[repetition_flags_start(lines)] = "1";
         return join(lines);
     },
     "a repetition flag does not match the game."},
    {"LastCaptureMoved",
     [](const std::string& t) {
         return set_line(t, kLastCaptureLine, split(t)[kLastCaptureLine] == "0" ? "1" : "0");
     },
     "the last capture does not match the history."},
    {"VeryLongNameLine",
     [](const std::string& t) { return set_line(t, 11, std::string(5000, 'A')); }},
};

class DamagedFileTest : public SavedGameTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithoutTouchingTheGame) {
    Seed_random(5);
    test::New_test_game(9, 1);
    for (int i = 0; i < 12; ++i) {
        test::Play_random_move();
    }
    const std::string good = decoded_save();
    fs::remove("data/plain.rwg");
    fs::remove("data/plain.txt");
    {
        std::ofstream plain("data/bad.txt", std::ios::binary);
        plain << GetParam().apply(good);
    }
    Code_copy("data/bad.txt", "data/bad.rwg", true);
    fs::remove("data/bad.txt");
    const auto before = snapshot();
    EXPECT_EQ(Load_game(1, "data/bad.rwg", 1), 0);
    expect_restored(*before, *snapshot());
    // A damaged saved game gets the reason in a second box; a file that is not one at all only
    // the first.
    const bool tagged = GetParam().apply(good).rfind("V0.1\n", 0) == 0;
    ASSERT_EQ(boxes_.messages.size(), tagged ? 2u : 1u);
    EXPECT_EQ(boxes_.messages[0],
              "ERROR data/bad.rwg doesn't look|like a valid game file.|8|85,245");
    if (GetParam().reason != nullptr) {
        EXPECT_EQ(boxes_.messages[1], std::string("ERROR It is damaged: ") + GetParam().reason +
                                          "|The game in progress goes on.|8|85,245");
    }
    EXPECT_EQ(data_files(), (std::vector<std::string>{"bad.rwg", "runeward.txt"}));
    // The record is still open for the next move.
    Record_write("more\n");
    Open_record(0, 0);
    EXPECT_EQ(test::Read_file(kRecordPath), before->record + "more\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Games of other rule sets than ours

class RuleSetRoundTrip : public SavedGameTest, public ::testing::WithParamInterface<RuleSetId> {};

// A game of each other rule set, saved at many points and loaded over a game of our own rules,
// comes back whole with its rule set, and the referee plays on from there.
TEST_P(RuleSetRoundTrip, RestoresTheGameAndItsRuleSetAtManyPoints) {
    ScopedPlayMode mode(false);
    Seed_random(21);
    std::memset(&players, 0, sizeof players);
    test::New_test_game(0, 2, -1, GetParam());
    ASSERT_FALSE(Game_plays_own_rules());
    int points = 0;
    for (int step = 0; step < 160; ++step) {
        if (step % 20 == 0 || game.game_over == 1) {
            ASSERT_NO_FATAL_FAILURE(expect_save_and_load_restore("data/point.rwg"));
            ++points;
        }
        if (!test::Play_random_move()) {
            break;
        }
    }
    EXPECT_GE(points, 2);
    EXPECT_EQ(data_files(), (std::vector<std::string>{"point.rwg", "runeward.txt"}));
}

INSTANTIATE_TEST_SUITE_P(RuleSets, RuleSetRoundTrip,
                         ::testing::Values(RuleSetId::kBrandubh, RuleSetId::kTablut,
                                           RuleSetId::kSeaBattle, RuleSetId::kFetlar,
                                           RuleSetId::kCopenhagen, RuleSetId::kTawlbwrdd),
                         [](const auto& info) {
                             std::string name = Rule_set_name(info.param);
                             std::erase(name, ' ');
                             return name;
                         });

// A Copenhagen game in which the defenders take f2 on the way and then, with their last
// half-move onto the flank i1, the shieldwall of five attackers d1 to h1.
const char* const kShieldwallGame[] = {"d11-d10", "e5-e2", "d10-d11", "g5-g2", "d11-d10", "f4-f2",
                                       "d10-d11", "d6-d2", "d11-d10", "h6-h2", "d10-d11", "e6-c6",
                                       "d11-d10", "g6-i6", "d10-d11", "c6-c1", "d11-d10", "i6-i1"};

void play_copenhagen_game(size_t half_moves) {
    test::New_test_game(0, 2, -1, RuleSetId::kCopenhagen);
    for (size_t i = 0; i < half_moves; ++i) {
        test::Play_move(test::Parse(kShieldwallGame[i]));
    }
}

// The file holds the first three squares of a half-move's captures; the five of the shieldwall
// come back from the referee, and so does the count of pieces taken.
TEST_F(SavedGameTest, AShieldwallOfFiveTakenComesBackWhole) {
    ScopedPlayMode mode(false);
    play_copenhagen_game(std::size(kShieldwallGame));
    const std::vector<Square> wall = {{0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}};
    std::vector<Square> taken = Captures_of_half_move(17);
    std::sort(taken.begin(), taken.end(),
              [](const Square& a, const Square& b) { return a.col < b.col; });
    ASSERT_EQ(taken, wall);
    EXPECT_EQ(control.captured_black, 6);
    for (int col = 3; col <= 7; ++col) {
        EXPECT_EQ(game.board[0][col], kEmpty) << col;
    }
    ASSERT_NO_FATAL_FAILURE(expect_save_and_load_restore("data/wall.rwg"));
    EXPECT_EQ(control.captured_black, 6);
}

// A game of another rule set from a position set up (as a record may begin one), with the
// defenders to move, is saved from that position and comes back.
TEST_F(SavedGameTest, AGameOfAnotherRuleSetFromAPositionSetUpComesBack) {
    ScopedPlayMode mode(false);
    Seed_random(9);
    std::memset(&players, 0, sizeof players);
    test::New_test_game(0, 2, -1, RuleSetId::kBrandubh);
    test::Set_position(
        {"...B...", ".......", "..W....", "B..K..B", ".......", "....W..", "...B..."}, kWhite);
    ASSERT_TRUE(Start_game_from_position());
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(test::Play_random_move());
    }
    ASSERT_NO_FATAL_FAILURE(expect_save_and_load_restore("data/set-up.rwg"));
}

// The rule set is one line after the packed positions, only for a game of another rule set:
// a file of our own rules is as files always were (see GameBeforeAnyMoveHasOneOfEachTable).
TEST_F(SavedGameTest, TheRuleSetIsALineAfterThePackedPositions) {
    play_copenhagen_game(0);
    const auto lines = split(decoded_save());
    // The tables of an 11 x 11 board before any move, counted as GameBeforeAnyMoveHasOneOfEachTable
    // counts them (121 cells, 32 bytes a packed position), then the line of the rule set.
    const size_t expected = 1 + 10 + 4 + 24 + 10 + 121 + 4 + 1 + 0 + 5 + 32 + 1;
    ASSERT_EQ(lines.size(), expected);
    EXPECT_EQ(lines[kBoardSizeLine], "11");
    EXPECT_EQ(lines.back(), "rules:Copenhagen");
}

// The classic mode plays our own rules alone: it does not load a game of another rule set, which
// stays in its file for the default mode.
TEST_F(SavedGameTest, TheClassicModeLeavesAGameOfAnotherRuleSetInItsFile) {
    play_copenhagen_game(4);
    save("data/copenhagen.rwg");
    Seed_random(4);
    test::New_test_game(9, 1);
    test::Play_random_move();
    const auto before = snapshot();
    EXPECT_EQ(Load_game(1, "data/copenhagen.rwg", 1), 0);
    expect_restored(*before, *snapshot());
    EXPECT_TRUE(Game_plays_own_rules());
    EXPECT_EQ(boxes_.messages, (std::vector<std::string>{
                                   "ERROR Copenhagen is played outside the classic mode|only. The "
                                   "game in progress goes on.|8|85,245"}));
    ScopedPlayMode mode(false);
    ASSERT_EQ(Load_game(1, "data/copenhagen.rwg", 1), 1);
    EXPECT_EQ(Game_board_rule_set(), RuleSetId::kCopenhagen);
    EXPECT_EQ(game.moves_played, 4);
}

// A game saved before this version (our own rules, no line of a rule set) loads as our own
// rules whatever rule set the game on the board played, and is saved again as it was.
TEST_F(SavedGameTest, AnOldSavedGameLoadsAsOurOwnRules) {
    play_copenhagen_game(4);
    fs::copy_file(std::string(RUNEWARD_SOURCE_DIR) + "/tests/game/saved/old-9x9.rwg",
                  "data/old.rwg");
    ASSERT_EQ(Load_game(1, "data/old.rwg", 1), 1);
    EXPECT_TRUE(Game_plays_own_rules());
    EXPECT_EQ(Game_board_rule_set(), RuleSetId::kRuneward);
    EXPECT_EQ(Game_rule_set(), RuleSetId::kRuneward);
    EXPECT_EQ(game.params.board_size, 9);
    EXPECT_EQ(game.moves_played, 12);
    EXPECT_EQ(game.side, kBlack);
    EXPECT_STREQ(players.black_name, "Tyr One-Hand");
    save("data/again.rwg");
    EXPECT_EQ(test::Read_file("data/again.rwg"), test::Read_file("data/old.rwg"));
    // It goes on by our own rules.
    EXPECT_TRUE(test::Play_random_move());
    EXPECT_EQ(game.moves_played, 13);
}

// Print names the rule set of a game of another rule set after the board size, before and
// after a save and load; a game of our own rules prints as it did.
TEST_F(SavedGameTest, APrintNamesAnotherRuleSet) {
    ScopedPlayMode mode(false);
    play_copenhagen_game(6);
    const auto print = [this] {
        boxes_.file_names = {"data/prntgame.txt"};
        Print_game();
        return split(test::Read_file("data/prntgame.txt"));
    };
    const auto printed = print();
    ASSERT_GE(printed.size(), 4u);
    EXPECT_EQ(printed[1], "Board Size: 11");
    EXPECT_EQ(printed[2], "Rules: Copenhagen");
    EXPECT_EQ(printed[3].rfind("BLACK: You (Midgard)", 0), 0u) << printed[3];
    EXPECT_EQ(printed.size(), split(test::Read_file(kRecordPath)).size() + 1);
    save("data/copenhagen.rwg");
    test::New_test_game(11, 2);
    EXPECT_EQ(print()[2].rfind("BLACK: ", 0), 0u);
    ASSERT_EQ(Load_game(1, "data/copenhagen.rwg", 1), 1);
    EXPECT_EQ(print(), printed);
}

// A damaged line of the rule set, or a history its rule set refuses, is refused with the
// reason; the game in progress goes on untouched.
struct RuleSetDamage {
    const char* name;
    void (*apply)(std::vector<std::string>* lines);
    const char* reason;
    bool on_rules_line;  // the reason names the line of the rule set
};

const RuleSetDamage kRuleSetDamages[] = {
    {"UnknownRuleSet", [](auto* l) { l->back() = "rules:Hnefatafl"; },
     "no rule set is named \"Hnefatafl\".", true},
    {"LongUnknownName", [](auto* l) { l->back() = "rules:Alea Evangelii of the Long Winter"; },
     "no rule set is named \"Alea Evangelii of...\".", true},
    {"RuleSetOfAnotherBoard", [](auto* l) { l->back() = "rules:Brandubh"; },
     "Brandubh is not played on this board.", true},
    // d11-a11: our own rules have no corners, Copenhagen's corners are the king's.
    {"AMoveOnlyOurRulesAllow",
     [](auto* l) {
         const int first = history_start(*l);
         (*l)[first + 2] = "10";
         (*l)[first + 3] = "0";
     },
     "a half-move of the history is not legal.", false},
};

class RuleSetDamageTest : public SavedGameTest,
                          public ::testing::WithParamInterface<RuleSetDamage> {};

TEST_P(RuleSetDamageTest, IsRefusedWithTheReason) {
    play_copenhagen_game(4);
    auto lines = split(decoded_save());
    fs::remove("data/plain.rwg");
    fs::remove("data/plain.txt");
    GetParam().apply(&lines);
    test::Write_file("data/bad.txt", join(lines));
    Code_copy("data/bad.txt", "data/bad.rwg", true);
    fs::remove("data/bad.txt");
    Seed_random(8);
    test::New_test_game(9, 1);
    test::Play_random_move();
    const auto before = snapshot();
    EXPECT_EQ(Load_game(1, "data/bad.rwg", 1), 0);
    expect_restored(*before, *snapshot());
    EXPECT_TRUE(Game_plays_own_rules());
    ASSERT_EQ(boxes_.messages.size(), 2u);
    const std::string where =
        GetParam().on_rules_line ? "line " + std::to_string(lines.size()) + ": " : "";
    EXPECT_EQ(boxes_.messages[1], "ERROR It is damaged: " + where + GetParam().reason +
                                      "|The game in progress goes on.|8|85,245");
    EXPECT_EQ(data_files(), (std::vector<std::string>{"bad.rwg", "runeward.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, RuleSetDamageTest, ::testing::ValuesIn(kRuleSetDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Read_line over a decoded text: each read's count, what it answers (the characters it took from
// the file, 0 at the end) and the text it leaves in the buffer.
struct LineRead {
    int count;
    int taken;
    const char* text;
};

struct ReadLineCase {
    const char* name;
    const char* file;
    std::vector<LineRead> reads;
};

const ReadLineCase kReadLineCases[] = {
    {"KeepsAtMostCountMinusOneCharacters",
     "V0.1\nV0.12\nabc\r\nlast",
     {{5, 5, "V0.1"},
      {5, 5, "V0.1"},  // the fifth character gives way to the terminator
      {5, 1, ""},
      {21, 5, "abc"},
      {21, 4, "last"},
      {21, 0, ""}}},
    // Longest items with CR LF line ends: a 20-character name read with a count of 21 and a
    // 24-character move-list line read with 25 stay on their own lines.
    {"TakesACarriageReturnBeforeTheLineFeedAsPartOfTheLineEnd",
     "Sigrun Stormbrow III\r\nnext\r\n    c3-c4        (-1000)\r\nlast\r\n",
     {{21, 22, "Sigrun Stormbrow III"},
      {21, 6, "next"},
      {25, 26, "    c3-c4        (-1000)"},
      {25, 6, "last"},
      {25, 0, ""}}},
};

class ReadLineTest : public ::testing::TestWithParam<ReadLineCase> {};

TEST_P(ReadLineTest, ReadsTheFileLineByLine) {
    TextLines f(GetParam().file);
    char buffer[32];
    int k = 0;
    for (const LineRead& read : GetParam().reads) {
        SCOPED_TRACE("read " + std::to_string(++k));
        EXPECT_EQ(f.Read_line(buffer, read.count), read.taken);
        EXPECT_STREQ(buffer, read.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ReadLineTest, ::testing::ValuesIn(kReadLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SavedGameTest, PrintIsACopyOfTheRecord) {
    Seed_random(3);
    test::New_test_game(7, 2);
    boxes_.file_names = {"data/prntgame.txt"};
    Print_game();
    EXPECT_EQ(split(test::Read_file("data/prntgame.txt")).size(), 4u);  // two Midgard players
    while (test::Play_random_move()) {
    }
    boxes_.file_names = {"data/prntgame.txt"};
    Print_game();
    std::fflush(record.record_file);
    const std::string printed = test::Read_file("data/prntgame.txt");
    EXPECT_EQ(printed, test::Read_file(kRecordPath));
    const auto lines = split(printed);
    ASSERT_EQ(game.game_over, 1);
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(lines.back()[0]))) << lines.back();
    // The record is open for appending afterwards.
    Record_write("x\n");
    Open_record(0, 0);
    EXPECT_EQ(test::Read_file(kRecordPath), printed + "x\n");
}

TEST_F(SavedGameTest, PrintWithoutAGameOrWithAnUnwritableName) {
    control.no_game = 1;
    Print_game();
    EXPECT_EQ(boxes_.messages, (std::vector<std::string>{"No game to print.||8|116,245"}));
    test::New_test_game(7, 1);
    boxes_.messages.clear();
    boxes_.file_names = {"data/no such folder/p.txt"};
    Print_game();
    EXPECT_EQ(boxes_.messages.back(), "ERROR Can't open file to print to.||8|-1,-1");
}

// Outside the classic mode a save and a print from the file dialog say where they went; the
// classic mode says nothing after a save that worked.
TEST_F(SavedGameTest, ASaveOrAPrintSaysWhereItWentOutsideTheClassicMode) {
    test::New_test_game(7, 1);
    int16_t status = -1;
    boxes_.file_names = {"data/quiet.rwg"};
    Save_game(0, nullptr, 0, 0, &status);
    EXPECT_EQ(boxes_.messages, (std::vector<std::string>{"FILE SAVE FILE NAME|runeward.rwg|1"}));
    ScopedPlayMode mode(false);
    boxes_.messages.clear();
    boxes_.file_names = {"data/game1.rwg"};
    Save_game(0, nullptr, 0, 0, &status);
    EXPECT_EQ(status, kSaveDone);
    EXPECT_EQ(boxes_.messages.back(), "Saved as game1.rwg|in data|8|-1,-1");
    boxes_.file_names = {"data/prntgame.txt"};
    Print_game();
    EXPECT_EQ(boxes_.messages.back(), "Printed as prntgame.txt|in data|8|-1,-1");
    // A program's own save (the settings' set-aside game, a closed window) tells nothing.
    boxes_.messages.clear();
    save("data/aside.rwg");
    EXPECT_TRUE(boxes_.messages.empty());
    // A failed print says only that it failed.
    boxes_.file_names = {"data/no such folder/p.txt"};
    Print_game();
    EXPECT_EQ(boxes_.messages.back(), "ERROR Can't open file to print to.||8|-1,-1");
}

// After Swap sides the printed record names the players as they are at the end, in its header
// and in the winner's closing line; the working record and a game saved before the swap keep
// the names of the start.
TEST_F(SavedGameTest, APrintAfterSwapSidesNamesThePlayersAtTheEnd) {
    ScopedPlayMode mode(false);
    test::New_test_game(5, 1, -1);  // You (Midgard) with black against Gudrun the Grey
    const std::string header_before = split(test::Read_file(kRecordPath))[2];
    EXPECT_EQ(header_before, "BLACK: You (Midgard)    WHITE: Gudrun the Grey (Asgard)");
    save("data/before.rwg");
    // Swap sides, as the game menu does it: the names and the person's colour change places.
    game.params.midgard_colour = 1;
    std::swap(players.black_name, players.white_name);
    // The king has escaped: white wins.
    const std::vector<const char*> rows = {"..K..", ".....", "...W.", "B....", "....."};
    Set_up_position(rows.data(), 5, -1);
    game.game_over = 1;
    Record_write("White Wins!\n");
    Open_record(0, 0);
    boxes_.file_names = {"data/prntgame.txt"};
    Print_game();
    const auto printed = split(test::Read_file("data/prntgame.txt"));
    EXPECT_EQ(printed[2], "BLACK: Gudrun the Grey (Asgard)    WHITE: You (Midgard)");
    EXPECT_EQ(printed.back(), "White Wins! (You)");
    std::fflush(record.record_file);
    const auto working = split(test::Read_file(kRecordPath));
    EXPECT_EQ(working[2], header_before);
    EXPECT_EQ(working.back(), "White Wins!");
    // Every other line is the record's own.
    ASSERT_EQ(printed.size(), working.size());
    for (size_t i = 3; i + 1 < printed.size(); ++i) {
        EXPECT_EQ(printed[i], working[i]) << i;
    }
    // The game saved before the swap loads as it was.
    ASSERT_EQ(Load_game(1, "data/before.rwg", 1), 1);
    EXPECT_STREQ(players.black_name, "You");
    EXPECT_EQ(game.params.midgard_colour, -1);
    std::fflush(record.record_file);
    EXPECT_EQ(split(test::Read_file(kRecordPath))[2], header_before);
}

// Printed_record on its own: a draw's closing line and a record without a header line of players
// stay as they are.
TEST(PrintedRecord, OnlyThePlayersLineAndAWinnersLineChange) {
    ScopedPlayMode mode(false);
    std::snprintf(players.black_name, sizeof players.black_name, "Ottar");
    std::snprintf(players.white_name, sizeof players.white_name, "You");
    game.params.game_type = 2;
    GameStatus drawn;
    drawn.reason = EndReason::kRepetition;
    GameStatus black_won;
    black_won.reason = EndReason::kKingCaptured;
    black_won.winner = kBlack;
    const std::string draw =
        "Date\nBoard Size:  7\nBLACK: A (Midgard)    WHITE: B (Midgard)\n\n"
        "  1.a4-c4        (   0)\nThe game is a draw!  (Position repeated 3 times).\n";
    EXPECT_EQ(Printed_record(draw, drawn),
              "Date\nBoard Size:  7\nBLACK: Ottar (Midgard)    WHITE: You (Midgard)\n\n"
              "  1.a4-c4        (   0)\nThe game is a draw!  (Position repeated 3 times).\n");
    EXPECT_EQ(Printed_record("Date\nBoard\n", black_won), "Date\nBoard\n");
    EXPECT_EQ(
        Printed_record("a\nb\nBLACK: A (Midgard)    WHITE: B (Midgard)\nBlack Wins!\n", black_won),
        "a\nb\nBLACK: Ottar (Midgard)    WHITE: You (Midgard)\nBlack Wins! (Ottar)\n");
    // A name longer than the screen's 19 characters is printed as the screens show it.
    std::snprintf(players.black_name, sizeof players.black_name, "Thorfinn Thordarsson");
    EXPECT_EQ(
        Printed_record("a\nb\nBLACK: A (Midgard)    WHITE: B (Midgard)\nBlack Wins!\n", black_won),
        "a\nb\nBLACK: Thorfinn Thordar... (Midgard)    WHITE: You (Midgard)\n"
        "Black Wins! (Thorfinn Thordar...)\n");
    std::memset(players.black_name, 0, sizeof players.black_name);  // no long name left behind
    // A game that goes on, and a record whose last line is not the win's closing line, keep
    // their lines.
    EXPECT_EQ(Printed_record("a\nb\nc\nBlack Wins!\n", GameStatus{}), "a\nb\nc\nBlack Wins!\n");
    EXPECT_EQ(Printed_record("a\nb\nc\nWhite Wins!\n", black_won), "a\nb\nc\nWhite Wins!\n");
}

// The printed date is written year first, as calendars write it (the record's own line, which
// saved games keep, reads "14\12\2026"); a line that is no date line stays as it is.
TEST(PrintedRecord, TheDateIsWrittenAsCalendarsWriteIt) {
    struct Case {
        const char* line;
        const char* printed;
    };
    const Case cases[] = {
        {"Date (DMY): 14\\12\\2026   Time (H:M:S): 13:05:09.",
         "Date: 2026-12-14   Time: 13:05:09."},
        {"Date (DMY): 1\\2\\2027   Time (H:M:S):  9:00:00.", "Date: 2027-02-01   Time: 09:00:00."},
        {"Date (DMY): 1\\2\\2027", "Date (DMY): 1\\2\\2027"},
        {"Date", "Date"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calendar_date_line(c.line), c.printed);
    }
    std::tm when{};
    when.tm_mday = 14;
    when.tm_mon = 11;
    when.tm_year = 126;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 3;
    const std::string record = Record_date_line(when) + "\nBoard Size:  7\n";
    {
        ScopedPlayMode mode(false);
        EXPECT_EQ(Printed_record(record, GameStatus{}),
                  "Date: 2026-12-14   Time: 09:05:03.\nBoard Size:  7\n");
    }
}

// One piece walking round the perimeter of a rectangle, a square a step.
struct Walk {
    int16_t top, left, bottom, right;
    Move step(int k) const {
        std::vector<Square> ring;
        for (int16_t c = left; c < right; ++c)
            ring.push_back({top, c});
        for (int16_t r = top; r < bottom; ++r)
            ring.push_back({r, right});
        for (int16_t c = right; c > left; --c)
            ring.push_back({bottom, c});
        for (int16_t r = bottom; r > top; --r)
            ring.push_back({r, left});
        const Square& a = ring[k % ring.size()];
        const Square& b = ring[(k + 1) % ring.size()];
        return Move{a.row, a.col, b.row, b.col};
    }
};

// A game that reaches 1001 half-moves: a black and a white piece walk rings of 22 and 24 squares,
// so no position comes a third time before the limit. The limit ends the game as a draw, the
// file of the ended game loads back, and the same file saying the game goes on is refused: its
// next half-move would have no place in the history.
TEST_F(SavedGameTest, TheThousandAndFirstHalfMoveEndsTheGame) {
    test::New_test_game(13, 2);
    test::Set_position(
        {".............", ".............", ".............", ".............", "W............",
         ".............", "......K......", ".............", ".............", ".............",
         ".............", ".............", "B............"},
        -1);
    const Walk black{0, 0, 4, 7};   // 22 squares, from a1
    const Walk white{8, 0, 12, 8};  // 24 squares, from a9
    for (int i = 0; i < kHistorySize; ++i) {
        ASSERT_EQ(game.game_over, 0) << i;
        test::Play_move(i % 2 == 0 ? black.step(i / 2) : white.step(i / 2));
    }
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(boxes_.messages.back(),
              "The game is a draw! (Maximum|number of moves reached).|7|84,137");
    const std::string text = decoded_save();
    EXPECT_EQ(Load_game(1, "data/plain.rwg", 1), 1);
    EXPECT_EQ(game.moves_played, kHistorySize);
    boxes_.messages.clear();
    test::Write_file("data/going_on.txt", set_line(text, kGameOverLine, "0"));
    Code_copy("data/going_on.txt", "data/going_on.rwg", true);
    EXPECT_EQ(Load_game(1, "data/going_on.rwg", 1), 0);
    ASSERT_EQ(boxes_.messages.size(), 2u);
    EXPECT_EQ(boxes_.messages[1],
              "ERROR It is damaged: the game is over but the file says it goes on.|The game in "
              "progress goes on.|8|85,245");
}

// A save that cannot be written whole reports the failure and leaves the file it was to replace
// as it was: a full device, a write past the file-size limit, a folder where the file would go.
TEST_F(SavedGameTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    Seed_random(5);
    test::New_test_game(9, 1);
    for (int i = 0; i < 30 && test::Play_random_move(); ++i) {
    }
    test::Write_file("data/old.rwg", "the old save\n");
    int16_t status = kSaveDone;
    for (const char* name : {"/dev/full", "data"}) {
        status = kSaveDone;
        EXPECT_EQ(Save_game(1, name, 0, 0, &status), nullptr);
        EXPECT_EQ(status, kSaveFailed) << name;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    const int result = test::Run_with_file_size_limit(4096, [] {
        int16_t child_status = kSaveDone;
        Save_game(1, "data/old.rwg", 0, 0, &child_status);
        return child_status;
    });
    EXPECT_EQ(result, kSaveFailed);
    EXPECT_EQ(test::Read_file("data/old.rwg"), "the old save\n");
    EXPECT_EQ(data_files(), (std::vector<std::string>{"old.rwg", "runeward.txt"}));
    // The same save without the limit succeeds.
    save("data/old.rwg");
    EXPECT_NE(test::Read_file("data/old.rwg"), "the old save\n");
}

TEST_F(SavedGameTest, AFailedPrintIsReported) {
    test::New_test_game(7, 1);
    boxes_.file_names = {"/dev/full"};
    Print_game();
    EXPECT_EQ(boxes_.messages.back(), "ERROR Can't open file to print to.||8|-1,-1");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace rw
