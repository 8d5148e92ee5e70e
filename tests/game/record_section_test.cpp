// The move record through a saved game: every move line survives a save, a set-aside visit and
// an older save that lost some, and a take back in a loaded game leaves the record and the move
// list as in a game that was never saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/coded_file.h"
#include "game/print_game.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "game/take_back.h"
#include "game_fixture.h"

namespace rw {
namespace {

using Lines = std::vector<std::string>;

Lines split(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string join(const Lines& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line + "\n";
    }
    return out;
}

bool is_continuation(const std::string& line) {
    return line.rfind(std::string(10, ' '), 0) == 0;
}

// The lines after the header (which ends with its empty line).
Lines after_header(const Lines& lines) {
    size_t i = 0;
    while (i < lines.size() && !lines[i].empty()) {
        ++i;
    }
    return Lines(lines.begin() + static_cast<long>(std::min(i + 1, lines.size())), lines.end());
}

// The printed record without its continuation lines: the header, one line per half-move, and
// the closing line of a finished game.
Lines printed_moves(const Lines& printed) {
    Lines out;
    for (const auto& line : printed) {
        if (!is_continuation(line)) {
            out.push_back(line);
        }
    }
    return out;
}

int continuation_lines(const Lines& printed) {
    int count = 0;
    for (const auto& line : printed) {
        count += is_continuation(line) ? 1 : 0;
    }
    return count;
}

struct PaneState {
    Lines lines;
    int16_t list_line;
    bool operator==(const PaneState&) const = default;
};

PaneState panes() {
    PaneState state{{}, control.list_line};
    for (const auto& line : control.move_list_lines) {
        state.lines.emplace_back(line);
    }
    return state;
}

void PrintTo(const PaneState& state, std::ostream* out) {
    *out << "list_line " << state.list_line << "\n" << join(state.lines);
}

class RecordSectionTest : public test::GameFilesTest {
  protected:
    // Print to file, as the options menu does it.
    Lines print() {
        boxes_.file_names = {"data/printed.txt"};
        Print_game();
        return split(test::Read_file("data/printed.txt"));
    }
    void save(const char* name) {
        int16_t status = -1;
        EXPECT_EQ(Save_game(1, name, 0, 0, &status), nullptr);
        ASSERT_EQ(status, kSaveDone);
    }
    void load(const char* name) {
        // Another game in between, so that nothing of the saved one is left on the board.
        test::New_test_game(7, 2);
        test::Play_random_move();
        ASSERT_EQ(Load_game(1, name, 1), 1);
    }
    // A game between two computers of up to `half_moves` half-moves, each with an expected line
    // of 1 to 13 half-moves, so that about half of them take a continuation line in the record.
    // header_type 2 gives the record the four-line header of two Midgard players, as when the
    // players are changed in the settings menu during the game.
    static void play_long_game(uint32_t seed, int16_t header_type, int half_moves) {
        Seed_random(seed);
        test::New_test_game(9, header_type);
        game.params.game_type = 0;
        for (int i = 0; i < half_moves; ++i) {
            const int16_t plies = static_cast<int16_t>(1 + Random_number() % 13);
            if (!test::Play_random_computer_move(plies)) {
                break;
            }
        }
    }
};

// ---- A save keeps every move line

enum class Route { kSaveAndLoad, kSetAside };

struct ThroughASaveCase {
    const char* name;
    Route route;
    int16_t header_type;
    int header_lines;
    uint32_t seed;
};

class ThroughASave : public RecordSectionTest,
                     public ::testing::WithParamInterface<ThroughASaveCase> {};

// The record section of a saved game holds h + 5 lines: the header, one line per half-move and
// room for as many continuation lines as the header leaves (none after a five-line header, one
// after a four-line one). The move lines come first, so a save, a load and a print give the
// printed moves of the game, and the continuation lines the section had room for.
TEST_P(ThroughASave, KeepsEveryMoveLine) {
    const ThroughASaveCase& c = GetParam();
    play_long_game(c.seed, c.header_type, 160);
    const Lines direct = print();
    ASSERT_GE(continuation_lines(direct), 10) << "the game shows no loss";
    ASSERT_GE(game.moves_played, 40);
    switch (c.route) {
        case Route::kSaveAndLoad:
            save("data/long.rwg");
            load("data/long.rwg");
            break;
        case Route::kSetAside: {
            // What the settings menu and the tutorial do with the game on the board.
            std::string name;
            ASSERT_TRUE(Set_aside_game(&name));
            test::New_test_game(7, 2);
            test::Play_random_move();
            Bring_back_game();
            Drop_set_aside_game(0);
            break;
        }
    }
    const Lines printed = print();
    EXPECT_EQ(printed_moves(printed), printed_moves(direct));
    EXPECT_EQ(after_header(printed_moves(printed)).size(),
              static_cast<size_t>(game.moves_played + game.game_over));
    // The continuation lines kept are the first ones, as far as the section had room.
    Lines expected;
    int room = 5 - c.header_lines;
    for (const auto& line : direct) {
        if (!is_continuation(line) || room-- > 0) {
            expected.push_back(line);
        }
    }
    EXPECT_EQ(printed, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Games, ThroughASave,
    ::testing::Values(ThroughASaveCase{"SaveAndLoad", Route::kSaveAndLoad, 0, 5, 21},
                      ThroughASaveCase{"SetAside", Route::kSetAside, 0, 5, 22},
                      ThroughASaveCase{"FourLineHeader", Route::kSaveAndLoad, 2, 4, 23},
                      ThroughASaveCase{"FourLineHeaderSetAside", Route::kSetAside, 2, 4, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Take back in a loaded game

struct Step {
    Lines printed;
    PaneState panes;
};

// Takes back `count` half-moves one by one, printing the game and noting the move list after
// each.
std::vector<Step> take_back(int count, const std::function<Lines()>& print) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) {
        Take_back(0);
        steps.push_back({printed_moves(print()), panes()});
    }
    return steps;
}

struct TakeBackCase {
    const char* name;
    int half_moves;  // the game ends earlier when it is over
    uint32_t seed;
};

class TakeBackAfterLoad : public RecordSectionTest,
                          public ::testing::WithParamInterface<TakeBackCase> {};

// Load, take back, print, compare: the record and the MOVES pane lines after each take back are
// those of the same game never saved, also when the game was finished.
TEST_P(TakeBackAfterLoad, GivesTheRecordAndMoveListOfTheGameNeverSaved) {
    const TakeBackCase& c = GetParam();
    play_long_game(c.seed, 0, c.half_moves);
    ASSERT_GE(continuation_lines(print()), 10);
    ASSERT_GE(game.moves_played, 20);
    save("data/game.rwg");
    const auto direct = take_back(4, [this] { return print(); });
    load("data/game.rwg");
    const auto loaded = take_back(4, [this] { return print(); });
    for (size_t i = 0; i < direct.size(); ++i) {
        SCOPED_TRACE("take back " + std::to_string(i + 1));
        EXPECT_EQ(loaded[i].printed, direct[i].printed);
        EXPECT_EQ(loaded[i].panes, direct[i].panes);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, TakeBackAfterLoad,
                         ::testing::Values(TakeBackCase{"GameGoingOn", 60, 31},
                                           TakeBackCase{"FinishedGame", 1001, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Older saves

// The saved game's text with its record section made as older versions made it: the first
// h + 5 lines of the record, so that continuation lines pushed the last move lines out.
std::string as_older_save(const std::string& text, const std::string& record) {
    Lines lines = split(text);
    const int h = std::stoi(lines[22]);  // moves_played
    const int p = std::stoi(lines[35]);  // packed_size
    const size_t section = lines.size() - static_cast<size_t>(p * (h + 1) + h + 5);
    const Lines old_record = split(record);
    for (int i = 0; i < h + 5; ++i) {
        lines[section + i] = i < static_cast<int>(old_record.size()) ? old_record[i] : "";
    }
    return join(lines);
}

// The fields of a move line that the MOVES pane shows: number to evaluation.
std::string fields(const std::string& line) {
    const size_t end = line.find(')', 17);
    return end == std::string::npos ? line : line.substr(0, end + 1);
}

// The number, move and captures of a move line, without the blanks after them.
std::string number_move_captures(const std::string& line) {
    std::string out = line.substr(0, 15);
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

struct OlderSaveCase {
    const char* name;
    int long_moves;  // computer moves at the end whose continuation takes a line of its own
    int lost;        // the move lines an older save of the game loses
};

class OlderSave : public RecordSectionTest, public ::testing::WithParamInterface<OlderSaveCase> {};

// A save made before the record section kept every move line lost one move line for each
// continuation line in the section. Loading it gives the record its move lines back: the fields
// of those the MOVES pane still shows, older ones from the history with their number, move and
// captures. A take back then removes the last half-move, not an earlier one.
TEST_P(OlderSave, GetsItsMoveLinesBack) {
    const OlderSaveCase& c = GetParam();
    Seed_random(41);
    test::New_test_game(9, 0);
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(test::Play_random_computer_move(static_cast<int16_t>(1 + i % 7)));
    }
    for (int i = 0; i < c.long_moves; ++i) {
        ASSERT_TRUE(test::Play_random_computer_move(12));
    }
    const int h = game.moves_played;
    std::fflush(record.record_file);
    const std::string record_text = test::Read_file(kRecordPath);
    save("data/new.rwg");
    ASSERT_TRUE(Code_copy("data/new.rwg", "data/new.txt", false));
    const std::string older = as_older_save(test::Read_file("data/new.txt"), record_text);
    test::Write_file("data/old.txt", older);
    ASSERT_TRUE(Code_copy("data/old.txt", "data/old.rwg", true));
    const Lines direct = printed_moves(print());
    const size_t first_move = direct.size() - static_cast<size_t>(h);
    const Lines record_lines = split(record_text);
    const Lines old_section(record_lines.begin(), record_lines.begin() + h + 5);
    const int present = static_cast<int>(printed_moves(old_section).size() - first_move);
    ASSERT_EQ(h - present, c.lost);
    const auto direct_steps = take_back(2, [this] { return print(); });

    boxes_.messages.clear();
    load("data/old.rwg");
    EXPECT_TRUE(boxes_.messages.empty()) << boxes_.messages.front();
    const Lines loaded = printed_moves(print());
    ASSERT_EQ(loaded.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        const int half_move = static_cast<int>(i) - static_cast<int>(first_move) + 1;
        if (half_move <= present) {
            EXPECT_EQ(loaded[i], direct[i]) << i;
        } else if (half_move > h - kMoveListLines) {
            EXPECT_EQ(loaded[i], fields(direct[i])) << i;
        } else {
            EXPECT_EQ(loaded[i], number_move_captures(direct[i])) << i;
        }
    }
    const auto loaded_steps = take_back(2, [this] { return print(); });
    for (size_t k = 0; k < direct_steps.size(); ++k) {
        SCOPED_TRACE("take back " + std::to_string(k + 1));
        const Lines& a = loaded_steps[k].printed;
        const Lines& b = direct_steps[k].printed;
        ASSERT_EQ(a.size(), b.size());
        EXPECT_EQ(fields(a.back()), fields(b.back()));
        const PaneState& x = loaded_steps[k].panes;
        const PaneState& y = direct_steps[k].panes;
        EXPECT_EQ(x.list_line, y.list_line);
        // Lines that come back at the top are taken from the record: whole where the record
        // had the half-move's fields.
        const int top = h - static_cast<int>(k) - kMoveListLines;
        for (int i = 0; i < kMoveListLines; ++i) {
            const int half_move = top + i;
            const bool whole = half_move <= present || half_move > h - kMoveListLines;
            EXPECT_EQ(x.lines[i], whole ? y.lines[i] : number_move_captures(y.lines[i])) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, OlderSave,
                         ::testing::Values(OlderSaveCase{"ThreeLinesLost", 6, 3},
                                           OlderSaveCase{"MoreLostThanThePaneShows", 28, 14}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
