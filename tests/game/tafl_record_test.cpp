// Game records in tafl notation: the writer, the reader's checks, and the way back to a saved
// game.
#include "game/tafl_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/play_mode.h"
#include "files/record.h"
#include "game/record_section.h"
#include "game/saved_game.h"
#include "game_fixture.h"
#include "rules/checked_game.h"
#include "rules/perft.h"
#include "rules/random.h"
#include "rules_fixture.h"

namespace rw {
namespace {

// Plays half-moves through the game's move step without its record, as the writer finds them.
void Play(std::initializer_list<const char*> moves) {
    for (const char* text : moves) {
        const Move m = test::Parse(text);
        ASSERT_EQ(Check_move(m), 1) << text;
        Make_move(m, 0, 1);
    }
}

TaflRecordTags Tags() {
    TaflRecordTags tags;
    tags.attackers = "You";
    tags.defenders = "Gudrun the Grey";
    tags.date = "2024.03.07";
    return tags;
}

// The record's text from its position tag (when there is one) or rules tag on: the position
// and rules tags, the empty line and the moves.
std::string Body(const std::string& record) {
    size_t from = record.find("\n[position:");
    if (from == std::string::npos) {
        from = record.find("\n[rules:");
    }
    return from == std::string::npos ? record : record.substr(from + 1);
}

std::string Tag(const std::string& record, const std::string& key) {
    const size_t at = record.find("[" + key + ":");
    if (at == std::string::npos) {
        return "(none)";
    }
    const size_t from = at + key.size() + 2;
    return record.substr(from, record.find("]\n", from) - from);
}

constexpr const char* kRules7 =
    "dim:7 esc:e surf:n atkf:y tfr:d ka:y ks:s cor: cenhe: "
    "start:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/";

// ---- Writing

TEST(TaflRecordWriter, WritesAShortGameWhole) {
    test::Start_game(7);
    Play({"c1-c2", "f4-f5", "e1-e2", "e4-e3", "a3-b3"});
    const GameState before = game;
    EXPECT_EQ(Tafl_record_text(Tags()), std::string("[attackers:You]\n"
                                                    "[defenders:Gudrun the Grey]\n"
                                                    "[date:2024.03.07]\n"
                                                    "[result:?]\n"
                                                    "[termination:unfinished]\n"
                                                    "[variant:Runeward 7x7]\n"
                                                    "[rules:") +
                                            kRules7 +
                                            "]\n"
                                            "\n"
                                            "1. c1-c2 f4-f5\n"
                                            "2. e1-e2xd2 e4-e3\n"
                                            "3. a3-b3\n");
    // The game is left as it was.
    EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0);
}

TEST(TaflRecordWriter, AnUnknownDateAndAwkwardNamesStayOneTagLineEach) {
    test::Start_game(5);
    TaflRecordTags tags;
    tags.attackers = "  Two\nlines\t";
    const std::string record = Tafl_record_text(tags);
    EXPECT_EQ(Tag(record, "attackers"), "Two lines");
    EXPECT_EQ(Tag(record, "defenders"), "");
    EXPECT_EQ(Tag(record, "date"), "????.??.??");
    EXPECT_EQ(Tag(record, "variant"), "Runeward 5x5");
    EXPECT_EQ(Tag(record, "result"), "?");
}

// How each game ends: the mark on its last move, the result and the termination; every one
// from a position set up, written in the position tag before the rules tag.
struct EndingCase {
    const char* name;
    std::vector<const char*> picture;  // top row first, as the rules fixture draws it
    int16_t side;
    std::vector<const char*> moves;
    const char* position;  // the position line
    const char* moves_text;
    const char* result;
    const char* termination;
};

void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name;
}

class TaflRecordEndings : public ::testing::TestWithParam<EndingCase> {};

TEST_P(TaflRecordEndings, AreWrittenAsTheRulesEndTheGame) {
    const EndingCase& c = GetParam();
    Set_up_position(c.picture.data(), static_cast<int16_t>(c.picture.size()), c.side);
    for (const char* m : c.moves) {
        Play({m});
    }
    const std::string record = Tafl_record_text(Tags());
    EXPECT_EQ(Tag(record, "result"), c.result);
    EXPECT_EQ(Tag(record, "termination"), c.termination);
    EXPECT_EQ(Body(record), std::string("[position:") + c.position + "]\n[rules:" + kRules7 +
                                "]\n\n" + c.moves_text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaflRecordEndings,
    ::testing::Values(
        EndingCase{"TwoCapturesAtOnce",
                   {".......", ".......", ".......", "...K...", ".BW.WB.", ".......", "...B..."},
                   -1,
                   {"d1-d3"},
                   "/3t3/7/1tT1Tt1/3K3/7/7/7/",
                   "1. d1-d3xc3/e3\n",
                   "?",
                   "unfinished"},
        EndingCase{"KingEscapes",
                   {".......", ".......", "..K....", ".......", ".......", ".......", "B......"},
                   1,
                   {"c5-c7"},
                   "/t6/7/7/7/2K4/7/7/",
                   "1. ... Kc5-c7--\n",
                   "-1",
                   "the king escaped"},
        EndingCase{"KingCaptured",
                   {".......", ".B.....", "BKB....", ".......", ".......", ".......", ".B..W.."},
                   -1,
                   {"b1-b4"},
                   "/1t2T2/7/7/7/tKt4/1t5/7/",
                   "1. b1-b4++\n",
                   "1",
                   "the king was captured"},
        EndingCase{"KingCapturedBesideTheThrone",
                   {"...B..W", ".......", "..BKB..", ".......", ".......", ".......", "......."},
                   -1,
                   {"d7-d6"},
                   "/7/7/7/7/2tKt2/7/3t2T/",
                   "1. d7-d6++\n",
                   "1",
                   "the king was captured"},
        EndingCase{"ThirdRepetition",
                   {".......", ".......", ".......", "...K...", ".......", ".......", "B.....W"},
                   -1,
                   {"a1-a2", "g1-g2", "a2-a1", "g2-g1", "a1-a2", "g1-g2", "a2-a1", "g2-g1"},
                   "/t5T/7/7/3K3/7/7/7/",
                   "1. a1-a2 g1-g2\n2. a2-a1 g2-g1\n3. a1-a2 g1-g2\n4. a2-a1 g2-g1\n",
                   "0",
                   "a position occurred for the third time"},
        EndingCase{"NoLegalMove",
                   {".......", ".....W.", ".......", "...K...", ".......", "W......", "BW....."},
                   1,
                   {"f6-f5"},
                   "/tT5/T6/7/3K3/7/5T1/7/",
                   "1. ... f6-f5\n",
                   "0",
                   "black had no legal move"},
        EndingCase{"WhiteToMoveWithNothingPlayed",
                   {".......", ".....W.", ".......", "...K...", ".......", ".......", "B......"},
                   1,
                   {},
                   "/t6/7/7/3K3/7/5T1/7/",
                   "1. ...\n",
                   "?",
                   "unfinished"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

// Plays up to count random legal half-moves through the game's move step without its record,
// stopping where the game ends.
void Play_random(int count) {
    for (int k = 0; k < count && game.moves_played < kHistorySize; ++k) {
        int16_t attackers = 0, score = 0, row = -1, col = -1;
        if (End_test(&attackers, &score, &row, &col, game.last_capture_index) == -1) {
            return;
        }
        game.ply = 1;
        const int moves = Generate_all_moves();
        game.ply = 0;
        if (moves == 0) {
            return;
        }
        Make_move(game.move_list[1][1 + Random_number() % moves], 0, 1);
    }
}

// Plays random legal half-moves that do not end the game, from the layout of size n, until the
// half-move limit ends it; a capture only where every other move would end the game, so that
// the board stays full enough to go on.
void Play_to_the_limit(int16_t n, uint32_t seed) {
    test::Start_game(n);
    Seed_random(seed);
    auto before = std::make_unique<GameState>();
    while (game.moves_played < kHistorySize) {
        game.ply = 1;
        const int count = Generate_all_moves();
        game.ply = 0;
        ASSERT_GT(count, 0);
        std::vector<Move> moves(game.move_list[1] + 1, game.move_list[1] + 1 + count);
        for (int k = count - 1; k > 0; --k) {
            std::swap(moves[static_cast<size_t>(k)], moves[Random_number() % (k + 1)]);
        }
        bool played = false;
        for (int pass = 0; pass < 2 && !played; ++pass) {
            for (size_t k = 0; k < moves.size() && !played; ++k) {
                *before = game;
                const int16_t captured = Make_move(moves[k], 0, 1);
                int16_t attackers = 0, score = 0, row = -1, col = -1;
                played = End_test(&attackers, &score, &row, &col, game.last_capture_index) == 0 &&
                         (captured == 0 || pass == 1);
                if (!played) {
                    game = *before;
                }
            }
        }
        ASSERT_TRUE(played) << "every move ends the game at half-move " << game.moves_played << ": "
                            << Tafl_position(game.board, n) << " side " << game.side;
    }
}

TEST(TaflRecordWriter, TheHalfMoveLimitEndsTheGameInADraw) {
    Play_to_the_limit(9, 5);
    const std::string record = Tafl_record_text(Tags());
    EXPECT_EQ(Tag(record, "result"), "0");
    EXPECT_EQ(Tag(record, "termination"), "the game reached 1001 half-moves");
    EXPECT_NE(record.find("\n501. "), std::string::npos);  // half-move 1001 is black's
    EXPECT_EQ(record.find("\n502. "), std::string::npos);
}

// A game decided otherwise than by the rules (a forfeit) has the result it is given; one the
// rules ended keeps the rules' result.
TEST(TaflRecordWriter, AGivenResultStandsOnlyWhereTheRulesHaveNotEndedTheGame) {
    test::Start_game(7);
    Play({"c1-c2"});
    TaflRecordTags tags = Tags();
    tags.result = TaflResult::kBlackWon;
    tags.termination = "white made an illegal move";
    std::string record = Tafl_record_text(tags);
    EXPECT_EQ(Tag(record, "result"), "1");
    EXPECT_EQ(Tag(record, "termination"), "white made an illegal move");
    tags.termination.clear();
    EXPECT_EQ(Tag(Tafl_record_text(tags), "termination"), "adjudicated");

    test::Set_position(
        {".......", ".......", "..K....", ".......", ".......", ".......", "B......"}, 1);
    Play({"c5-c7"});
    record = Tafl_record_text(tags);
    EXPECT_EQ(Tag(record, "result"), "-1");
    EXPECT_EQ(Tag(record, "termination"), "the king escaped");
}

TEST(TaflRecordWriterDeathTest, AHistoryTheRulesRefuseIsAnInternalFault) {
    test::Start_game(7);
    Play({"c1-c2"});
    game.history[0].move = test::Parse("c1-c5");  // through c4
    EXPECT_EXIT(Tafl_record_text(Tags()), ::testing::ExitedWithCode(1), "Illegal move");
}

TEST(TaflRecordDates, AreReadFromTheSavedGamesRecordHeader) {
    std::tm when{};
    when.tm_year = 94;
    when.tm_mon = 2;
    when.tm_mday = 7;
    EXPECT_EQ(Tafl_date(when), "1994.03.07");
    EXPECT_EQ(Tafl_date_of_record_line(Record_date_line(when)), "1994.03.07");
    EXPECT_EQ(Tafl_date_of_record_line("Date (DMY): 31\\12\\2023   Time (H:M:S): 23:59:59."),
              "2023.12.31");
    EXPECT_EQ(Tafl_date_of_record_line("Date (DMY): 32\\12\\2023"), "");
    EXPECT_EQ(Tafl_date_of_record_line(""), "");
    EXPECT_EQ(Tafl_date_of_record_line("BLACK: You (Midgard)"), "");
}

// ---- Reading

std::string Record(const std::string& moves, const std::string& tags = "",
                   const std::string& position = "") {
    return tags + kRules7 + "\n" + position + moves;
}

TEST(TaflRecordReader, ReplaysWhatTheWriterWrites) {
    test::Start_game(7);
    Play({"c1-c2", "f4-f5", "e1-e2", "e4-e3", "a3-b3"});
    const std::string text = Tafl_record_text(Tags());
    const auto written = std::make_unique<GameState>(game);
    test::Start_game(9);
    TaflRecord r;
    std::string reason;
    ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason;
    EXPECT_EQ(r.attackers, "You");
    EXPECT_EQ(r.defenders, "Gudrun the Grey");
    EXPECT_EQ(r.date, "2024.03.07");
    EXPECT_EQ(r.variant, "Runeward 7x7");
    EXPECT_EQ(r.size, 7);
    EXPECT_TRUE(r.from_layout);
    EXPECT_EQ(r.first_side, -1);
    ASSERT_EQ(r.moves.size(), 5u);
    EXPECT_EQ(Tafl_move_text(r.moves[2]), "e1-e2xd2");
    EXPECT_FALSE(r.ended_by_rules);
    EXPECT_EQ(r.result, TaflResult::kUnfinished);
    // The game replayed into the rules' state.
    EXPECT_EQ(game.params.board_size, 7);
    EXPECT_EQ(game.moves_played, 5);
    EXPECT_EQ(game.side, 1);
    EXPECT_EQ(game.last_capture_index, 3);
    EXPECT_EQ(std::memcmp(game.board, written->board, sizeof game.board), 0);
    EXPECT_EQ(std::memcmp(game.past_board, written->past_board, sizeof game.past_board), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game.history[i].move, written->history[i].move);
        EXPECT_TRUE(std::equal(game.history[i].captures, game.history[i].captures + 3,
                               written->history[i].captures));
    }
    EXPECT_EQ(Tafl_record_text(Tags()), text);
}

TEST(TaflRecordReader, IsLenientAboutLayoutAndLeavesOutNothingItNeeds) {
    // Carriage returns, tabs, blank lines, capitals, moves without numbers or marks, a second
    // number before white's half, a tag of another program.
    const std::string text = std::string("\r\n[Attackers: Gudrun ]\r\n\r\n[event:Spring cup]\r\n") +
                             "\tdim:7  esc:e surf:n\tatkf:y cor: cenhe: start:" +
                             "/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/ \r\n\r\n" +
                             "1.C1-C2 1... f4-f5\r\n  2. e1-e2 e4-e3 a3-b3\r\n\r\n";
    TaflRecord r;
    std::string reason;
    ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason;
    EXPECT_EQ(r.attackers, "Gudrun");
    EXPECT_EQ(r.ignored_tags, std::vector<std::string>{"event"});
    ASSERT_EQ(r.moves.size(), 5u);
    EXPECT_EQ(Tafl_move_text(r.moves[2]), "e1-e2xd2");  // the capture the rules made
    EXPECT_EQ(game.moves_played, 5);
}

TEST(TaflRecordReader, AResultTheRulesHaveNotReachedIsTakenFromTheRecord) {
    TaflRecord r;
    std::string reason;
    ASSERT_TRUE(
        Read_tafl_record(Record("1. c1-c2\n", "[result:-1]\n[termination:time]\n"), &r, &reason))
        << reason;
    EXPECT_FALSE(r.ended_by_rules);
    EXPECT_EQ(r.result, TaflResult::kWhiteWon);
    EXPECT_EQ(r.ending, "time");
    EXPECT_EQ(game.game_over, 0);

    ASSERT_TRUE(Read_tafl_record(Record("1. ... c5-c7\n", "[result:-1]\n", "/t6/7/7/7/2K4/7/7/\n"),
                                 &r, &reason))
        << reason;
    EXPECT_TRUE(r.ended_by_rules);
    EXPECT_EQ(r.result, TaflResult::kWhiteWon);
    EXPECT_EQ(r.ending, "the king escaped");
    EXPECT_EQ(r.first_side, 1);
    EXPECT_FALSE(r.from_layout);
    EXPECT_EQ(Tafl_move_text(r.moves[0]), "Kc5-c7--");
    EXPECT_EQ(game.game_over, 1);
}

// ---- Records as another tafl program writes them (written by hand from the notation, kept in
// tests/game/tafl/)

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(RUNEWARD_SOURCE_DIR) + "/tests/game/tafl/" + name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct OtherProgramCase {
    const char* file;
    size_t half_moves;
    TaflResult result;
    bool ended_by_rules;
    const char* ending;
    const char* last_move;  // as we write it
};

void PrintTo(const OtherProgramCase& c, std::ostream* out) {
    *out << c.file;
}

class TaflRecordsOfOtherPrograms : public ::testing::TestWithParam<OtherProgramCase> {};

// The rules tag (with starti: and only what differs from the defaults), the tags of the
// notation, comments after each turn, clocks in them, piece letters and notes, the king among
// the captures, a position tag, a resignation and variations: each record reads, replays by
// our rules, and comes back through our writer as a record we read the same.
TEST_P(TaflRecordsOfOtherPrograms, AreReadAndReplayed) {
    const OtherProgramCase& c = GetParam();
    TaflRecord r;
    std::string reason;
    const std::string text = Fixture(c.file);
    ASSERT_FALSE(text.empty()) << c.file;
    ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason;
    EXPECT_EQ(r.attackers, "Astrid");
    EXPECT_EQ(r.defenders, "Bjorn");
    EXPECT_EQ(r.size, 7);
    ASSERT_EQ(r.moves.size(), c.half_moves);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(r.ended_by_rules, c.ended_by_rules);
    EXPECT_EQ(r.ending, c.ending);
    EXPECT_EQ(Tafl_move_text(r.moves.back()), c.last_move);
    EXPECT_EQ(std::find(r.ignored_tags.begin(), r.ignored_tags.end(), "rules"),
              r.ignored_tags.end());

    TaflRecordTags tags;
    tags.attackers = r.attackers;
    tags.defenders = r.defenders;
    tags.date = r.date;
    tags.result = r.result;
    tags.termination = r.ending;
    const std::string ours = Tafl_record_text(tags);
    TaflRecord again;
    ASSERT_TRUE(Read_tafl_record(ours, &again, &reason)) << reason << "\n" << ours;
    ASSERT_EQ(again.moves.size(), r.moves.size());
    for (size_t i = 0; i < r.moves.size(); ++i) {
        EXPECT_EQ(Tafl_move_text(again.moves[i]), Tafl_move_text(r.moves[i])) << i;
    }
    EXPECT_EQ(again.result, r.result);
    EXPECT_EQ(again.from_layout, r.from_layout);
    EXPECT_EQ(std::memcmp(again.start, r.start, sizeof r.start), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TaflRecordsOfOtherPrograms,
    ::testing::Values(OtherProgramCase{"club-night.tafl", 8, TaflResult::kUnfinished, false,
                                       "unfinished", "Ke4-d4"},
                      OtherProgramCase{"king-taken.tafl", 1, TaflResult::kBlackWon, true,
                                       "the king was captured", "b1-b4++"},
                      OtherProgramCase{"resigned.tafl", 2, TaflResult::kWhiteWon, false,
                                       "Astrid resigned", "f4-f5"},
                      OtherProgramCase{"variations.tafl", 5, TaflResult::kUnfinished, false,
                                       "unfinished", "a3-b3"}),
    [](const ::testing::TestParamInfo<OtherProgramCase>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// What the notation allows but the rules or the record do not bear out is refused.
TEST(TaflRecordsOfOtherPrograms, ClaimsTheGameDoesNotBearOutAreRefused) {
    const std::string rules =
        "[rules:dim:7 esc:e surf:n atkf:y cor: cenhe: "
        "starti:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/]\n\n";
    const std::string taken = "[position:/1t2T2/7/7/7/tKt4/1t5/7/]\n" + rules;
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {rules + "1. Kc1-c2\n", "move 1 (black): Kc1-c2 names a piece that is not the one on c1"},
        {rules + "1. c1-c2 f4-f5\n2. Te1-e2\n",
         "move 2 (black): Te1-e2 names a piece that is not the one on e1"},
        {taken + "1. b1-b4xKc5\n",
         "move 1 (black): the record gives b1-b4xKc5, but here the move is b1-b4++"},
        {rules + "1. c1-c2xKd4\n",
         "move 1 (black): the record gives c1-c2xKd4, but here the "
         "move is c1-c2"},
        {rules + "1. c1-c2 ---\n2. e1-e2\n", "move 2 (black): e1-e2 comes after the resignation"},
        {"[result:-1]\n" + rules + "1. c1-c2 ---\n",
         "the result -1 (white won) is not the end of the game: white resigned"},
        {rules + "1. c1^c4\n",
         "move 1 (black): \"c1^c4\" is a jump or berserk move, which "
         "belong to variants not played here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TaflRecord r;
        std::string reason;
        EXPECT_FALSE(Read_tafl_record(c.text, &r, &reason));
        EXPECT_EQ(reason, c.reason);
    }
}

// A result the rules did not give survives a saved game: the working record keeps it as its
// decided line, which reads back.
TEST(TaflRecordDecidedLine, ReadsBackAsWritten) {
    TaflResult result = TaflResult::kUnfinished;
    std::string how;
    const std::string line = Decided_line(TaflResult::kWhiteWon, "engine 1 (attackers) died");
    EXPECT_EQ(line, "Decided: white won (engine 1 (attackers) died)");
    ASSERT_TRUE(Read_decided_line(line + "\n", &result, &how));
    EXPECT_EQ(result, TaflResult::kWhiteWon);
    EXPECT_EQ(how, "engine 1 (attackers) died");
    ASSERT_TRUE(Read_decided_line(Decided_line(TaflResult::kDraw, ""), &result, &how));
    EXPECT_EQ(result, TaflResult::kDraw);
    EXPECT_EQ(how, "");
    // A reason longer than a record line has room for is cut to fit it, the result kept.
    const std::string long_reason(100, 'x');
    const std::string cut = Decided_line(TaflResult::kBlackWon, long_reason);
    EXPECT_EQ(cut.size(), static_cast<size_t>(kRecordLineSize - 1));
    ASSERT_TRUE(Read_decided_line(cut, &result, &how));
    EXPECT_EQ(result, TaflResult::kBlackWon);
    EXPECT_EQ(how, std::string(55, 'x') + "...");
    for (const char* other : {"White Wins!", "Decided: someone won", "Decided:", ""}) {
        EXPECT_FALSE(Read_decided_line(other, &result, &how)) << other;
    }
}

struct RefusalCase {
    const char* name;
    std::string text;
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class TaflRecordRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Each refusal names the line or the move, and the game in the rules' state stays as it was.
TEST_P(TaflRecordRefusals, SayWhyAndChangeNothing) {
    const RefusalCase& c = GetParam();
    test::Start_game(9);
    Seed_random(2);
    Play_random(3);
    const auto before = std::make_unique<GameState>(game);
    TaflRecord r;
    std::string reason;
    EXPECT_FALSE(Read_tafl_record(c.text, &r, &reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(std::memcmp(before.get(), &game, sizeof game), 0);
    EXPECT_TRUE(r.moves.empty());
}

const std::string kEscape = "/t6/7/7/7/2K4/7/7/\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TaflRecordRefusals,
    ::testing::Values(
        RefusalCase{"IllegalMove", Record("1. c1-c2 f4-f5\n2. e1-e2 e4-e3\n3. a3-b3 f5-f1\n"),
                    "move 3 (white): f5-f1 is not legal here"},
        RefusalCase{"IllegalMoveOfTheWrongSide", Record("1. d2-d3\n"),
                    "move 1 (black): d2-d3 is not legal here"},
        RefusalCase{"UnreadableMove", Record("1. c1-c2 f4f5\n"),
                    "move 1 (white): \"f4f5\" is not a move such as e1-e4"},
        RefusalCase{"MoveOffTheBoard", Record("1. c1-c2 f4-k4\n"),
                    "move 1 (white): f4-k4 leaves the 7 x 7 board"},
        RefusalCase{"CaptureThatDidNotHappen", Record("1. c1-c2xd2\n"),
                    "move 1 (black): the record gives c1-c2xd2, but here the move is c1-c2"},
        RefusalCase{"CaptureOfAnotherSquare", Record("1. c1-c2 f4-f5 2. e1-e2xd3\n"),
                    "move 2 (black): the record gives e1-e2xd3, but here the move is e1-e2xd2"},
        RefusalCase{"EscapeThatDidNotHappen", Record("1. ... c5-c6--\n", "", kEscape),
                    "move 1 (white): the record gives c5-c6--, but here the move is Kc5-c6"},
        RefusalCase{"CaptureOfTheKingClaimedForAnEscape", Record("1. ... c5-c7++\n", "", kEscape),
                    "move 1 (white): the record gives c5-c7++, but here the move is Kc5-c7--"},
        RefusalCase{"MoveAfterTheEnd", Record("1. ... c5-c7 2. a1-a2\n", "", kEscape),
                    "move 2 (black): a1-a2 comes after the end of the game (the king escaped)"},
        RefusalCase{"MoveAfterNoLegalMove",
                    Record("1. ... f6-f5 2. a1-a2\n", "", "/tT5/T6/7/3K3/7/5T1/7/\n"),
                    "move 2 (black): a1-a2 comes after the end of the game (black had no legal "
                    "move)"},
        RefusalCase{"WrongMoveNumber", Record("1. c1-c2 f4-f5\n3. e1-e2\n"),
                    "move 2 (black): the move number written here is 3"},
        RefusalCase{"LeftOutHalfMoveLater", Record("1. c1-c2 f4-f5\n2. ... e4-e3\n"),
                    "move 2 (black): \"...\" leaves out black's half-move, which only the "
                    "first move of a game beginning with white to move may do"},
        RefusalCase{"TagWithoutColon", Record("", "[attackers Gudrun]\n"),
                    "line 1: \"[attackers Gudrun]\" is not a tag such as [attackers:name]"},
        RefusalCase{"TagNotClosed", Record("", "[date:2024.03.07]\n[attackers:Gudrun\n"),
                    "line 2: \"[attackers:Gudrun\" is not a tag such as [attackers:name]"},
        RefusalCase{"TagWithoutKey", Record("", "[:Gudrun]\n"),
                    "line 1: \"[:Gudrun]\" is not a tag such as [attackers:name]"},
        RefusalCase{"TagTwice", Record("", "[result:1]\n\n[Result:0]\n"),
                    "line 3: the tag result is given twice"},
        RefusalCase{"ResultNotOne", Record("", "[result:1-0]\n"),
                    "line 1: the result \"1-0\" is not 1 (black won), 0 (a draw), -1 (white "
                    "won) or ? (unfinished)"},
        RefusalCase{"DateNotOne", Record("", "[date:7 March 2024]\n"),
                    "line 1: the date \"7 March 2024\" is not written YYYY.MM.DD (digits, or ? "
                    "where not known)"},
        RefusalCase{"DateWithMonth13", Record("", "[date:2024.13.01]\n"),
                    "line 1: the date \"2024.13.01\" is not written YYYY.MM.DD (digits, or ? "
                    "where not known)"},
        RefusalCase{"NoRules", "[result:?]\n\n",
                    "the record has no rules string (a tag such as [rules:dim:11 ...])"},
        RefusalCase{"MovesWithoutRules", "[result:?]\n1. c1-c2\n",
                    "line 2: the rules string (a tag such as [rules:dim:11 ...]) is missing; the "
                    "line reads \"1. c1-c2\""},
        RefusalCase{"RulesNotPlayed",
                    "dim:7 esc:e surf:n atkf:y cor: cenhe: nj:y "
                    "start:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/\n",
                    "line 1: the rules entry nj:y allows jumps, which are not played here"},
        RefusalCase{"RulesOfAnotherLayoutThanOurs",
                    "dim:7 esc:e surf:n atkf:y cor: cenhe: "
                    "start:/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/tt3tt/\n",
                    "line 1: the start position is not the 7 x 7 layout played here"},
        RefusalCase{"RulesOfABoardWeDoNotHave", "dim:8 esc:e\n",
                    "line 1: the rules entry dim:8 is not played here (boards are 5, 7, 9, 11 "
                    "or 13 squares wide)"},
        RefusalCase{"PositionMalformed", Record("1. c1-c2\n", "", "/t6/7/7/7/2K4/7/\n"),
                    "line 2: the start position is not one: a position has 5, 7, 9, 11 or 13 "
                    "rows, not 6"},
        RefusalCase{"PositionOfAnotherSize", Record("", "", "/t4/5/2K2/5/5/\n"),
                    "line 2: the start position has 5 rows, but the rules are for a board of 7"},
        RefusalCase{"PositionWithTwoKings", Record("", "", "/t6/7/7/7/2K1K2/7/7/\n"),
                    "line 2: no game reaches the start position: the position has more than "
                    "one king"},
        RefusalCase{"ResultAgainstTheRules", Record("1. ... c5-c7\n", "[result:1]\n", kEscape),
                    "the result 1 (black won) is not the end of the game: the king escaped, "
                    "white won"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Random games on every board size, some from a position set up with white to move, go through
// the writer and the reader unchanged.
TEST(TaflRecordRoundTrip, RandomGamesOnEverySizeComeBackTheSame) {
    Seed_random(19);
    for (int16_t n : {5, 7, 9, 11, 13}) {
        for (int variant = 0; variant < 3; ++variant) {
            SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(n) + " variant " +
                         std::to_string(variant));
            test::Start_game(n);
            if (variant == 2) {
                // One black piece gone, and white to move.
                for (int16_t col = 0; col < n; ++col) {
                    if (game.board[0][col] == kBlack) {
                        game.board[0][col] = kEmpty;
                        break;
                    }
                }
                std::vector<std::string> rows;
                for (int row = n - 1; row >= 0; --row) {
                    std::string text;
                    for (int col = 0; col < n; ++col) {
                        const int16_t v = game.board[row][col];
                        text += v == kBlack ? 'B' : v == kWhite ? 'W' : v == kKing ? 'K' : '.';
                    }
                    rows.push_back(text);
                }
                std::vector<const char*> pointers;
                for (const std::string& r : rows) {
                    pointers.push_back(r.c_str());
                }
                Set_up_position(pointers.data(), n, 1);
            }
            Play_random(variant == 0 ? 30 : 300);
            const auto written = std::make_unique<GameState>(game);
            const std::string text = Tafl_record_text(Tags());
            TaflRecord r;
            std::string reason;
            test::Start_game(5);
            ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason << "\n" << text;
            EXPECT_EQ(game.moves_played, written->moves_played);
            EXPECT_EQ(game.side, written->side);
            EXPECT_EQ(game.last_capture_index, written->last_capture_index);
            EXPECT_EQ(std::memcmp(game.board, written->board, sizeof game.board), 0);
            for (int i = 0; i < game.moves_played; ++i) {
                EXPECT_EQ(game.history[i].move, written->history[i].move) << i;
                EXPECT_TRUE(std::equal(game.history[i].captures, game.history[i].captures + 3,
                                       written->history[i].captures))
                    << i;
            }
            EXPECT_EQ(Tafl_record_text(Tags()), text);
        }
    }
}

TEST(TaflRecordRoundTrip, AGameToTheHalfMoveLimitComesBack) {
    Play_to_the_limit(7, 8);
    const std::string text = Tafl_record_text(Tags());
    TaflRecord r;
    std::string reason;
    ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason;
    EXPECT_EQ(r.moves.size(), static_cast<size_t>(kHistorySize));
    EXPECT_TRUE(r.ended_by_rules);
    EXPECT_EQ(r.result, TaflResult::kDraw);
    EXPECT_EQ(game.game_over, 1);
    // One more half-move is one too many.
    EXPECT_FALSE(Read_tafl_record(text + " a2-a1\n", &r, &reason));
    EXPECT_NE(reason.find("move 501 (white): "), std::string::npos) << reason;
    EXPECT_NE(reason.find("comes after the end of the game (the game reached 1001 half-moves)"),
              std::string::npos)
        << reason;
}

// Random games of every other rule set (their captures, shieldwalls and ends among them) are
// written with the rule set's string in the rules tag and read back by it: the same moves,
// captures, end and result, the same text written again, and `game` left alone throughout.
TEST(TaflRecordRoundTrip, RandomGamesOfEveryRuleSetComeBackTheSame) {
    test::Start_game(9);
    Seed_random(4);
    Play_random(3);
    const auto before = std::make_unique<GameState>(game);
    std::set<std::string> ends;
    for (const RuleSetId id : kRuleSetIds) {
        if (id == RuleSetId::kRuneward) {
            continue;
        }
        const RuleSet rules = Rule_set_of(id);
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::string(Rule_set_name(id)) + " seed " + std::to_string(seed));
            Seed_random(seed);
            CheckedGame checked;
            checked.Start(rules);
            std::vector<Move> history;
            std::vector<TaflMove> played;
            while (!checked.Status().Over() && history.size() < 400) {
                const std::vector<Move> moves = checked.Legal_moves();
                ASSERT_FALSE(moves.empty());
                history.push_back(moves[Random_number() % moves.size()]);
                played.push_back(*checked.Play(history.back()));
            }
            const GameStatus status = checked.Status();
            const std::string text =
                Tafl_record_text(Tags(), rules, rules.layout, rules.Side_to_move_first(), history);
            EXPECT_EQ(Tag(text, "rules"), Rule_set_string(id));
            EXPECT_EQ(Tag(text, "variant"), std::string(Rule_set_name(id)) + " " +
                                                std::to_string(rules.size) + "x" +
                                                std::to_string(rules.size));
            EXPECT_EQ(Tag(text, "termination"), status.Over() ? End_words(status) : "unfinished");
            TaflRecord r;
            std::string reason;
            ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason << "\n" << text;
            EXPECT_EQ(Rule_set_text(r.rules), Rule_set_string(id));
            EXPECT_FALSE(Is_our_rule_set(r.rules));
            ASSERT_EQ(r.moves.size(), played.size());
            for (size_t k = 0; k < played.size(); ++k) {
                EXPECT_EQ(Tafl_move_text(r.moves[k]), Tafl_move_text(played[k])) << k;
            }
            EXPECT_EQ(r.ended_by_rules, status.Over());
            EXPECT_EQ(r.result, status.winner == kWhite   ? TaflResult::kWhiteWon
                                : status.winner == kBlack ? TaflResult::kBlackWon
                                : status.Over()           ? TaflResult::kDraw
                                                          : TaflResult::kUnfinished);
            EXPECT_EQ(Tafl_record_text(Tags(), r.rules, r.start, r.first_side, history), text);
            ends.insert(End_reason_name(status.reason));
        }
    }
    EXPECT_EQ(std::memcmp(before.get(), &game, sizeof game), 0);
    // Random play ends these games in more than one way.
    EXPECT_GE(ends.size(), 2u);
}

// A Copenhagen shieldwall of four taken by the move onto its flank: the record lists the four,
// is read back by the rule set and written the same; a record that lists fewer is refused.
TEST(TaflRecordReader, AShieldwallsCapturesAreReadAndWritten) {
    const RuleSet copenhagen = Rule_set_of(RuleSetId::kCopenhagen);
    const std::string head = "[position:/3TTTTt3/3tttt4/2t8/11/11/5K5/11/11/11/11/11/]\n[rules:" +
                             Rule_set_string(RuleSetId::kCopenhagen) + "]\n\n";
    TaflRecord r;
    std::string reason;
    ASSERT_TRUE(Read_tafl_record(head + "1. c3-c1\n", &r, &reason)) << reason;
    ASSERT_EQ(r.moves.size(), 1u);
    const std::string taken = Tafl_move_text(r.moves[0]);
    EXPECT_EQ(r.moves[0].captures.size(), 4u) << taken;
    const std::vector<Move> history = {r.moves[0].move};
    const std::string text = Tafl_record_text(Tags(), copenhagen, r.start, r.first_side, history);
    EXPECT_NE(text.find(head + "1. " + taken + "\n"), std::string::npos) << text;
    ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason;
    EXPECT_EQ(Tafl_move_text(r.moves[0]), taken);
    EXPECT_FALSE(Read_tafl_record(head + "1. c3-c1xd1\n", &r, &reason));
    EXPECT_EQ(reason, "move 1 (black): the record gives c3-c1xd1, but here the move is " + taken);
}

// A record of another rule set from a position of its own: the position tag gives it, and the
// reader checks it against the rule set's pieces.
TEST(TaflRecordReader, AnotherRuleSetsPositionIsReadAndChecked) {
    const std::string rules = "[rules:" + Rule_set_string(RuleSetId::kBrandubh) + "]\n\n";
    TaflRecord r;
    std::string reason;
    // The king beside the corner a7, the attackers to move: the king escapes to it.
    ASSERT_TRUE(Read_tafl_record("[position:/3t3/7/7/7/7/t6/1K5/]\n" + rules + "1. d1-d2 b7-a7--\n",
                                 &r, &reason))
        << reason;
    EXPECT_FALSE(r.from_layout);
    EXPECT_TRUE(r.ended_by_rules);
    EXPECT_EQ(r.result, TaflResult::kWhiteWon);
    EXPECT_EQ(r.ending, "the king escaped");
    // Brandubh has eight attackers: nine are more than any game of it reaches.
    EXPECT_FALSE(Read_tafl_record("[position:/ttttttt/tt5/7/7/7/7/3K3/]\n" + rules, &r, &reason));
    EXPECT_EQ(reason,
              "line 1: no game reaches the start position: the attackers have more than "
              "their 8 pieces");
}

// ---- Back to a saved game

using TaflRecordSavedGame = test::GameFilesTest;

// A saved game written as a record and read back into a saved game keeps its history, captures,
// positions, board and end; the new saved game loads, for two players at the board, with a
// record that has a line for every half-move and the record's date.
TEST_F(TaflRecordSavedGame, ASavedGameComesBackFromItsRecord) {
    struct Game {
        int16_t n;
        int16_t game_type;
        uint32_t seed;
        int length;
    };
    for (const Game& g : {Game{7, 0, 3, 40}, Game{9, 1, 4, 400}, Game{11, 2, 5, 60}}) {
        SCOPED_TRACE(g.n);
        test::New_test_game(g.n, g.game_type);
        Seed_random(g.seed);
        for (int k = 0; k < g.length && test::Play_random_move(); ++k) {
        }
        int16_t status = kSaveFailed;
        Save_game(1, "first.rwg", 1, 0, &status);
        ASSERT_EQ(status, kSaveDone);
        std::string reason;
        const auto first = Read_saved_game_file("first.rwg", &reason);
        ASSERT_NE(first, nullptr) << reason;

        Install_saved_game(*first);
        TaflRecordTags tags;
        tags.attackers = first->black_name;
        tags.defenders = first->white_name;
        tags.date = Tafl_date_of_record_line(first->record_lines[0]);
        const std::string text = Tafl_record_text(tags);
        TaflRecord r;
        ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason;
        Play_tafl_record(r);
        Save_game(1, "second.rwg", 1, 0, &status);
        ASSERT_EQ(status, kSaveDone);
        const auto second = Read_saved_game_file("second.rwg", &reason);
        ASSERT_NE(second, nullptr) << reason;

        const int h = first->moves_played;
        EXPECT_EQ(second->moves_played, h);
        EXPECT_EQ(second->side, first->side);
        EXPECT_EQ(second->game_over, first->game_over);
        EXPECT_EQ(second->last_capture_index, first->last_capture_index);
        EXPECT_EQ(second->captured_black, first->captured_black);
        EXPECT_EQ(second->captured_white, first->captured_white);
        EXPECT_EQ(std::memcmp(second->board, first->board, sizeof first->board), 0);
        for (int i = 0; i < h; ++i) {
            EXPECT_EQ(second->history[i].move, first->history[i].move) << i;
            EXPECT_TRUE(std::equal(second->history[i].captures, second->history[i].captures + 3,
                                   first->history[i].captures))
                << i;
        }
        for (int i = 0; i <= h; ++i) {
            EXPECT_EQ(std::memcmp(second->past_board[i], first->past_board[i], kMaxPacked), 0);
            EXPECT_EQ(second->repeated[i], first->repeated[i]);
        }
        // Two players at the board, under the names of the record.
        EXPECT_EQ(second->params.game_type, 2);
        EXPECT_STREQ(second->black_name, first->black_name);
        EXPECT_STREQ(second->white_name, first->white_name);
        EXPECT_STREQ(second->midgard_name[0], first->black_name);
        // The record: the same date, both players at the board, a line for each half-move.
        EXPECT_EQ(Tafl_date_of_record_line(second->record_lines[0]), tags.date);
        EXPECT_NE(second->record_lines[2].find("(Midgard)    WHITE: "), std::string::npos)
            << second->record_lines[2];
        const std::vector<std::string> lines = Record_of_saved_game(*second);
        ASSERT_EQ(lines.size(), static_cast<size_t>(h) + 4);  // the header's four lines
        for (int i = 1; i <= h; ++i) {
            const HistoryEntry& entry = first->history[i - 1];
            const auto captures = static_cast<int16_t>(std::count_if(
                entry.captures, entry.captures + 3, [](const Square& sq) { return sq.row >= 0; }));
            // The number, the move and its captures.
            const std::string fields =
                Move_fields(static_cast<int16_t>(i), entry.move, captures, false, 0).substr(0, 15);
            EXPECT_EQ(lines[static_cast<size_t>(i) + 3].substr(0, 15), fields);
        }
        // And the game loads.
        ASSERT_EQ(Load_game(1, "second.rwg", 1), 1);
        EXPECT_EQ(game.moves_played, h);
        EXPECT_EQ(control.no_game, 0);
    }
}

// A record of a game with no legal move for the side to move makes a finished saved game,
// closing line and all.
TEST_F(TaflRecordSavedGame, AGameWithoutALegalMoveIsSavedFinished) {
    TaflRecord r;
    std::string reason;
    ASSERT_TRUE(
        Read_tafl_record(Record("1. ... f6-f5\n", "", "/tT5/T6/7/3K3/7/5T1/7/\n"), &r, &reason))
        << reason;
    Play_tafl_record(r);
    EXPECT_EQ(game.game_over, 1);
    int16_t status = kSaveFailed;
    Save_game(1, "stuck.rwg", 1, 0, &status);
    ASSERT_EQ(status, kSaveDone);
    const auto saved = Read_saved_game_file("stuck.rwg", &reason);
    ASSERT_NE(saved, nullptr) << reason;
    EXPECT_EQ(saved->game_over, 1);
    EXPECT_EQ(saved->side, -1);
    EXPECT_STREQ(saved->black_name, "Black");  // no names in the record
    EXPECT_STREQ(saved->white_name, "White");
    EXPECT_NE(test::Read_file(kRecordPath).find("The game is a draw!  (No legal moves)."),
              std::string::npos);
}

// Names are data: a record's names go into the saved game as they are (printable characters,
// the 20 the game keeps), in both modes, and the record written from that saved game names the
// players as the first did, so that a name comes back whole; only the screens cut a long name.
// A name longer than the game keeps is cut to its first 20 characters in both modes.
TEST_F(TaflRecordSavedGame, LongNamesComeBackWholeInBothModes) {
    const std::string whole = "Thorfinn Thordarsson";  // 20 characters, the most a name keeps
    const std::string longer = "Gudrid Thorbjarnardottir of Greenland";
    for (const bool classic : {true, false}) {
        SCOPED_TRACE(classic ? "classic" : "default");
        ScopedPlayMode mode(classic);
        std::string text =
            Record("1. c1-c2 f4-f5\n", "[attackers:" + whole + "]\n[defenders:" + longer + "]\n");
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            TaflRecord r;
            std::string reason;
            ASSERT_TRUE(Read_tafl_record(text, &r, &reason)) << reason;
            Play_tafl_record(r);
            int16_t status = kSaveFailed;
            Save_game(1, "names.rwg", 1, 0, &status);
            ASSERT_EQ(status, kSaveDone);
            const auto saved = Read_saved_game_file("names.rwg", &reason);
            ASSERT_NE(saved, nullptr) << reason;
            EXPECT_EQ(saved->black_name, whole);
            EXPECT_EQ(saved->white_name, longer.substr(0, 20));
            EXPECT_EQ(saved->midgard_name[0], whole);
            EXPECT_NE(saved->record_lines[2].find("BLACK: " + whole + " (Midgard)"),
                      std::string::npos)
                << saved->record_lines[2];
            // The record written from the saved game, as `record --save` writes it.
            Install_saved_game(*saved);
            TaflRecordTags tags;
            tags.attackers = saved->black_name;
            tags.defenders = saved->white_name;
            text = Tafl_record_text(tags);
            EXPECT_EQ(Tag(text, "attackers"), whole);
            EXPECT_EQ(Tag(text, "defenders"), longer.substr(0, 20));
        }
    }
}

}  // namespace
}  // namespace rw
