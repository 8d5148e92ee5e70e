// The match runner: splitting engine commands, the Elo figures and the table, and the
// referee's verdicts on a scripted stand-in engine.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine_process.h"
#include "files/file_ops.h"
#include "game/tafl_record.h"
#include "match.h"
#include "match_table.h"
#include "referee.h"
#include "rules/random.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"

namespace rw::match {
namespace {

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A record without its date tag.
std::string record_without_date(const std::filesystem::path& path) {
    std::string text = read_file(path);
    const size_t date = text.find("[date:");
    if (date != std::string::npos) {
        text.erase(date, text.find('\n', date) + 1 - date);
    }
    return text;
}

std::string text_of(const Move& m) {
    TaflMove t;
    t.move = m;
    return Tafl_move_text(t);
}

// The log without its first column, the time.
std::string log_without_times(const std::filesystem::path& path) {
    std::istringstream in(read_file(path));
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
        text += line.substr(std::min<size_t>(11, line.size())) + "\n";
    }
    return text;
}

struct SplitCase {
    const char* name;
    const char* command;
    std::vector<std::string> words;  // empty: refused
};

class SplitCommand : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommand, SplitsAsAShellWouldWithoutRunningOne) {
    const SplitCase& c = GetParam();
    std::vector<std::string> words;
    std::string reason;
    const bool split = Split_command(c.command, &words, &reason);
    if (c.words.empty()) {
        EXPECT_FALSE(split);
        EXPECT_FALSE(reason.empty());
    } else {
        ASSERT_TRUE(split) << reason;
        EXPECT_EQ(words, c.words);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCommand,
    ::testing::Values(
        SplitCase{"Blanks", "  engine  --level\t3 ", {"engine", "--level", "3"}},
        SplitCase{"DoubleQuotes", "engine --profile \"1 2  3\"", {"engine", "--profile", "1 2  3"}},
        SplitCase{"SingleQuotesKeepBackslashes", "a 'b\\\" c'", {"a", "b\\\" c"}},
        SplitCase{"EscapesInDoubleQuotes", "\"a\\\"b\\\\c\\d\"", {"a\"b\\c\\d"}},
        SplitCase{"BackslashOutsideQuotes", "my\\ engine x", {"my engine", "x"}},
        SplitCase{"QuotesJoinAWord", "a\"b c\"'d'", {"ab cd"}},
        SplitCase{"AnEmptyWord", "engine '' x", {"engine", "", "x"}},
        SplitCase{"NoShellMeaning",
                  "engine; rm -rf $HOME | x",
                  {"engine;", "rm", "-rf", "$HOME", "|", "x"}},
        SplitCase{"UnclosedQuote", "engine \"--level 3", {}},
        SplitCase{"TrailingBackslash", "engine \\", {}}, SplitCase{"Empty", "   ", {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// Random games through the referee end as the rules say: each move's captures are the pieces
// the other side lost, a king that reached the edge won for the defenders, a king that was
// surrounded for the attackers, and every game ends by the half-move limit.
TEST(Referee, RandomGamesEndAsTheRulesSay) {
    Referee referee;
    int escaped = 0;
    int captured = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Seed_random(seed);
        const int16_t n = seed % 2 == 0 ? 5 : 7;
        referee.Start(Runeward_rule_set(n));
        while (referee.Outcome() == Result::kNone) {
            const std::vector<Move> moves = referee.Legal_moves();
            ASSERT_FALSE(moves.empty());
            const Move m = moves[(moves.size() * static_cast<size_t>(Random_number())) / 32768];
            ASSERT_TRUE(referee.Legal(m));
            const int16_t side = referee.Side();
            const int before = side == -1 ? game.white_count : game.black_count;
            const TaflMove played = referee.Play(m);
            const int after = side == -1 ? game.white_count : game.black_count;
            int listed = 0;
            for (const Square& sq : played.captures) {
                if (sq.row >= 0) {
                    ++listed;
                    EXPECT_EQ(game.board[sq.row][sq.col], kEmpty);
                }
            }
            EXPECT_EQ(listed, before - after);
            EXPECT_EQ(referee.Side(), -side);
        }
        ASSERT_LE(referee.Moves().size(), size_t{kHistorySize});
        const TaflMove& last = referee.Moves().back();
        const bool on_edge = game.king_row == 0 || game.king_row == n - 1 || game.king_col == 0 ||
                             game.king_col == n - 1;
        if (referee.Kind() == "king escaped") {
            ++escaped;
            EXPECT_EQ(referee.Outcome(), Result::kDefendersWon);
            EXPECT_EQ(last.ending, TaflEnding::kKingEscaped);
            EXPECT_TRUE(on_edge);
            EXPECT_EQ(game.board[last.move.to_row][last.move.to_col], kKing);
        } else if (referee.Kind() == "king captured") {
            ++captured;
            EXPECT_EQ(referee.Outcome(), Result::kAttackersWon);
            EXPECT_EQ(last.ending, TaflEnding::kKingCaptured);
            EXPECT_FALSE(on_edge);
        } else {
            EXPECT_EQ(referee.Outcome(), Result::kDraw) << referee.Kind();
            EXPECT_EQ(last.ending, TaflEnding::kNone);
        }
        EXPECT_NE(referee.Termination(), "");
    }
    // Random play lets the king out now and then and surrounds it now and then.
    EXPECT_GT(escaped, 0);
    EXPECT_GT(captured, 0);
}

// The ends random play seldom reaches: a side left without a legal move, and the half-move
// limit. The positions are set up on the rules' board under the referee's game.
TEST(Referee, NoLegalMoveAndTheHalfMoveLimitAreDraws) {
    Referee referee;
    referee.Start(Runeward_rule_set(5));
    // White's king and both its pieces are hemmed in once black has moved e5-d5.
    const char* const rows[] = {"....B", ".BB..", "BW.B.", "BKWB.", ".BB.."};
    Set_up_position(rows, 5, -1);
    ASSERT_EQ(referee.Outcome(), Result::kNone);
    referee.Play(Move{4, 4, 4, 3});
    EXPECT_EQ(referee.Outcome(), Result::kDraw);
    EXPECT_EQ(referee.Kind(), "no legal move");
    EXPECT_EQ(referee.Termination(), "a draw: white had no legal move");

    referee.Start(Runeward_rule_set(7));
    game.moves_played = kHistorySize - 1;
    game.last_capture_index = kHistorySize - 1;
    const Move last = referee.Legal_moves().front();
    referee.Play(last);
    EXPECT_EQ(referee.Outcome(), Result::kDraw);
    EXPECT_EQ(referee.Kind(), "move limit");
    EXPECT_EQ(referee.Termination(), "a draw: the game reached 1001 half-moves");
}

// The referee ends a game by the rule set's own repetition rule: in Copenhagen (tfr:w) the side
// whose move brings a position the third time loses; captures and the side to move go by it too.
TEST(Referee, ARuleSetsRepetitionDecides) {
    Referee referee;
    referee.Start(Rule_set_of(RuleSetId::kCopenhagen));
    EXPECT_EQ(referee.Size(), 11);
    const char* const shuffle[] = {"a4-b4", "f4-f3", "b4-a4", "f3-f4"};
    for (int round = 0; round < 2; ++round) {
        for (const char* text : shuffle) {
            ASSERT_EQ(referee.Outcome(), Result::kNone) << round << " " << text;
            TaflMove m;
            std::string reason;
            ASSERT_TRUE(Read_tafl_move(text, &m, &reason)) << reason;
            ASSERT_TRUE(referee.Legal(m.move)) << text;
            EXPECT_TRUE(referee.Play(m.move).captures.empty());
        }
    }
    // The start came the third time by the defenders' move: they lose.
    EXPECT_EQ(referee.Outcome(), Result::kAttackersWon);
    EXPECT_EQ(referee.Kind(), "repetition");
    EXPECT_EQ(referee.Termination(), "a position occurred for the third time");
    EXPECT_TRUE(referee.Legal_moves().empty());
}

// The openings of a match differ from one another while the board has new ones of that length
// (the generator's numbers, from a fixed seed, decide which).
TEST(Referee, EachOpeningIsANewOne) {
    Referee referee;
    referee.Start(Runeward_rule_set(5));
    const size_t first_moves = referee.Legal_moves().size();
    Seed_random(1);
    std::vector<std::vector<Move>> openings;
    std::vector<Move> opening;
    for (size_t k = 0; k < first_moves; ++k) {
        ASSERT_TRUE(Draw_opening(&referee, Runeward_rule_set(5), 1, openings, &opening));
        openings.push_back(opening);
        ASSERT_EQ(openings.back().size(), 1u);
        EXPECT_EQ(std::count(openings.begin(), openings.end(), openings.back()), 1) << k;
    }
    // Every one-move opening has been played: the next one comes again.
    ASSERT_TRUE(Draw_opening(&referee, Runeward_rule_set(5), 1, openings, &opening));
    openings.push_back(opening);
    EXPECT_EQ(std::count(openings.begin(), openings.end(), openings.back()), 2);
    // Longer openings, on the board the engines then get.
    std::vector<Move> longer;
    ASSERT_TRUE(Draw_opening(&referee, Runeward_rule_set(7), 6, {}, &longer));
    EXPECT_EQ(longer.size(), 6u);
    EXPECT_EQ(referee.Moves().size(), 0u);
    EXPECT_EQ(referee.Size(), 7);
}

// An opening after which the game is over is never given. Random half-moves on 5 x 5 end the
// game long before 600 of them: no opening of that length can be drawn, and a match that needs
// one says so and stops.
TEST(Referee, NoOpeningThatEndsTheGame) {
    Referee referee;
    Seed_random(3);
    std::vector<Move> opening{Move{0, 0, 0, 1}};
    EXPECT_FALSE(Draw_opening(&referee, Runeward_rule_set(5), 600, {}, &opening));
    EXPECT_EQ(opening.size(), 1u);  // untouched
    EXPECT_EQ(referee.Moves().size(), 0u);
    EXPECT_EQ(referee.Outcome(), Result::kNone);
}

double elo(double score) {
    return -400 * std::log10(1 / score - 1);
}

TEST(Elo, FromTheScoreWithWilsonsInterval) {
    // 60 wins, 20 draws, 20 losses: s = 0.7; Wilson's interval for 100 games is 0.604150 ...
    // 0.781052.
    const EloEstimate e = Elo_from(60, 20, 20);
    EXPECT_EQ(e.games, 100);
    EXPECT_DOUBLE_EQ(e.score, 0.7);
    EXPECT_NEAR(e.difference, elo(0.7), 1e-9);
    EXPECT_NEAR(e.difference, 147.2, 0.1);
    EXPECT_NEAR(e.low, elo(0.604150), 0.01);
    EXPECT_NEAR(e.high, elo(0.781052), 0.01);

    const EloEstimate even = Elo_from(10, 0, 10);
    EXPECT_DOUBLE_EQ(even.difference, 0);
    EXPECT_NEAR(even.low, -even.high, 1e-9);

    // Every game scored the same: the interval still says how little so few games show. Two
    // draws: 0.5 with Wilson's 0.094529 ... 0.905471, far from the point.
    const EloEstimate draws = Elo_from(0, 2, 0);
    EXPECT_DOUBLE_EQ(draws.difference, 0);
    EXPECT_NEAR(draws.low, elo(0.094529), 0.01);
    EXPECT_NEAR(draws.high, elo(0.905471), 0.01);
    EXPECT_LT(draws.low, -300);
    // More draws narrow it.
    const EloEstimate more = Elo_from(0, 50, 0);
    EXPECT_GT(more.low, draws.low);
    EXPECT_LT(more.low, -50);

    // Every game won: no finite difference, but a finite low end.
    const EloEstimate all = Elo_from(5, 0, 0);
    EXPECT_TRUE(std::isinf(all.difference) && all.difference > 0);
    EXPECT_TRUE(std::isinf(all.high));
    EXPECT_FALSE(std::isinf(all.low));
    EXPECT_GT(all.low, 0);
}

// The table of a match of draws only: an interval around 0 and never "-0".
TEST(MatchTable, DrawsOnlyGiveAnIntervalAndNoMinusZero) {
    const std::vector<GameResult> results = {{0, -1, "repetition"}, {1, -1, "repetition"}};
    const std::string names[2] = {"a", "b"};
    const std::string text = Match_table(results, names, "# heading");
    EXPECT_EQ(text.find("-0 "), std::string::npos) << text;
    EXPECT_EQ(text.find("-0)"), std::string::npos) << text;
    EXPECT_NE(text.find("Elo difference 0 (95 % interval -393 ... +393, +/- 393)"),
              std::string::npos)
        << text;
}

TEST(MatchTable, CountsPerEngineAndColour) {
    // Engine 1: attackers in games 1 and 3 (won, draw), defenders in games 2 and 4 (won, lost).
    const std::vector<GameResult> results = {{0, 0, "king captured"},
                                             {1, 0, "king escaped"},
                                             {0, -1, "repetition"},
                                             {1, 1, "king captured"}};
    const std::string names[2] = {"a --level 1", "b --level 2"};
    const std::string text = Match_table(results, names, "# heading");
    EXPECT_NE(text.find("| 1 | attackers | 2 | 1 | 1 | 0 | 75.0 % |"), std::string::npos) << text;
    EXPECT_NE(text.find("| 1 | defenders | 2 | 1 | 0 | 1 | 50.0 % |"), std::string::npos);
    EXPECT_NE(text.find("| 1 | both | 4 | 2 | 1 | 1 | 62.5 % |"), std::string::npos);
    EXPECT_NE(text.find("| 2 | attackers | 2 | 1 | 0 | 1 | 50.0 % |"), std::string::npos);
    EXPECT_NE(text.find("| 2 | defenders | 2 | 0 | 1 | 1 | 25.0 % |"), std::string::npos);
    EXPECT_NE(text.find("| 2 | both | 4 | 1 | 1 | 2 | 37.5 % |"), std::string::npos);
    EXPECT_NE(text.find("| king captured | 2 |"), std::string::npos);
    EXPECT_NE(text.find("| repetition | 1 |"), std::string::npos);
    EXPECT_NE(text.find("`a --level 1`"), std::string::npos);
    EXPECT_NE(text.find("Elo difference +89 (95 % interval"), std::string::npos) << text;
}

// A match in a fresh folder under the test's working folder; by default between stand-ins.
class MatchFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("match-") + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');  // parameterised names hold a '/'
        folder_ = std::filesystem::absolute(name).string();
        std::filesystem::remove_all(folder_);
    }
    MatchOptions options(const std::string& second, int games) const {
        MatchOptions o;
        o.rules = Runeward_rule_set(7);
        o.games = games;
        o.engines[0] = STAND_IN;
        o.engines[1] = second;
        o.seed = 5;
        o.opening_plies = 2;
        o.out_dir = folder_;
        return o;
    }
    // Plays the match, its printed lines going to a temporary file; its exit status.
    static int play(const MatchOptions& o) {
        std::FILE* out = std::tmpfile();
        if (out == nullptr) {
            return -1;
        }
        const int status = Run_match(o, out);
        std::fclose(out);
        return status;
    }
    std::string folder_;
};

struct FaultCase {
    const char* name;
    const char* fault;                       // the stand-in's --fault, engine 2
    long time_per_move_ms;                   // 0: not timed
    const char* kind;                        // the kind of ending the table counts
    const char* why;                         // words the log gives for the verdict
    bool restarted;                          // engine 2 is started again after each game
    RuleSetId rules = RuleSetId::kRuneward;  // on the 7 x 7 board
};

class RefereeVerdict : public MatchFolder, public ::testing::WithParamInterface<FaultCase> {};

// Engine 2 commits its fault at its second move of each of two games, once as the defenders
// and once as the attackers: it loses both, and the table and the log say why.
TEST_P(RefereeVerdict, TheFaultyEngineLosesTheGame) {
    const FaultCase& c = GetParam();
    MatchOptions o = options(std::string(STAND_IN) + " --fault " + c.fault + " --at 2", 2);
    o.rules = Rule_set_of(c.rules, 7);
    o.time_per_move_ms = c.time_per_move_ms;
    o.untimed_limit_ms = 1500;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Run_match(o, out), 0);
    // A line as each game ends, then the table.
    std::rewind(out);
    std::string printed;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        printed += static_cast<char>(c);
    }
    std::fclose(out);
    const std::string table = read_file(std::filesystem::path(folder_) / "table.md");
    std::istringstream lines(printed);
    std::string game_1, game_2;
    std::getline(lines, game_1);
    std::getline(lines, game_2);
    EXPECT_EQ(game_1.rfind("game 1 of 2: engine 1 (attackers) won after 5 half-moves: engine 2 "
                           "(defenders) ",
                           0),
              0u)
        << game_1;
    EXPECT_EQ(game_2.rfind("game 2 of 2: engine 1 (defenders) won after 4 half-moves: engine 2 "
                           "(attackers) ",
                           0),
              0u)
        << game_2;
    EXPECT_NE(game_1.find(c.why), std::string::npos) << game_1;
    EXPECT_NE(game_2.find(c.why), std::string::npos) << game_2;
    EXPECT_NE(printed.find("\n\n" + table), std::string::npos) << printed;
    EXPECT_NE(table.find("| 1 | attackers | 1 | 1 | 0 | 0 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 1 | defenders | 1 | 1 | 0 | 0 |"), std::string::npos) << table;
    EXPECT_NE(table.find("| 2 | both | 2 | 0 | 0 | 2 |"), std::string::npos) << table;
    EXPECT_NE(table.find(std::string("| ") + c.kind + " | 2 |"), std::string::npos) << table;
    const std::string log = read_file(std::filesystem::path(folder_) / "match.log");
    EXPECT_NE(log.find(c.why), std::string::npos) << log;
    size_t starts = 0;
    for (size_t at = log.find("starting engine 2"); at != std::string::npos;
         at = log.find("starting engine 2", at + 1)) {
        ++starts;
    }
    // Each game's record replays by the rules, and gives the verdict and the winner.
    for (const char* name : {"game-001.tafl", "game-002.tafl"}) {
        TaflRecord record;
        std::string reason;
        ASSERT_TRUE(
            Read_tafl_record(read_file(std::filesystem::path(folder_) / name), &record, &reason))
            << name << ": " << reason;
        EXPECT_NE(record.termination.find(c.why), std::string::npos) << record.termination;
        const bool engine_1_attacks = std::string(name) == "game-001.tafl";
        EXPECT_EQ(record.result, engine_1_attacks ? TaflResult::kBlackWon : TaflResult::kWhiteWon);
        // Named after their program, told apart by their number.
        EXPECT_EQ(record.attackers, engine_1_attacks ? "match_stand_in 1" : "match_stand_in 2");
        EXPECT_EQ(record.defenders, engine_1_attacks ? "match_stand_in 2" : "match_stand_in 1");
        // The opening, then engine 2 faults at its second move.
        EXPECT_EQ(record.moves.size(), 2u + (engine_1_attacks ? 3u : 2u));
    }
    // Started once, and again after the first game when the fault stopped it (no restart is
    // needed after the last game).
    EXPECT_EQ(starts, c.restarted ? 2u : 1u) << log;
}

// The faults, each under the rule set given.
std::vector<FaultCase> fault_cases(RuleSetId rules) {
    std::vector<FaultCase> cases = {
        {"MoveOfTheOtherSide", "illegal", 0, "illegal move", "which the rules do not allow", false},
        {"MoveOffTheBoard", "off-board", 0, "illegal move", "played a1-a8, which", false},
        {"Late", "late --sleep 5000", 1000, "late move", "did not answer within 1350 ms", true},
        {"Dies", "die", 0, "engine died", "died while it was to move", true},
        {"Garbage", "garbage", 0, "malformed line", "answered \"move banana\", not a move", true},
        {"SilentWithoutAClock", "silent", 0, "late move", "did not answer within 1500 ms", true},
        {"Refuses", "refuse", 0, "engine refused",
         "answered \"error -1 this stand-in does not play on\"", true}};
    for (FaultCase& c : cases) {
        c.rules = rules;
    }
    return cases;
}

std::string fault_case_name(const ::testing::TestParamInfo<FaultCase>& info) {
    return info.param.name;
}

// Under our own rules, and under another rule set the referee plays by its own referee.
INSTANTIATE_TEST_SUITE_P(Cases, RefereeVerdict,
                         ::testing::ValuesIn(fault_cases(RuleSetId::kRuneward)), fault_case_name);
INSTANTIATE_TEST_SUITE_P(Brandubh, RefereeVerdict,
                         ::testing::ValuesIn(fault_cases(RuleSetId::kBrandubh)), fault_case_name);

// Two runs with the same arguments write the same records and table, and the same log but
// for its times.
TEST_F(MatchFolder, TheSameArgumentsGiveTheSameMatch) {
    const std::string first = folder_ + "-1";
    const std::string second = folder_ + "-2";
    for (const std::string& dir : {first, second}) {
        std::filesystem::remove_all(dir);
        MatchOptions o = options(STAND_IN, 4);
        o.opening_plies = 3;
        o.out_dir = dir;
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(Run_match(o, out), 0);
        std::fclose(out);
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(first)) {
        const std::string name = entry.path().filename().string();
        ++files;
        if (name == "match.log") {
            EXPECT_EQ(log_without_times(entry.path()),
                      log_without_times(std::filesystem::path(second) / name));
        } else if (entry.path().extension() == ".tafl") {
            EXPECT_EQ(record_without_date(entry.path()),
                      record_without_date(std::filesystem::path(second) / name));
        } else {
            EXPECT_EQ(read_file(entry.path()), read_file(std::filesystem::path(second) / name))
                << name;
        }
    }
    EXPECT_EQ(files, 6u);  // four records, the log and the table
    // Each opening is played twice with the colours swapped, and the openings differ.
    const std::string log = read_file(std::filesystem::path(first) / "match.log");
    std::vector<std::string> openings;
    for (size_t at = log.find(", opening "); at != std::string::npos;
         at = log.find(", opening ", at + 1)) {
        openings.push_back(log.substr(at, log.find('\n', at) - at));
    }
    ASSERT_EQ(openings.size(), 4u) << log;
    EXPECT_EQ(openings[0], openings[1]);
    EXPECT_EQ(openings[2], openings[3]);
    EXPECT_NE(openings[0], openings[2]);
    EXPECT_NE(log.find("game 1: engine 1 attackers, engine 2 defenders"), std::string::npos);
    EXPECT_NE(log.find("game 2: engine 2 attackers, engine 1 defenders"), std::string::npos);
}

// A file that cannot be written is reported and the match ends with status 1; every file is
// whole: the old one, or one this run wrote whole (the log and the table are written as games
// end). Each of a few of the run's file operations fails in turn: the log's start, a line of
// it, a record, the table; one that fails early leaves the old files.
TEST_F(MatchFolder, AWriteThatFailsIsReportedAndKeepsTheOldFile) {
    const MatchOptions o = options(STAND_IN, 2);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    const uint64_t before = File_operations();
    ASSERT_EQ(Run_match(o, out), 0);
    const uint64_t count = File_operations() - before;
    ASSERT_GT(count, 20u);
    const std::filesystem::path dir(folder_);
    for (const uint64_t k : {uint64_t{1}, uint64_t{5}, count / 2, count - 3, count}) {
        for (const char* name : {"match.log", "table.md", "game-001.tafl", "game-002.tafl"}) {
            std::ofstream(dir / name) << "kept\n";
        }
        ::testing::internal::CaptureStderr();
        Fail_file_operation(k);
        EXPECT_EQ(Run_match(o, out), 1) << "operation " << k;
        Fail_file_operation(0);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("cannot write " + folder_ + "/"), std::string::npos)
            << "operation " << k << ": " << errors;
        int kept = 0;
        for (const char* name : {"match.log", "table.md", "game-001.tafl", "game-002.tafl"}) {
            const std::string text = read_file(dir / name);
            kept += text == "kept\n";
            if (text == "kept\n") {
                continue;
            }
            const std::string file(name);
            if (file == "match.log") {
                EXPECT_EQ(text.find("-- starting engine 1"), 11u) << text;
            } else if (file == "table.md") {
                EXPECT_NE(text.find("| engine | colour |"), std::string::npos) << text;
            } else {
                TaflRecord record;
                std::string reason;
                EXPECT_TRUE(Read_tafl_record(text, &record, &reason)) << name << ": " << reason;
            }
        }
        if (k == 1) {
            EXPECT_EQ(kept, 4) << "operation " << k;
        }
    }
    std::fclose(out);
}

// Engine 1 and engine 2's rows of a table: games, wins, draws, losses as attackers, as
// defenders and in all.
struct TableRows {
    int rows[2][3][4] = {};
};

TableRows read_table(const std::string& table) {
    TableRows t;
    std::istringstream in(table);
    std::string line;
    const char* colours[3] = {"attackers", "defenders", "both"};
    while (std::getline(in, line)) {
        for (int e = 0; e < 2; ++e) {
            for (int c = 0; c < 3; ++c) {
                const std::string head = "| " + std::to_string(e + 1) + " | " + colours[c] + " | ";
                if (line.rfind(head, 0) == 0) {
                    std::istringstream numbers(line.substr(head.size()));
                    char bar = 0;
                    int* r = t.rows[e][c];
                    numbers >> r[0] >> bar >> r[1] >> bar >> r[2] >> bar >> r[3];
                }
            }
        }
    }
    return t;
}

// The log without its times and the engines' status lines (which carry search times).
std::string log_without_status(const std::filesystem::path& path) {
    std::istringstream in(log_without_times(path));
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
        if (line.find("< status ") == std::string::npos) {
            text += line + "\n";
        }
    }
    return text;
}

// Two personalities of the game's own engine at level 2 on 7 x 7, twice with the same
// arguments: every game replays by the rules with the moves the engines answered, each engine
// plays both colours, the table adds up, and the second run writes what the first did.
TEST_F(MatchFolder, TheGamesEngineAgainstItself) {
    const std::string tool = RUNEWARD_TOOL;
    const std::string first = folder_ + "-1";
    const std::string second = folder_ + "-2";
    constexpr int kGames = 4;
    for (const std::string& dir : {first, second}) {
        std::filesystem::remove_all(dir);
        MatchOptions o;
        o.rules = Runeward_rule_set(7);
        o.games = kGames;
        o.engines[0] = tool + " engine --personality 16 --level 2";
        o.engines[1] = tool + " engine --personality 28 --level 2";
        o.seed = 8;
        o.opening_plies = 2;
        o.out_dir = dir;
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(Run_match(o, out), 0);
        std::fclose(out);
    }
    const std::filesystem::path dir(first);
    const std::string log = read_file(dir / "match.log");
    EXPECT_EQ(log.find("error"), std::string::npos) << log;

    // The engines' answers in the order the log has them, game by game.
    std::vector<std::vector<std::string>> answers;
    {
        std::istringstream in(log_without_times(dir / "match.log"));
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("-- game ", 0) == 0 && line.find(" ended ") == std::string::npos) {
                answers.emplace_back();
            } else if (line.size() > 8 && line.compare(1, 7, "< move ") == 0) {
                answers.back().push_back(line.substr(8));
            }
        }
    }
    ASSERT_EQ(answers.size(), size_t{kGames});

    int results[3] = {};  // black won, draw, white won
    for (int g = 1; g <= kGames; ++g) {
        char name[32];
        std::snprintf(name, sizeof name, "game-%03d.tafl", g);
        TaflRecord record;
        std::string reason;
        ASSERT_TRUE(Read_tafl_record(read_file(dir / name), &record, &reason))
            << name << ": " << reason;
        EXPECT_TRUE(record.ended_by_rules) << name;
        ASSERT_EQ(record.moves.size(), 2 + answers[g - 1].size()) << name;
        for (size_t k = 0; k < answers[g - 1].size(); ++k) {
            EXPECT_EQ(text_of(record.moves[2 + k].move), answers[g - 1][k]) << name << " " << k;
        }
        EXPECT_EQ(record.attackers, g % 2 == 1 ? "runeward-tool 1" : "runeward-tool 2");
        ++results[record.result == TaflResult::kBlackWon ? 0
                  : record.result == TaflResult::kDraw   ? 1
                                                         : 2];
        EXPECT_EQ(record_without_date(dir / name),
                  record_without_date(std::filesystem::path(second) / name));
    }

    const std::string table = read_file(dir / "table.md");
    const TableRows t = read_table(table);
    for (int e = 0; e < 2; ++e) {
        for (int c = 0; c < 3; ++c) {
            const int* r = t.rows[e][c];
            EXPECT_EQ(r[0], c == 2 ? kGames : kGames / 2) << table;
            EXPECT_EQ(r[1] + r[2] + r[3], r[0]) << table;
        }
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(t.rows[e][0][k] + t.rows[e][1][k], t.rows[e][2][k]) << table;
        }
        // One engine's wins are the other's losses, colour by colour.
        EXPECT_EQ(t.rows[e][0][1], t.rows[1 - e][1][3]) << table;
        EXPECT_EQ(t.rows[e][2][2], t.rows[1 - e][2][2]) << table;
    }
    // The records' results are the table's: the attackers' wins are black's.
    EXPECT_EQ(t.rows[0][0][1] + t.rows[1][0][1], results[0]) << table;
    EXPECT_EQ(t.rows[0][2][2], results[1]) << table;
    EXPECT_EQ(t.rows[0][1][1] + t.rows[1][1][1], results[2]) << table;

    EXPECT_EQ(table, read_file(std::filesystem::path(second) / "table.md"));
    EXPECT_EQ(log_without_status(dir / "match.log"),
              log_without_status(std::filesystem::path(second) / "match.log"));
}

// An engine that cannot start, or never says hello, ends the match with a clear message and
// status 1; the lines it wrote are in the log.
TEST_F(MatchFolder, AnEngineThatDoesNotSayHelloStopsTheMatch) {
    const struct {
        std::string command;
        const char* message;
        const char* logged;
    } cases[] = {
        {"/no/such/engine --level 1", "ended before it said hello (exited with status 127)",
         "cannot run /no/such/engine"},
        {std::string(STAND_IN) + " --fault no-hello", "did not say hello within 2 seconds",
         "2< greetings"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder_);
        ::testing::internal::CaptureStderr();
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        MatchOptions o = options(c.command, 2);
        o.hello_limit_ms = 2000;
        EXPECT_EQ(Run_match(o, out), 1);
        std::fclose(out);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(std::string("engine 2 (") + c.command + ") " + c.message),
                  std::string::npos)
            << errors;
        const std::string table = read_file(std::filesystem::path(folder_) / "table.md");
        EXPECT_NE(table.find("0 of 2 games"), std::string::npos) << table;
        const std::string log = read_file(std::filesystem::path(folder_) / "match.log");
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace rw::match

namespace rw::match {
namespace {

std::string printed_of(std::FILE* out) {
    std::rewind(out);
    std::string printed;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        printed += static_cast<char>(c);
    }
    return printed;
}

// Waits, up to a generous deadline, until the file holds the text; false when it never does.
bool wait_for_text(const std::filesystem::path& path, const std::string& text) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < give_up) {
        if (read_file(path).find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Whether the process is gone (or only a zombie waiting for its parent).
bool process_gone(pid_t pid) {
    if (::kill(pid, 0) != 0) {
        return true;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string fields;
    std::getline(stat, fields);
    const size_t paren = fields.rfind(')');
    return paren != std::string::npos && paren + 2 < fields.size() && fields[paren + 2] == 'Z';
}

// A line an engine wrote for an earlier play (here a move line written twice, arriving with the
// first) is never taken as the answer to a later play: it is dropped, and the engine plays on.
TEST_F(MatchFolder, ALineForAnEarlierPlayIsNotTakenForALaterOne) {
    const MatchOptions o = options(std::string(STAND_IN) + " --fault twice --at 2", 2);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Run_match(o, out), 0);
    std::fclose(out);
    const std::string table = read_file(std::filesystem::path(folder_) / "table.md");
    EXPECT_EQ(table.find("illegal move"), std::string::npos) << table;
    const std::string log = read_file(std::filesystem::path(folder_) / "match.log");
    EXPECT_NE(log.find("\" came before the play it would answer; dropped"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("starting engine 2", log.find("starting engine 2") + 1), std::string::npos)
        << "engine 2 was started again: " << log;
}

// An engine started through a script that starts another program: when the match ends, the
// whole process group is ended, the other program with it.
TEST_F(MatchFolder, AnEnginesChildrenEndWithIt) {
    std::filesystem::create_directories(folder_);
    const std::filesystem::path script = std::filesystem::path(folder_) / "engine.sh";
    const std::filesystem::path pid_file = std::filesystem::path(folder_) / "child.pid";
    {
        std::ofstream s(script);
        s << "#!/bin/sh\n"
          << "sleep 600 </dev/null >/dev/null 2>&1 &\n"
          << "echo $! > '" << pid_file.string() << "'\n"
          << "'" << STAND_IN << "'\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    MatchOptions o = options(script.string(), 2);
    o.out_dir = folder_ + "/out";
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Run_match(o, out), 0);
    std::fclose(out);
    pid_t child = 0;
    std::ifstream(pid_file) >> child;
    ASSERT_GT(child, 0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!process_gone(child) && std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(process_gone(child)) << "the script's child " << child << " still runs";
    if (!process_gone(child)) {
        ::kill(child, SIGKILL);
    }
}

// An engine that floods its error output: the log keeps a bounded tail of each move's with a
// note of what was dropped. Its own log lines on the output and an `error 0` (not critical)
// are passed over, and it plays on.
TEST_F(MatchFolder, AFloodOfErrorOutputIsCutToATail) {
    EXPECT_EQ(play(options(std::string(STAND_IN) + " --fault chatter --at 2", 2)), 0);
    const std::filesystem::path log_path = std::filesystem::path(folder_) / "match.log";
    const std::string log = read_file(log_path);
    EXPECT_LT(std::filesystem::file_size(log_path), 200u * 1024) << "the whole flood was kept";
    EXPECT_NE(log.find("lines ("), std::string::npos) << log.substr(0, 4000);
    EXPECT_NE(log.find("of its error output and unknown lines dropped"), std::string::npos);
    EXPECT_NE(log.find("2! debug line 19999 of the stand-in's error output"), std::string::npos);
    EXPECT_EQ(log.find("2! debug line 100 of"), std::string::npos);
    const std::string table = read_file(std::filesystem::path(folder_) / "table.md");
    EXPECT_EQ(table.find("engine refused"), std::string::npos) << table;
    EXPECT_EQ(table.find("malformed"), std::string::npos) << table;
}

// The log's lines as time (seconds since the match began) and the rest.
std::vector<std::pair<double, std::string>> log_lines(const std::filesystem::path& path) {
    std::vector<std::pair<double, std::string>> lines;
    std::istringstream in(read_file(path));
    for (std::string line; std::getline(in, line);) {
        lines.emplace_back(std::atof(line.substr(0, 10).c_str()),
                           line.substr(std::min<size_t>(11, line.size())));
    }
    return lines;
}

// The index of the first log line from index `from` on that begins with the text; the number of
// lines when there is none.
size_t find_line(const std::vector<std::pair<double, std::string>>& lines, const std::string& text,
                 size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (lines[i].second.rfind(text, 0) == 0) {
            return i;
        }
    }
    return lines.size();
}

// An engine that sends a flood of status lines before its move: the log keeps the last of each
// move's with a note of what was dropped, right before the move they led to.
TEST_F(MatchFolder, AFloodOfStatusLinesIsCutToATail) {
    EXPECT_EQ(play(options(std::string(STAND_IN) + " --fault status --at 2", 2)), 0);
    const std::filesystem::path log_path = std::filesystem::path(folder_) / "match.log";
    EXPECT_LT(std::filesystem::file_size(log_path), 64u * 1024) << "the whole flood was kept";
    const auto lines = log_lines(log_path);
    size_t floods = 0;
    for (size_t last = find_line(lines, "2< status 2000 of 2000"); last < lines.size();
         last = find_line(lines, "2< status 2000 of 2000", last + 1)) {
        ++floods;
        ASSERT_LT(last + 1, lines.size());
        EXPECT_EQ(lines[last + 1].second.rfind("2< move ", 0), 0u) << lines[last + 1].second;
        const size_t note = find_line(lines, "-- engine 2: ", last > 40 ? last - 40 : 0);
        ASSERT_LT(note, last);
        EXPECT_NE(lines[note].second.find("of its status and analysis output dropped; the last 40"),
                  std::string::npos)
            << lines[note].second;
        EXPECT_EQ(lines[note + 1].second.rfind("2< status 1961 of 2000", 0), 0u);
    }
    EXPECT_EQ(floods, 2u);  // one in each game
    EXPECT_EQ(find_line(lines, "2< status 1000 of 2000"), lines.size());
    EXPECT_EQ(read_file(std::filesystem::path(folder_) / "table.md").find("engine 2 ("),
              std::string::npos);
}

// The lines an engine writes before its hello come before it in the log, each with the time it
// was read: here the stand-in's two log lines, then more status lines than a pipe holds (so it
// goes on only once the match has read the log lines), and its hello 200 ms later.
TEST_F(MatchFolder, LinesBeforeHelloAreLoggedInOrderWithTheirOwnTimes) {
    EXPECT_EQ(play(options(std::string(STAND_IN) + " --fault slow-hello", 2)), 0);
    const auto lines = log_lines(std::filesystem::path(folder_) / "match.log");
    const size_t started = find_line(lines, "-- starting engine 2");
    const size_t first = find_line(lines, "2< stand-in engine 1.0 starting", started);
    const size_t second = find_line(lines, "2< on a machine of some kind", started);
    const size_t last_status = find_line(lines, "2< status start-up line 10000 of", started);
    const size_t hello = find_line(lines, "2< hello", started);
    ASSERT_LT(hello, lines.size());
    EXPECT_LT(started, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, last_status);
    EXPECT_LT(last_status, hello);
    EXPECT_LE(lines[first].first, lines[second].first);
    EXPECT_GE(lines[hello].first - lines[second].first, 0.19)
        << lines[second].first << " " << lines[hello].first;
    const size_t note = find_line(lines, "-- engine 2: ", started);
    EXPECT_LT(note, first);
    EXPECT_NE(lines[note].second.find("of its status and analysis output dropped"),
              std::string::npos);
}

// The match's own output, read through a pipe as a program that watches a match reads it, has
// each game's line as the game ends: here the first game's, while the second waits on an engine
// that does not answer (until the test ends it).
TEST_F(MatchFolder, EachGamesLineReachesAPipeAsTheGameEnds) {
    std::filesystem::create_directories(folder_);
    const std::string pid_file = folder_ + "/engine2.pid";
    const std::string silent =
        std::string(STAND_IN) + " --fault silent --at 1 --game 2 --pid-file " + pid_file;
    const std::string out_dir = folder_ + "/out";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t match = ::fork();
    ASSERT_GE(match, 0);
    if (match == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(RUNEWARD_TOOL, RUNEWARD_TOOL, "match", "--size", "7", "--games", "2", "--engine",
                STAND_IN, "--engine", silent.c_str(), "--out", out_dir.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Reads what the match prints until it holds a whole line with the text (to its end when
    // the text is empty), its output ends, or a generous deadline passes.
    std::string printed;
    const auto read_until = [&](const std::string& text) {
        const auto shown = [&] {
            const size_t at = printed.find(text);
            return !text.empty() && at != std::string::npos &&
                   printed.find('\n', at) != std::string::npos;
        };
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!shown() && std::chrono::steady_clock::now() < give_up) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            printed.append(buffer, static_cast<size_t>(got));
        }
        return shown();
    };
    const bool first_shown = read_until("game 1 of 2: ");
    EXPECT_EQ(printed.find("game 2 of 2"), std::string::npos) << printed;
    // Ends the silent engine; the match then ends its second game and prints the table.
    pid_t engine = 0;
    std::ifstream(pid_file) >> engine;
    if (engine > 0) {
        ::kill(engine, SIGKILL);
    }
    read_until("");
    ::close(fds[0]);
    int status = -1;
    ::waitpid(match, &status, 0);
    EXPECT_TRUE(first_shown) << printed;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(printed.find("game 2 of 2: engine 1 (defenders) won"), std::string::npos) << printed;
}

// A write to an engine that no longer reads its input gives up after the time it is given,
// instead of waiting for ever on a full pipe.
TEST(EngineProcess, AWriteNeverBlocksForEver) {
    EngineProcess engine;
    std::string reason;
    ASSERT_TRUE(engine.Start({"sleep", "600"}, &reason)) << reason;
    const std::string big(256 * 1024, 'x');
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(engine.Send(big, std::chrono::milliseconds(300)));
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(60));
    EXPECT_FALSE(engine.Send("play attackers"));  // its input is closed now
    EXPECT_NE(engine.Stop(), "");
}

// The log and the table are written as each game ends: a match still playing (here waiting on
// an engine that stopped answering in its second game) already shows its first game.
TEST_F(MatchFolder, TheLogAndTableAreWrittenAsGamesEnd) {
    std::filesystem::create_directories(folder_);
    const std::string pid_file = folder_ + "/engine2.pid";
    MatchOptions o = options(
        std::string(STAND_IN) + " --fault silent --at 2 --game 2 --pid-file " + pid_file, 2);
    o.out_dir = folder_ + "/out";
    o.untimed_limit_ms = 10L * 60 * 1000;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    int status = -1;
    std::thread match([&] { status = Run_match(o, out); });
    const std::filesystem::path dir(o.out_dir);
    const bool table_shown = wait_for_text(dir / "table.md", "1 of 2 games");
    const bool log_shown = wait_for_text(dir / "match.log", "game 1 ended");
    EXPECT_TRUE(std::filesystem::exists(dir / "game-001.tafl"));
    EXPECT_FALSE(std::filesystem::exists(dir / "game-002.tafl"));
    // Ends the silent engine; the match then ends its second game.
    pid_t pid = 0;
    std::ifstream(pid_file) >> pid;
    if (pid > 0) {
        ::kill(pid, SIGKILL);
    }
    match.join();
    std::fclose(out);
    EXPECT_TRUE(table_shown);
    EXPECT_TRUE(log_shown);
    EXPECT_EQ(status, 0);
    EXPECT_NE(read_file(dir / "table.md").find("2 of 2 games"), std::string::npos);
}

// Moves written as other engines write them: the king's with its letter, a note after each:
// the referee takes their squares, and the game ends by the rules.
TEST_F(MatchFolder, MovesWithPieceLettersAndNotes) {
    const MatchOptions o = options(std::string(STAND_IN) + " --letters", 2);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Run_match(o, out), 0);
    const std::string printed = printed_of(out);
    std::fclose(out);
    const std::string log = read_file(std::filesystem::path(folder_) / "match.log");
    EXPECT_NE(log.find("2< move "), std::string::npos);
    EXPECT_TRUE(log.find("+\n") != std::string::npos || log.find("-\n") != std::string::npos);
    const std::string table = read_file(std::filesystem::path(folder_) / "table.md");
    for (const char* fault : {"malformed", "illegal move", "engine refused"}) {
        EXPECT_EQ(table.find(fault), std::string::npos) << table;
    }
    EXPECT_NE(printed.find("game 2 of 2"), std::string::npos) << printed;
}

// A match whose openings would all end the game says so and stops, with no game played.
TEST_F(MatchFolder, NoOpeningThatEndsTheGameIsPlayed) {
    MatchOptions o = options(STAND_IN, 2);
    o.rules = Runeward_rule_set(5);
    o.opening_plies = 600;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run_match(o, out), 1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    std::fclose(out);
    EXPECT_NE(errors.find("no opening of 600 half-moves that leaves the game going could be "
                          "drawn; the match stops after 0 games"),
              std::string::npos)
        << errors;
    const std::filesystem::path dir(folder_);
    EXPECT_NE(read_file(dir / "table.md").find("0 of 2 games"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "game-001.tafl"));
}

// The output and exit status of a command run by the shell.
std::pair<std::string, int> run_command(const std::string& command) {
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {"", -1};
    }
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

struct RuleSetCase {
    RuleSetId id;
    uint32_t seed;  // one whose games end soon enough between the stand-ins
};

class RuleSetMatch : public MatchFolder, public ::testing::WithParamInterface<RuleSetCase> {};

// A match of another rule set between two stand-ins that play its legal moves: the engines are
// sent its rules string, the referee decides each game by the rule set (the same end as the rule
// set's own referee gives for the record's moves, where the king escapes at a corner), and each
// record carries the rules string and is read back by `runeward-tool record --read`.
TEST_P(RuleSetMatch, IsDecidedByTheRuleSetAndItsRecordsReadBack) {
    const RuleSetCase& c = GetParam();
    const RuleSet rules = Rule_set_of(c.id);
    MatchOptions o = options(std::string(STAND_IN) + " --letters", 2);
    o.rules = rules;
    o.seed = c.seed;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Run_match(o, out), 0);
    std::fclose(out);
    const std::filesystem::path dir(folder_);
    const std::string log = read_file(dir / "match.log");
    EXPECT_NE(log.find("1> rules " + Rule_set_string(c.id) + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("2> rules " + Rule_set_string(c.id) + "\n"), std::string::npos);
    const std::string variant = std::string(Rule_set_name(c.id)) + " " +
                                std::to_string(rules.size) + "x" + std::to_string(rules.size);
    EXPECT_NE(read_file(dir / "table.md").find("# Match of " + variant + ": 2 of 2 games"),
              std::string::npos);
    for (const char* name : {"game-001.tafl", "game-002.tafl"}) {
        SCOPED_TRACE(name);
        const std::string text = read_file(dir / name);
        EXPECT_NE(text.find("[rules:" + Rule_set_string(c.id) + "]\n"), std::string::npos);
        TaflRecord record;
        std::string reason;
        ASSERT_TRUE(Read_tafl_record(text, &record, &reason)) << reason;
        ASSERT_TRUE(record.ended_by_rules) << text;
        // The rule set's own referee over the record's moves: the same end.
        RuleGame referee(rules);
        for (const TaflMove& m : record.moves) {
            ASSERT_TRUE(referee.Play(m.move).has_value()) << Tafl_move_text(m);
        }
        const GameStatus status = referee.Status();
        ASSERT_TRUE(status.Over());
        EXPECT_NE(log.find("half-moves: " + std::string(status.Draw() ? "a draw: " : "") +
                           End_words(status, true)),
                  std::string::npos);
        if (status.reason == EndReason::kKingEscaped) {
            const int edge = rules.size - 1;
            EXPECT_TRUE((status.square.row == 0 || status.square.row == edge) &&
                        (status.square.col == 0 || status.square.col == edge))
                << Square_name(status.square);
        }
        const auto [printed, code] =
            run_command(std::string(RUNEWARD_TOOL) + " record --read " + (dir / name).string());
        EXPECT_EQ(code, 0) << printed;
        EXPECT_NE(printed.find("Rules: " + variant + "\n"), std::string::npos) << printed;
        EXPECT_NE(printed.find("Half-moves: " + std::to_string(record.moves.size()) + "\n"),
                  std::string::npos)
            << printed;
        EXPECT_NE(printed.find(": " + End_words(status) + "\n"), std::string::npos) << printed;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleSetMatch,
                         ::testing::Values(RuleSetCase{RuleSetId::kBrandubh, 5},
                                           RuleSetCase{RuleSetId::kCopenhagen, 6}),
                         [](const ::testing::TestParamInfo<RuleSetCase>& info) {
                             return std::string(Rule_set_name(info.param.id));
                         });

// The clock sent with timed moves: a period per move of at least a second, several of them.
TEST(ClockLine, SeveralPeriodsOfAtLeastASecond) {
    EXPECT_EQ(Clock_line(1500), "clock 1500* 1500* 2 3 3");
    EXPECT_EQ(Clock_line(300), "clock 300* 300* 1 3 3");
    EXPECT_EQ(Clock_line(4000), "clock 4000* 4000* 4 3 3");
}

TEST(ProgramName, TheProgramWithoutItsFolder) {
    EXPECT_EQ(Program_name("/usr/bin/java -jar engine.jar"), "java");
    EXPECT_EQ(Program_name("'/opt/my engine/run' --fast"), "run");
    EXPECT_EQ(Program_name("runeward-tool engine --level 2"), "runeward-tool");
    EXPECT_EQ(Program_name("'unclosed"), "");
}

}  // namespace
}  // namespace rw::match
