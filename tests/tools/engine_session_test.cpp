// The engine protocol's session: the game it keeps from the host's lines, the moves it answers
// (the game's own at a fixed level), its answers to bad input, and thinking by the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ai/profiles.h"
#include "ai/search.h"
#include "engine/engine_session.h"
#include "engine/engine_think.h"
#include "game/selfplay.h"
#include "rules/rule_set.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"
#include "rules/tafl_text.h"

namespace rw::engine {
namespace {

// A clock that moves on by step milliseconds each time it is read.
class SteppingClock : public EngineClock {
  public:
    explicit SteppingClock(int64_t step) : step_(step) {}
    int64_t now_ms() override {
        now_ += step_;
        return now_;
    }

  private:
    int64_t now_ = 1000;
    int64_t step_;
};

const std::string kStart7 = "/1tt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/";

std::string rules_line(int16_t n) {
    return "rules " + Tafl_rules(n);
}

std::string board_text() {
    return Tafl_position(game.board, game.params.board_size);
}

bool is_status(const std::string& line) {
    return line.rfind("status ", 0) == 0;
}

// The move of the engine's last "move" line, no_move when it said none or one it cannot read.
Move Last_move_said(const std::string& text) {
    const size_t at = text.rfind("move ");
    Move m = no_move;
    if (at == std::string::npos ||
        !Read_move(text.substr(at + 5, text.find('\n', at) - at - 5).c_str(), &m)) {
        return no_move;
    }
    return m;
}

class EngineTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { Read_strategy_file(); }

    void start(const EngineOptions& options = EngineOptions()) {
        session_ = std::make_unique<EngineSession>(options, out_, log_, clock_);
        session_->Start();
        EXPECT_EQ(answers(), std::vector<std::string>{"hello"});
    }

    // Hands the lines to the session; false once it has ended.
    bool feed(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (!session_->Handle_line(line)) {
                return false;
            }
        }
        return true;
    }

    // The lines written since the last call, status lines left out.
    std::vector<std::string> answers() {
        std::vector<std::string> lines;
        std::istringstream in(out_.str());
        std::string line;
        while (std::getline(in, line)) {
            if (!is_status(line)) {
                lines.push_back(line);
            }
        }
        out_.str("");
        return lines;
    }

    // Asks for a move for the side and returns it, checking it is the only answer.
    Move play(const char* side) {
        const bool going_on = feed({std::string("play ") + side});
        EXPECT_TRUE(going_on);
        const std::vector<std::string> lines = answers();
        Move m = no_move;
        if (lines.size() != 1 || lines[0].rfind("move ", 0) != 0 ||
            !Read_move(lines[0].c_str() + 5, &m)) {
            ADD_FAILURE() << "play " << side << " answered " << ::testing::PrintToString(lines);
        }
        return m;
    }

    std::ostringstream out_;
    std::ostringstream log_;
    SteppingClock clock_{0};
    std::unique_ptr<EngineSession> session_;
};

// Every move the engine answers is legal where it is made, and the host's board after it is
// taken; the opponent's moves are played through the rules.
TEST_F(EngineTest, PlaysLegalMovesAndFollowsTheOpponent) {
    start();
    ASSERT_TRUE(feed({rules_line(7)}));
    EXPECT_EQ(board_text(), kStart7);
    const auto before = std::make_unique<GameState>(game);
    const Move ours = play("attackers");
    EXPECT_EQ(before->side, -1);
    std::swap(*before, game);
    EXPECT_EQ(Check_move(ours), 1);
    std::swap(*before, game);
    EXPECT_EQ(game.moves_played, 1);
    ASSERT_TRUE(feed({"move " + board_text()}));
    EXPECT_TRUE(answers().empty());
    // The defenders' reply, as the host sends it: the move and the board after it.
    const auto copy = std::make_unique<GameState>(game);
    Move reply = no_move;
    for (int16_t r = 0; r < 7 && reply == no_move; ++r) {
        for (int16_t c = 0; c < 7 && reply == no_move; ++c) {
            if (game.board[r][c] == kWhite) {
                for (int16_t to = 0; to < 7; ++to) {
                    const Move m{r, c, to, c};
                    if (to != r && Check_move(m) == 1) {
                        reply = m;
                        break;
                    }
                }
            }
        }
    }
    ASSERT_NE(reply, no_move);
    Move_piece(reply);
    const std::string after = board_text();
    game = *copy;
    char text[kMoveTextSize];
    ASSERT_TRUE(feed({std::string("opponent-move ") + Format_move(reply, text) + " " + after}));
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(game.moves_played, 2);
    EXPECT_EQ(board_text(), after);
    EXPECT_EQ(game.history[1].move, reply);
    const Move next = play("attackers");
    EXPECT_EQ(game.history[2].move, next);
    ASSERT_FALSE(feed({"goodbye"}));
    EXPECT_EQ(session_->Exit_status(), 0);
}

// The moves of a game the engine plays against itself at a fixed level are the moves of the
// game's own computer-against-computer game with that personality, level and seed; the last
// is refused as coming after the end of the game, which the engine tells from its history.
struct SameGameCase {
    const char* name;
    int16_t size;
    int16_t level;
    int16_t personality;
    uint32_t seed;
    int half_moves;  // at most
};

class SameGame : public EngineTest, public ::testing::WithParamInterface<SameGameCase> {};

TEST_P(SameGame, AsTheGameItself) {
    const SameGameCase& c = GetParam();
    SelfPlayOptions self;
    self.size = c.size;
    self.level = c.level;
    self.black = self.white = c.personality;
    self.seed = c.seed;
    self.max_half_moves = c.half_moves;
    std::istringstream expected(Self_play_text(self));

    EngineOptions options;
    options.personality = c.personality;
    options.level = c.level;
    options.seed = c.seed;
    start(options);
    ASSERT_TRUE(feed({rules_line(c.size)}));
    std::string line;
    int played = 0;
    while (std::getline(expected, line) && line.rfind("RESULT ", 0) != 0) {
        std::istringstream fields(line);
        int number = 0;
        std::string move;
        fields >> number >> move;
        const Move m = play(game.side == -1 ? "attackers" : "defenders");
        char text[kMoveTextSize];
        ASSERT_EQ(Format_move(m, text), move) << "half-move " << number;
        ASSERT_TRUE(feed({"move " + board_text()}));
        ASSERT_TRUE(answers().empty()) << "half-move " << number;
        ++played;
    }
    ASSERT_GT(played, 4);
    const std::string result = line.substr(7);
    if (result != "unfinished" && result != "draw-nomoves") {
        ASSERT_TRUE(feed({game.side == -1 ? "play attackers" : "play defenders"}));
        const std::vector<std::string> lines = answers();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("error -1 the game is over: ", 0), 0u) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Engine, SameGame,
    ::testing::Values(SameGameCase{"Size7Level2", 7, 2, 0, 1, 200},
                      SameGameCase{"Size7Level2WithNoise", 7, 2, 5, 17, 200},  // Loki: random term
                      SameGameCase{"Size9Level1", 9, 1, 12, 3, 200},
                      SameGameCase{"Size5Level2WithNoise", 5, 2, 1, 9, 200}),  // Odin: random term
    [](const auto& info) { return std::string(info.param.name); });

// Bad input: each case's lines follow "rules" for 7 x 7; the session answers with the error
// given (a prefix of the line), keeps the game as it was (the start, attackers to move) unless
// it ends, and goes on answering.
struct BadInputCase {
    const char* name;
    std::vector<std::string> lines;
    std::string answer;  // the start of the last answer
    bool ends = false;   // the session is over, with status 1
};

class BadInput : public EngineTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInput, IsAnsweredAndLosesNothing) {
    const BadInputCase& c = GetParam();
    start();
    ASSERT_TRUE(feed({rules_line(7)}));
    const bool going_on = feed(c.lines);
    const std::vector<std::string> lines = answers();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind(c.answer, 0), 0u)
        << "answer: " << lines.back() << "\nexpected: " << c.answer;
    EXPECT_EQ(going_on, !c.ends);
    if (c.ends) {
        EXPECT_EQ(session_->Exit_status(), 1);
        EXPECT_FALSE(feed({"play attackers"}));
        EXPECT_TRUE(answers().empty());
        return;
    }
    EXPECT_EQ(board_text(), kStart7);
    EXPECT_EQ(game.side, -1);
    EXPECT_EQ(game.moves_played, 0);
    const Move m = play("attackers");
    EXPECT_NE(m, no_move);
}

const std::string kNotOurs =
    "rules dim:7 esc:c surf:n atkf:y tfr:d ka:y ks:s cor: cenhe: start:" + kStart7;

INSTANTIATE_TEST_SUITE_P(
    Engine, BadInput,
    ::testing::Values(
        BadInputCase{"UnknownCommand", {"frobnicate 3"}, "error 0 unknown command \"frobnicate\""},
        BadInputCase{"Analyze", {"analyze 3 5"}, "error 0 analyze is not supported here"},
        BadInputCase{"HelloFromTheHost", {"hello"}, "error 0 unknown command \"hello\""},
        BadInputCase{
            "RulesNotPlayedHere", {kNotOurs}, "error -1 rules with esc:c are not played", true},
        BadInputCase{
            "RulesNotAString", {"rules hello"}, "error -1 the rules token \"hello\"", true},
        BadInputCase{
            "RulesEmpty", {"rules"}, "error -1 the rules string does not begin with dim", true},
        BadInputCase{"PositionCut", {"position /1tt1tt1/t2T2t/"}, "error -1 a position has 5, 7"},
        BadInputCase{"PositionBadLetter",
                     {"position /1tt1tt1/t2T2t/t2T2t/1TTKTX1/t2T2t/t2T2t/1tt1tt1/"},
                     "error -1 row 4 holds 'X'"},
        BadInputCase{"PositionTwoKings",
                     {"position /1tt1tt1/t2T2t/t2T2t/1TKKTT1/t2T2t/t2T2t/1tt1tt1/"},
                     "error -1 no game reaches the position: the position has more than one king"},
        BadInputCase{"PositionPieceOnThrone",
                     {"position /1tt1tt1/t2T2t/t2K2t/1TTTTT1/t2T2t/t2T2t/1tt1tt1/"},
                     "error -1 no game reaches the position: a piece other than the king"},
        BadInputCase{
            "PositionTooManyAttackers",
            {"position /ttt1tt1/t2T2t/t2T2t/1TTKTT1/t2T2t/t2T2t/1tt1tt1/"},
            "error -1 no game reaches the position: the attackers have more than their 16"},
        BadInputCase{"PositionOfAnotherSize",
                     {"position /5/5/2K2/5/5/"},
                     "error -1 the position is 5 x 5, the game's board 7 x 7"},
        BadInputCase{"PositionTwoBoards",
                     {"position " + kStart7 + " " + kStart7},
                     "error -1 position takes one board text"},
        BadInputCase{"SideUnknown", {"side black"}, "error -1 side takes attackers or defenders"},
        BadInputCase{"OpponentMoveBlocked",
                     {"opponent-move b1-b5 " + kStart7},
                     "error -1 move 1 b1-b5 is illegal for the attackers"},
        BadInputCase{"OpponentMoveOfTheOtherSide",
                     {"opponent-move d2-c2 " + kStart7},
                     "error -1 move 1 d2-c2 is illegal for the attackers"},
        BadInputCase{"OpponentMoveOffTheBoard",
                     {"opponent-move a2-a9 " + kStart7},
                     "error -1 move 1 a2-a9 is illegal"},
        BadInputCase{"OpponentMoveUnreadable",
                     {"opponent-move e1e4 " + kStart7},
                     "error -1 move 1 \"e1e4\" is not a move"},
        BadInputCase{"OpponentMoveEmptyInList",
                     {"opponent-move b1-b2| " + kStart7},
                     "error -1 move 2 \"\" is not a move"},
        BadInputCase{"OpponentMoveSecondIllegal",
                     {"opponent-move b1-b2|b2-b3 " + kStart7},
                     "error -1 move 2 b2-b3 is illegal for the defenders"},
        BadInputCase{"OpponentMoveBoardDiffers",
                     {"opponent-move b1-b2 " + kStart7},
                     "error -1 the board after the moves is /2t1tt1/tt1T2t/"},
        BadInputCase{"OpponentMoveWithoutBoard",
                     {"opponent-move b1-b2"},
                     "error -1 opponent-move takes the moves"},
        BadInputCase{"OpponentMoveBadBoard",
                     {"opponent-move b1-b2 /7/"},
                     "error -1 the board after the moves: a position has"},
        BadInputCase{"PlayForTheWrongSide",
                     {"play defenders"},
                     "error -1 the attackers are to move, not the defenders"},
        BadInputCase{"PlayWithoutSide", {"play"}, "error -1 play takes attackers or defenders"},
        BadInputCase{"MoveWithoutOurs", {"move " + kStart7}, "error -1 no move of ours waits"},
        BadInputCase{"ClockShort", {"clock 1000 1000 0"}, "error 0 clock takes"},
        BadInputCase{"ClockNegative", {"clock -5 1000 0 0 0"}, "error 0 clock takes"},
        BadInputCase{"FinishUnknown", {"finish 7"}, "error 0 finish takes 0, 1, 2 or 3"},
        BadInputCase{"NotAscii", {"play attack\xc3\xa9rs"}, "error -1 the line holds a character"},
        BadInputCase{
            "ControlCharacter", {"play\x01 attackers"}, "error -1 the line holds a character"},
        BadInputCase{"EmptyAndBlankLinesAskNothing",
                     {"", "   ", "\r", "frob"},
                     "error 0 unknown command \"frob\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A level above the highest of the rules' board size ends the session as rules it cannot play.
TEST_F(EngineTest, RefusesALevelAboveTheBoardsHighest) {
    EngineOptions options;
    options.level = 7;
    start(options);
    EXPECT_FALSE(feed({rules_line(9)}));
    EXPECT_EQ(answers(), std::vector<std::string>{
                             "error -1 level 7 is above the highest level of a 9 x 9 board, 6"});
    EXPECT_EQ(session_->Exit_status(), 1);
}

// Nothing before rules, nor after finish, makes a game.
TEST_F(EngineTest, WantsRulesFirstAndAgainAfterFinish) {
    start();
    ASSERT_TRUE(feed({"play attackers", "position " + kStart7, "side attackers",
                      "opponent-move b1-b2 " + kStart7}));
    EXPECT_EQ(answers(), std::vector<std::string>(4, "error -1 no game: send rules first"));
    ASSERT_TRUE(feed({rules_line(7), "finish 2", "play attackers"}));
    EXPECT_EQ(answers(), std::vector<std::string>{"error -1 no game: send rules first"});
    ASSERT_TRUE(feed({rules_line(7)}));
    EXPECT_NE(play("attackers"), no_move);
}

// The board the host gives after our move must be ours.
TEST_F(EngineTest, SaysSoWhenTheHostsBoardAfterOurMoveDiffers) {
    start();
    ASSERT_TRUE(feed({rules_line(7)}));
    play("attackers");
    const std::string ours = board_text();
    ASSERT_TRUE(feed({"move " + kStart7}));
    EXPECT_EQ(answers(), std::vector<std::string>{"error -1 the board after our move is " + ours +
                                                  ", not " + kStart7});
    EXPECT_EQ(board_text(), ours);
}

// A set position and side to move start a game there; a position no move can follow ends it.
TEST_F(EngineTest, PlaysFromASetPositionAndKnowsWhenItIsOver) {
    start();
    // The king one square from the edge, the defenders to move: the game's search takes the
    // escape.
    ASSERT_TRUE(feed({rules_line(7), "position /7/7/1t5/1tK4/7/7/3T3/", "side defenders"}));
    EXPECT_TRUE(answers().empty());
    const Move m = play("defenders");
    EXPECT_TRUE(m.to_row == 0 || m.to_row == 6 || m.to_col == 0 || m.to_col == 6);
    EXPECT_EQ(game.game_over, 1);
    ASSERT_TRUE(feed({"play attackers", "opponent-move b3-b2 " + board_text()}));
    EXPECT_EQ(answers(), std::vector<std::string>(
                             {"error -1 the game is over: the defenders won",
                              "error -1 move 1 b3-b2 comes after the end: the game is over: the "
                              "defenders won"}));
    // The king already on the edge.
    ASSERT_TRUE(feed({"position /3K3/7/1t5/7/7/7/3T3/", "play attackers"}));
    EXPECT_EQ(answers(), std::vector<std::string>{"error -1 the game is over: the defenders won"});
}

// As another host speaks: rules with the layout the top row first (starti:) and only what
// differs from the common defaults, moves with a piece letter and a note, an analysis request
// the engine does not support (error 0: the game goes on), and a clock with several periods.
TEST_F(EngineTest, TakesWhatOtherHostsSend) {
    start();
    ASSERT_TRUE(feed({"rules dim:7 name:Seven esc:e surf:n atkf:y cor: cenhe: starti:" + kStart7}));
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(board_text(), kStart7);
    ASSERT_TRUE(feed({"analyze 3 5"}));
    EXPECT_EQ(answers(), std::vector<std::string>{"error 0 analyze is not supported here"});
    // Black's c1-c2 written with its piece letter and a note.
    const auto copy = std::make_unique<GameState>(game);
    Move_piece(Move{0, 2, 1, 2});
    const std::string after = board_text();
    game = *copy;
    ASSERT_TRUE(feed({"opponent-move tc1-c2+ " + after, "clock 1500* 1500* 2 3 3"}));
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(game.moves_played, 1);
    EXPECT_NE(play("defenders"), no_move);
    EXPECT_EQ(game.moves_played, 2);
    // A rules string with both layouts is not one.
    EXPECT_FALSE(feed({rules_line(7) + " starti:" + kStart7}));
    const std::vector<std::string> last = answers();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].rfind("error -1 the rules give both start: and starti:", 0), 0u) << last[0];
}

// The engine knows the game's history: four half-moves there and back, twice, repeat the start
// a third time, and the game is drawn.
TEST_F(EngineTest, KnowsTheHistoryTheHostGave) {
    start();
    const std::string there_and_back = "a2-b2|d2-c2|b2-a2|c2-d2";
    ASSERT_TRUE(feed({rules_line(7), "opponent-move " + there_and_back + " " + kStart7}));
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(game.game_over, 0);
    ASSERT_TRUE(feed({"opponent-move " + there_and_back + " " + kStart7, "play attackers"}));
    EXPECT_EQ(answers(), std::vector<std::string>{"error -1 the game is over: a draw (a position "
                                                  "occurred for the third time)"});
    EXPECT_EQ(game.moves_played, 8);
    // A new position forgets the history.
    ASSERT_TRUE(feed({"position " + kStart7}));
    EXPECT_NE(play("attackers"), no_move);
}

// A move the host refuses is taken back and another legal one, not refused before, answered.
TEST_F(EngineTest, AnswersARefusedMoveWithAnotherLegalMove) {
    start();
    ASSERT_TRUE(feed({rules_line(7)}));
    std::vector<Move> answered{play("attackers")};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(feed({"error 2 not a move here"}));
        const std::vector<std::string> lines = answers();
        ASSERT_EQ(lines.size(), 1u);
        Move m = no_move;
        ASSERT_TRUE(Read_move(lines[0].c_str() + 5, &m)) << lines[0];
        EXPECT_EQ(std::count(answered.begin(), answered.end(), m), 0) << lines[0];
        answered.push_back(m);
        // Legal at the start, and the only move played.
        EXPECT_EQ(game.moves_played, 1);
        EXPECT_EQ(game.history[0].move, m);
    }
    EXPECT_NE(log_.str().find("the host says: error 2 not a move here"), std::string::npos);
    Start_position();
    for (const Move& m : answered) {
        EXPECT_EQ(Check_move(m), 1);
    }
    // Without a move of ours waiting, the host's error is only noted.
    start();
    ASSERT_TRUE(feed({rules_line(7), "error 1 wrong side"}));
    EXPECT_TRUE(answers().empty());
    EXPECT_EQ(game.moves_played, 0);
}

// Lines from a stream: "\r\n" ends a line, a line longer than the limit is refused whole and
// the next is read, the end of the input ends the session cleanly, also in the middle of a game.
TEST_F(EngineTest, ReadsLinesFromAStream) {
    EngineOptions options;
    {
        std::ostringstream out;
        std::ostringstream log;
        EngineSession session(options, out, log, clock_);
        std::istringstream in(rules_line(7) + "\r\n" + std::string(kLongestLine + 10, 'x') +
                              "\nplay attackers\r\n\nfrob");
        EXPECT_EQ(Run_session(in, session), 0);
        std::vector<std::string> lines;
        std::istringstream written(out.str());
        for (std::string line; std::getline(written, line);) {
            if (!is_status(line)) {
                lines.push_back(line);
            }
        }
        ASSERT_EQ(lines.size(), 4u) << out.str();
        EXPECT_EQ(lines[0], "hello");
        EXPECT_EQ(lines[1], "error -1 a line longer than 65536 characters was not read");
        EXPECT_EQ(lines[2].rfind("move ", 0), 0u);
        EXPECT_EQ(lines[3], "error 0 unknown command \"frob\"");
        EXPECT_NE(log.str().find("standard input ended during a game"), std::string::npos);
    }
    {
        std::ostringstream out;
        std::ostringstream log;
        EngineSession session(options, out, log, clock_);
        std::istringstream in(rules_line(7) + "\ngoodbye\nplay attackers\n");
        EXPECT_EQ(Run_session(in, session), 0);
        EXPECT_EQ(out.str(), "hello\n");
    }
    {
        std::ostringstream out;
        std::ostringstream log;
        EngineSession session(options, out, log, clock_);
        std::istringstream in("rules dim:8\nplay attackers\n");
        EXPECT_EQ(Run_session(in, session), 1);
        EXPECT_EQ(out.str(), "hello\nerror -1 the board size dim:8 is not 5, 7, 9, 11 or 13\n");
    }
}

// Lines drawn at random from what a host may send, right and wrong (legal and illegal moves,
// boards right and wrong, set positions, clocks, refusals, garbage): every line is answered
// with nothing, a move, a status or an error line, and the session never ends or stops, whatever
// the order. A fault that reached a fatal path would end the test program here.
TEST_F(EngineTest, TakesRandomLinesInAnyOrder) {
    EngineOptions options;
    options.level = 1;
    start(options);
    ASSERT_TRUE(feed({rules_line(5)}));  // the test's own moves need a board
    std::mt19937 random(19);
    const auto pick = [&random](int n) {
        return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random));
    };
    const auto square = [&pick](int n) {
        return std::string(1, static_cast<char>('a' + pick(n))) + std::to_string(1 + pick(n));
    };
    // A board of the game's size with pieces at random, sometimes one no game reaches.
    const auto random_board = [&pick]() {
        const int16_t n = game.params.board_size;
        int16_t board[kMaxBoard][kMaxBoard] = {};
        const int pieces = pick(n * n / 3);
        for (int i = 0; i < pieces; ++i) {
            board[pick(n)][pick(n)] = pick(3) == 0 ? kWhite : kBlack;
        }
        for (int kings = pick(10) == 0 ? 2 : 1; kings > 0; --kings) {
            board[pick(n)][pick(n)] = kKing;
        }
        return Tafl_position(board, n);
    };
    // A legal move of the side to move and the board after it, or a random move.
    const auto some_move = [&](std::string* after) {
        const int16_t n = game.params.board_size;
        for (int tries = 0; tries < 200; ++tries) {
            const Move m{static_cast<int16_t>(pick(n)), static_cast<int16_t>(pick(n)),
                         static_cast<int16_t>(pick(n)), static_cast<int16_t>(pick(n))};
            if (Check_move(m) == 1) {
                const auto kept = std::make_unique<GameState>(game);
                Move_piece(m);
                *after = board_text();
                game = *kept;
                char text[kMoveTextSize];
                return std::string(Format_move(m, text));
            }
        }
        *after = board_text();
        return square(n) + "-" + square(n);
    };
    int moves = 0;
    int errors = 0;
    for (int i = 0; i < 1500; ++i) {
        const int16_t n = game.params.board_size;
        const char* side = pick(2) == 0 ? "attackers" : "defenders";
        std::string line;
        std::string after;
        switch (pick(12)) {
            case 0:
                line = rules_line(pick(2) == 0 ? 5 : 7);
                break;
            case 1:
                line = "position " + random_board();
                break;
            case 2:
                line = std::string("side ") + side;
                break;
            case 3:
            case 4:
            case 5: {
                const std::string m = some_move(&after);
                line = "opponent-move " + m + " " + (pick(8) == 0 ? random_board() : after);
                break;
            }
            case 6:
            case 7:
                line = game.side == -1 || pick(4) == 0 ? "play attackers" : "play defenders";
                if (game.side == 1 && pick(4) != 0) {
                    line = "play defenders";
                }
                break;
            case 8:
                line = "move " + (pick(2) == 0 ? board_text() : random_board());
                break;
            case 9:
                line = "error " + std::to_string(pick(3)) + " refused";
                break;
            case 10:
                line = pick(2) == 0 ? "finish " + std::to_string(pick(5))
                                    : "clock " + std::to_string(pick(5000)) + " 1 0 0 0";
                break;
            default:
                for (int k = pick(30); k > 0; --k) {
                    line += static_cast<char>(1 + pick(255));
                }
                break;
        }
        ASSERT_TRUE(session_->Handle_line(line)) << "line " << i << ": " << line;
        std::istringstream written(out_.str());
        out_.str("");
        for (std::string answer; std::getline(written, answer);) {
            const bool known = answer.rfind("move ", 0) == 0 || is_status(answer) ||
                               answer.rfind("error -1 ", 0) == 0 ||
                               answer.rfind("error 0 ", 0) == 0;
            ASSERT_TRUE(known) << "line " << i << ": " << line << "\nanswer: " << answer;
            moves += answer.rfind("move ", 0) == 0;
            errors += answer.rfind("error -1 ", 0) == 0 || answer.rfind("error 0 ", 0) == 0;
        }
        (void)n;
    }
    EXPECT_GT(moves, 50);
    EXPECT_GT(errors, 100);
}

// Output that can no longer be written ends the session with status 1.
TEST_F(EngineTest, EndsWhenItsAnswersCannotBeWritten) {
    std::ostringstream out;
    std::ostringstream log;
    EngineSession session(EngineOptions(), out, log, clock_);
    session.Start();
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(session.Handle_line("frob"));
    EXPECT_EQ(session.Exit_status(), 1);
    EXPECT_NE(log.str().find("can no longer be written"), std::string::npos);
}

// The share of the clock a side thinks in.
struct ShareCase {
    const char* name;
    const char* clock;
    int player;
    int64_t share;
};

class Share : public ::testing::TestWithParam<ShareCase> {};

TEST_P(Share, OfTheClock) {
    ClockState clock;
    std::string reason;
    ASSERT_TRUE(Read_clock(GetParam().clock, &clock, &reason)) << reason;
    EXPECT_EQ(Time_share(clock, GetParam().player), GetParam().share);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Share,
    ::testing::Values(ShareCase{"MainTimeOnly", "60000 30000 0 0 0", 0, 3000},
                      ShareCase{"TheDefendersMainTime", "60000 30000 0 0 0", 1, 1500},
                      ShareCase{"MainTimeThenOvertime", "60000 30000 10 3 3", 0, 8000},
                      ShareCase{"NoPeriodsLeft", "60000 30000 10 0 3", 0, 3000},
                      ShareCase{"InOvertime", "0* 30000 10 2 3", 0, 5000},
                      ShareCase{"InOvertimeWithLittleLeft", "4000* 30000 10 2 3", 0, 2000},
                      ShareCase{"OvertimeMarkedOnPeriods", "0 30000 10 2* 3", 0, 5000},
                      ShareCase{"AlmostNoTime", "100 30000 0 0 0", 0, kLeastShareMs},
                      // The clock the match runner sends with --time-per-move 1500: an ordinary
                      // share of the move's time.
                      ShareCase{"TheMatchRunnersClock", "1500* 1500* 2 3 3", 1, 750}),
    [](const auto& info) { return std::string(info.param.name); });

// Time odds: --share-divisor D divides the share, D read exactly to the thousandth so that odds
// close to equal can be set; what is not such a number, or outside 1 ... 16, is refused.
TEST(EngineShareDivisor, ReadsWholeNumbersAndDecimals) {
    const struct {
        const char* text;
        int thousandths;
        int64_t share_of_750;  // the match runner's clock at 1500 ms a move
    } cases[] = {{"1", 1000, 750},    {"4", 4000, 187},     {"16", 16000, 46},
                 {"1.25", 1250, 600}, {"1.5", 1500, 500},   {"1.001", 1001, 749},
                 {"2.0", 2000, 375},  {"02", 2000, 375},    {"15.999", 15999, 46},
                 {"1.1", 1100, 681},  {"16.000", 16000, 46}};
    for (const auto& c : cases) {
        int thousandths = 0;
        std::string reason;
        ASSERT_TRUE(Read_share_divisor(c.text, &thousandths, &reason)) << c.text << ": " << reason;
        EXPECT_EQ(thousandths, c.thousandths) << c.text;
        EXPECT_EQ(Divided_share(750, thousandths), c.share_of_750) << c.text;
    }
    // The least share stays the least, whatever the divisor.
    EXPECT_EQ(Divided_share(kLeastShareMs, 16000), kLeastShareMs);
    EXPECT_EQ(Divided_share(100, 16000), kLeastShareMs);
}

TEST(EngineShareDivisor, RefusesWhatIsNotADivisorAndKeepsTheValue) {
    for (const char* text : {"",       "0",   "0.999", "16.001", "17",
                             "100",    "-2",  "+2",    "1.",     ".5",
                             "1.2345", "1,5", "1.2.3", "2x",     "1e1",
                             " 2",     "inf", "nan",   "0x2",    "99999999999999999999"}) {
        int thousandths = 1234;
        std::string reason;
        EXPECT_FALSE(Read_share_divisor(text, &thousandths, &reason)) << text;
        EXPECT_NE(reason.find("--share-divisor takes"), std::string::npos) << text;
        EXPECT_EQ(thousandths, 1234) << text;
    }
}

TEST(EngineClockLine, RefusesWhatIsNotAClock) {
    ClockState clock;
    std::string reason;
    for (const char* text : {"", "1 2 3 4", "1 2 3 4 5 6", "1 2 x 4 5", "1** 2 3 4 5", "-1 2 3 4 5",
                             "1234567890123 2 3 4 5", "* 2 3 4 5"}) {
        EXPECT_FALSE(Read_clock(text, &clock, &reason)) << text;
    }
}

// A clock that stands still for a number of readings, then jumps an hour on.
class JumpingClock : public EngineClock {
  public:
    explicit JumpingClock(int readings) : readings_(readings) {}
    int64_t now_ms() override { return --readings_ >= 0 ? 0 : 3600000; }

  private:
    int readings_;
};

// Thinking by the clock keeps the move of the last level that finished; a level stopped at the
// deadline leaves the game exactly as the levels before it left it, and a level that would not
// fit is not begun.
class ByTheClock : public EngineTest {
  protected:
    void SetUp() override {
        New_computer_game(9, 1);
        players.black_personality = players.white_personality = 12;
        Set_thinking_level(1, nullptr);
        Start_position();
    }

    // Thinks by the clock, then checks that the levels up to the last one it finished, searched
    // one after another from the same start, give the same move and leave the same game and
    // search tables. Returns the moves the clock's search searched beyond them.
    uint64_t think_and_compare(int64_t share_ms, EngineClock& clock, int16_t* level) {
        const auto start_state = std::make_unique<GameSnapshot>();
        start_state->Take();
        std::vector<LevelReport> finished;
        const uint64_t nodes_before = ai.nodes;
        const LevelReport best = Search_by_clock(
            share_ms, nullptr, clock, [&finished](const LevelReport& r) { finished.push_back(r); });
        const uint64_t nodes_by_clock = ai.nodes - nodes_before;
        *level = best.level;
        EXPECT_EQ(static_cast<int>(finished.size()), best.level);
        EXPECT_EQ(finished.back().move, best.move);
        const auto after = std::make_unique<GameState>(game);
        const auto ai_after = std::make_unique<AiState>(ai);

        start_state->Restore();
        SteppingClock never(0);
        const uint64_t nodes_at_start = ai.nodes;
        LevelReport last;
        for (int16_t level = 1; level <= best.level; ++level) {
            last = Search_at_level(level, nullptr, never);
        }
        EXPECT_EQ(last.move, best.move);
        EXPECT_EQ(last.line, best.line);
        EXPECT_EQ(std::memcmp(&game, after.get(), sizeof game), 0);
        EXPECT_EQ(std::memcmp(ai.score, ai_after->score, sizeof ai.score), 0);
        EXPECT_EQ(std::memcmp(ai.pv_end, ai_after->pv_end, sizeof ai.pv_end), 0);
        EXPECT_EQ(std::memcmp(ai.root_score, ai_after->root_score, sizeof ai.root_score), 0);
        EXPECT_EQ(std::memcmp(ai.max_depth, ai_after->max_depth, sizeof ai.max_depth), 0);
        EXPECT_EQ(ai.depth_reached, ai_after->depth_reached);
        EXPECT_EQ(ai.forced_result, ai_after->forced_result);
        EXPECT_EQ(ai_after->paused, 0);
        return nodes_by_clock - (ai.nodes - nodes_at_start);
    }
};

// Time runs out in the middle of the third level (the first two read the clock fewer times).
TEST_F(ByTheClock, ForgetsTheLevelItStopped) {
    JumpingClock clock(300);
    int16_t level = 0;
    const uint64_t beyond = think_and_compare(1000, clock, &level);
    EXPECT_EQ(level, 2);
    EXPECT_GT(beyond, 0u);  // the third level was begun and stopped
}

// A millisecond each reading: the third level would likely take longer than what is left of
// the share, and is not begun.
TEST_F(ByTheClock, DoesNotBeginALevelThatWouldNotFit) {
    SteppingClock clock(1);
    int16_t level = 0;
    const uint64_t beyond = think_and_compare(400, clock, &level);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(beyond, 0u);
}

// With no time at all the first level still finishes and gives the move.
TEST_F(ByTheClock, AlwaysFinishesTheFirstLevel) {
    SteppingClock clock(1000);
    int levels = 0;
    const LevelReport best =
        Search_by_clock(kLeastShareMs, nullptr, clock, [&levels](const LevelReport&) { ++levels; });
    EXPECT_EQ(best.level, 1);
    EXPECT_EQ(levels, 1);
    EXPECT_EQ(Check_move(best.move), 1);
}

// A whole game by the clock through the session: every move legal, the status lines tell the
// share of the clock the host gave.
TEST_F(EngineTest, PlaysAGameByTheClock) {
    EngineOptions options;
    options.timed = true;
    std::ostringstream out;
    std::ostringstream log;
    SteppingClock clock(1);
    EngineSession session(options, out, log, clock);
    ASSERT_TRUE(session.Handle_line(rules_line(7)));
    ASSERT_TRUE(session.Handle_line("clock 2000 2000 0 0 0"));
    int played = 0;
    while (game.game_over == 0 && played < 60) {
        const auto before = std::make_unique<GameState>(game);
        out.str("");
        ASSERT_TRUE(session.Handle_line(game.side == -1 ? "play attackers" : "play defenders"));
        const std::string text = out.str();
        ASSERT_NE(text.find("status level "), std::string::npos) << text;
        ASSERT_NE(text.find(" share 100"), std::string::npos) << text;
        const Move m = Last_move_said(text);
        ASSERT_NE(m, no_move) << text;
        std::swap(*before, game);
        const int16_t legal = Check_move(m);
        std::swap(*before, game);
        ASSERT_EQ(legal, 1) << text;
        ++played;
    }
    EXPECT_GT(played, 4);
}

// The strong search's options: to a depth, or by the clock (depth 0) with the share divided by
// share_divisor thousandths.
EngineOptions strong_options(int depth, int share_divisor = kWholeShare) {
    EngineOptions options;
    options.strong = true;
    options.timed = depth == 0;
    options.strong_depth = depth;
    options.hash_mb = 1;
    options.share_divisor = share_divisor;
    return options;
}

// Time odds through the session: the strong search thinks with the divided share, and its status
// lines say that share (the match runner's clock at 750 ms a move gives 375; 1.25 leaves 300).
TEST_F(EngineTest, TheStrongSearchThinksWithTheDividedShare) {
    const EngineOptions options = strong_options(0, 1250);
    std::ostringstream out;
    std::ostringstream log;
    SteppingClock clock(1);
    EngineSession session(options, out, log, clock);
    ASSERT_TRUE(session.Handle_line(rules_line(9)));
    ASSERT_TRUE(session.Handle_line("clock 750* 750* 1 3 3"));
    ASSERT_TRUE(session.Handle_line("play attackers"));
    std::istringstream lines(out.str());
    std::string line;
    int statuses = 0;
    while (std::getline(lines, line)) {
        if (is_status(line)) {
            ++statuses;
            EXPECT_NE(line.find(" share 300"), std::string::npos) << line;
        }
    }
    EXPECT_GT(statuses, 0) << out.str();
    EXPECT_NE(Last_move_said(out.str()), no_move) << out.str();
}

// The strong search through the session, by the clock (its status lines keep within the share)
// and to a depth: every move legal until the game ends, and a refused move answered with
// another legal one.
TEST_F(EngineTest, PlaysWholeGamesWithTheStrongSearch) {
    for (const int depth : {0, 2}) {
        const EngineOptions options = strong_options(depth);
        std::ostringstream out;
        std::ostringstream log;
        SteppingClock clock(1);
        EngineSession session(options, out, log, clock);
        ASSERT_TRUE(session.Handle_line(rules_line(7)));
        ASSERT_TRUE(session.Handle_line("clock 2000 2000 0 0 0"));
        int played = 0;
        while (game.game_over == 0 && played < 120) {
            const auto before = std::make_unique<GameState>(game);
            out.str("");
            ASSERT_TRUE(session.Handle_line(game.side == -1 ? "play attackers" : "play defenders"));
            std::string text = out.str();
            ASSERT_NE(text.find("status level "), std::string::npos) << text;
            if (depth == 0) {
                // "time T share 100": never past the share.
                std::istringstream lines(text);
                std::string line;
                while (std::getline(lines, line)) {
                    if (is_status(line)) {
                        const size_t t = line.find(" time ");
                        ASSERT_NE(t, std::string::npos) << line;
                        EXPECT_LE(std::stol(line.substr(t + 6)), 100) << line;
                        EXPECT_NE(line.find(" share 100"), std::string::npos) << line;
                    }
                }
            }
            if (played == 3) {
                // The host refuses the move: the engine answers with another legal one.
                const Move refused = game.history[game.moves_played - 1].move;
                out.str("");
                ASSERT_TRUE(session.Handle_line("error 1 not this one"));
                text = out.str();
                const Move other = Last_move_said(text);
                ASSERT_NE(other, no_move) << text;
                EXPECT_NE(other, refused);
            }
            const Move m = Last_move_said(text);
            ASSERT_NE(m, no_move) << text;
            std::swap(*before, game);
            const int16_t legal = Check_move(m);
            std::swap(*before, game);
            ASSERT_EQ(legal, 1) << text;
            ASSERT_TRUE(session.Handle_line("move " + board_text()));
            ++played;
        }
        EXPECT_GT(played, 4) << depth;
    }
}

// The board of a rule set's game as the protocol writes it.
std::string Rule_board_text(const RuleGame& g) {
    int16_t board[kMaxBoard][kMaxBoard] = {};
    for (int r = 0; r < g.Rules().size; ++r) {
        for (int c = 0; c < g.Rules().size; ++c) {
            board[r][c] = g.Cell(r, c);
        }
    }
    return Tafl_position(board, g.Rules().size);
}

// Another rule set with the strong search: a Copenhagen game played through the session (each
// of its moves legal by the referee, the host's moves taken, a refused move answered with
// another), a rules string with an entry not played answered by an error naming it while the
// session goes on, and Brandubh after it.
TEST_F(EngineTest, TheStrongSearchPlaysCopenhagenAndRefusesAnUnsupportedEntry) {
    const EngineOptions options = strong_options(2);
    std::ostringstream out;
    std::ostringstream log;
    SteppingClock clock(1);
    EngineSession session(options, out, log, clock);
    const std::string copenhagen = Rule_set_string(RuleSetId::kCopenhagen);
    ASSERT_TRUE(session.Handle_line("rules " + copenhagen));
    RuleGame referee(Rule_set_of(RuleSetId::kCopenhagen));
    for (int turn = 0; turn < 6 && !referee.Outcome().Over(); ++turn) {
        // Ours as the attackers, the host's defenders' move the first legal one.
        out.str("");
        ASSERT_TRUE(session.Handle_line("play attackers"));
        Move ours = Last_move_said(out.str());
        ASSERT_TRUE(referee.Is_legal(ours)) << out.str();
        if (turn == 1) {
            out.str("");
            ASSERT_TRUE(session.Handle_line("error 2 not this one"));
            const Move other = Last_move_said(out.str());
            EXPECT_NE(other, ours);
            ASSERT_TRUE(referee.Is_legal(other)) << out.str();
            ours = other;
        }
        referee.Play(ours);
        out.str("");
        ASSERT_TRUE(session.Handle_line("move " + Rule_board_text(referee)));
        EXPECT_EQ(out.str(), "");
        if (referee.Outcome().Over()) {
            break;
        }
        const Move theirs = referee.Legal_moves().front();
        referee.Play(theirs);
        char text[kMoveTextSize];
        ASSERT_TRUE(session.Handle_line(std::string("opponent-move ") + Format_move(theirs, text) +
                                        " " + Rule_board_text(referee)));
        EXPECT_EQ(out.str(), "");
    }
    // An illegal move of the host's is refused, and the game stays as it was.
    out.str("");
    ASSERT_TRUE(session.Handle_line("opponent-move a1-a2 " + Rule_board_text(referee)));
    EXPECT_EQ(out.str().rfind("error -1 move 1 a1-a2", 0), 0u) << out.str();

    out.str("");
    std::string unsupported = copenhagen;
    unsupported.insert(unsupported.find(" start:"), " berserk:1");
    EXPECT_TRUE(session.Handle_line("rules " + unsupported));
    EXPECT_EQ(out.str().rfind("error -1 ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find("berserk"), std::string::npos) << out.str();

    out.str("");
    ASSERT_TRUE(session.Handle_line("rules " + Rule_set_string(RuleSetId::kBrandubh)));
    ASSERT_TRUE(session.Handle_line("play attackers"));
    const RuleGame brandubh(Rule_set_of(RuleSetId::kBrandubh));
    EXPECT_TRUE(brandubh.Is_legal(Last_move_said(out.str()))) << out.str();
}

// A rule set's game keeps the host's faults as our rules' game does: moves whose board is not
// the one they make are all taken back, a host's board after our move that is not ours is said
// with ours, and an illegal move names itself and the side.
TEST_F(EngineTest, ARuleSetsGameSaysTheHostsFaultsAndKeepsItsBoard) {
    const EngineOptions options = strong_options(1);
    std::ostringstream out;
    std::ostringstream log;
    SteppingClock clock(1);
    EngineSession session(options, out, log, clock);
    ASSERT_TRUE(session.Handle_line("rules " + Rule_set_string(RuleSetId::kBrandubh)));
    RuleGame referee(Rule_set_of(RuleSetId::kBrandubh));
    const auto move_of = [](const Move& m) {
        char text[kMoveTextSize];
        return std::string(Format_move(m, text));
    };
    const std::string start = Rule_board_text(referee);

    // Two legal moves given with the board before them: both are taken back.
    const Move first = referee.Legal_moves().front();
    referee.Play(first);
    const std::string after_first = Rule_board_text(referee);
    const Move second = referee.Legal_moves().back();
    referee.Play(second);
    const std::string after_both = Rule_board_text(referee);
    ASSERT_TRUE(session.Handle_line("opponent-move " + move_of(first) + "|" + move_of(second) +
                                    " " + start));
    EXPECT_EQ(out.str(),
              "error -1 the board after the moves is " + after_both + ", not " + start + "\n");
    referee.Take_back();
    out.str("");
    ASSERT_TRUE(session.Handle_line("opponent-move " + move_of(first) + " " + after_first));
    EXPECT_EQ(out.str(), "");

    // Our move, and the host's board after it that is the one before it.
    ASSERT_TRUE(session.Handle_line("play defenders"));
    const Move ours = Last_move_said(out.str());
    ASSERT_TRUE(referee.Play(ours).has_value()) << out.str();
    out.str("");
    ASSERT_TRUE(session.Handle_line("move " + after_first));
    EXPECT_EQ(out.str(), "error -1 the board after our move is " + Rule_board_text(referee) +
                             ", not " + after_first + "\n");

    // An illegal move of the host's, then a legal one: the game was kept.
    out.str("");
    ASSERT_TRUE(session.Handle_line("opponent-move a1-a2 " + Rule_board_text(referee)));
    EXPECT_EQ(out.str(), "error -1 move 1 a1-a2 is illegal for the attackers\n");
    const Move theirs = referee.Legal_moves().front();
    referee.Play(theirs);
    out.str("");
    ASSERT_TRUE(
        session.Handle_line("opponent-move " + move_of(theirs) + " " + Rule_board_text(referee)));
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace rw::engine
