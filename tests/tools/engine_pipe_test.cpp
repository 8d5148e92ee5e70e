// runeward-tool engine as a host meets it: a process on the other end of two pipes. Whole games
// with every move checked by the rules, and bad input that must end in an error line or a clean
// exit, never a hang or a crash.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "rules/rules.h"
#include "rules/tafl_text.h"

namespace rw {
namespace {

// Long enough for a level-2 search in a sanitized build on a busy machine; only a hang waits it.
constexpr int kAnswerTimeoutMs = 120000;

// The engine as a child process with its standard input and output on pipes.
class Engine {
  public:
    explicit Engine(const std::vector<std::string>& options) {
        int to_child[2];
        int from_child[2];
        if (pipe(to_child) != 0 || pipe(from_child) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        std::vector<std::string> args{RUNEWARD_TOOL, "engine"};
        args.insert(args.end(), options.begin(), options.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_child[0], 0);
            dup2(from_child[1], 1);
            close(to_child[0]);
            close(to_child[1]);
            close(from_child[0]);
            close(from_child[1]);
            std::vector<char*> argv;
            for (std::string& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(to_child[0]);
        close(from_child[1]);
        in_ = to_child[1];
        out_ = from_child[0];
        signal(SIGPIPE, SIG_IGN);
    }

    ~Engine() {
        close_input();
        if (out_ >= 0) {
            close(out_);
        }
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool send(const std::string& text) {
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n <= 0) {
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    bool send_line(const std::string& line) { return send(line + "\n"); }

    // The next line, status lines skipped; "<timeout>" or "<end>" when there is none.
    std::string line() {
        for (;;) {
            std::string text = raw_line();
            if (text.rfind("status ", 0) != 0) {
                return text;
            }
        }
    }

    void close_input() {
        if (in_ >= 0) {
            close(in_);
            in_ = -1;
        }
    }

    // The exit status (-1 when the process did not end by itself in time, or ended by a signal).
    int wait_exit() {
        close_input();
        for (int i = 0; i < kAnswerTimeoutMs / 10; ++i) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                waited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        return -1;
    }

  private:
    std::string raw_line() {
        for (;;) {
            const size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string text = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return text;
            }
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, kAnswerTimeoutMs) <= 0) {
                return "<timeout>";
            }
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                return "<end>";
            }
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    bool waited_ = false;
    std::string buffer_;
};

std::string board_text() {
    return Tafl_position(game.board, game.params.board_size);
}

const char* side_to_move() {
    return game.side == -1 ? "attackers" : "defenders";
}

// Reads "move X" and plays X on the test's own board after checking it is legal; false (with a
// failure) otherwise.
bool take_move(const std::string& answer, Move* m) {
    if (answer.rfind("move ", 0) != 0 || !Read_move(answer.c_str() + 5, m)) {
        ADD_FAILURE() << "not a move: " << answer;
        return false;
    }
    if (Check_move(*m) != 1) {
        ADD_FAILURE() << "illegal for the " << side_to_move() << ": " << answer << " on "
                      << board_text();
        return false;
    }
    Move_piece(*m);
    game.history[game.moves_played].move = *m;
    ++game.moves_played;
    Pack_position();
    if (game.capture_list[0][0].row >= 0) {
        game.last_capture_index = game.moves_played;
    }
    for (auto& s : game.capture_list[0]) {
        s = no_capture;
    }
    game.side = static_cast<int16_t>(-game.side);
    game.player = static_cast<int16_t>(1 - game.player);
    return true;
}

// Whether the game on the test's board is over: the end test, or the half-move limit.
bool over() {
    int16_t attackers = 0, score = 0, row = -1, col = -1;
    return End_test(&attackers, &score, &row, &col, game.last_capture_index) == -1 ||
           game.moves_played >= 400;
}

void start_test_game(int16_t n) {
    Clear_rules_state();
    Set_board_size(game.params, n);
    Start_position();
}

// One engine plays both sides, fed its own moves: every move legal, then finish and goodbye.
TEST(EnginePipe, PlaysAWholeGameAgainstItself) {
    Engine engine({"--personality", "12", "--level", "2"});
    ASSERT_EQ(engine.line(), "hello");
    ASSERT_TRUE(engine.send_line("rules " + Tafl_rules(7)));
    start_test_game(7);
    int played = 0;
    while (!over()) {
        ASSERT_TRUE(engine.send_line(std::string("play ") + side_to_move()));
        Move m{};
        ASSERT_TRUE(take_move(engine.line(), &m)) << "half-move " << played + 1;
        ASSERT_TRUE(engine.send_line("move " + board_text()));
        ++played;
    }
    EXPECT_GT(played, 4);
    ASSERT_TRUE(engine.send_line("finish 1"));
    ASSERT_TRUE(engine.send_line("play attackers"));
    EXPECT_EQ(engine.line(), "error -1 no game: send rules first");
    ASSERT_TRUE(engine.send_line("goodbye"));
    EXPECT_EQ(engine.line(), "<end>");
    EXPECT_EQ(engine.wait_exit(), 0);
}

// Two engines of different personalities play each other through opponent-move, the host's
// board after each move sent along: every move legal, no error, two games with the colours
// swapped, the second by the clock.
TEST(EnginePipe, TwoEnginesPlayEachOther) {
    for (int round = 0; round < 2; ++round) {
        const std::vector<std::string> how = round == 0 ? std::vector<std::string>{"--level", "1"}
                                                        : std::vector<std::string>{"--time"};
        std::vector<std::string> first{"--personality", round == 0 ? "1" : "22"};
        std::vector<std::string> second{"--personality", round == 0 ? "22" : "1"};
        first.insert(first.end(), how.begin(), how.end());
        second.insert(second.end(), how.begin(), how.end());
        Engine attackers(first);
        Engine defenders(second);
        ASSERT_EQ(attackers.line(), "hello");
        ASSERT_EQ(defenders.line(), "hello");
        const int16_t n = round == 0 ? 7 : 5;
        for (Engine* e : {&attackers, &defenders}) {
            ASSERT_TRUE(e->send_line("rules " + Tafl_rules(n)));
            ASSERT_TRUE(e->send_line("clock 400 400 0 0 0"));
        }
        start_test_game(n);
        int played = 0;
        while (!over() && played < 120) {
            Engine& mover = game.side == -1 ? attackers : defenders;
            Engine& other = game.side == -1 ? defenders : attackers;
            ASSERT_TRUE(mover.send_line(std::string("play ") + side_to_move()));
            Move m{};
            ASSERT_TRUE(take_move(mover.line(), &m)) << "half-move " << played + 1;
            ASSERT_TRUE(mover.send_line("move " + board_text()));
            char text[kMoveTextSize];
            ASSERT_TRUE(other.send_line(std::string("opponent-move ") + Format_move(m, text) + " " +
                                        board_text()));
            ++played;
        }
        EXPECT_GT(played, 4);
        for (Engine* e : {&attackers, &defenders}) {
            ASSERT_TRUE(e->send_line("goodbye"));
            EXPECT_EQ(e->line(), "<end>") << "an engine answered with an error";
            EXPECT_EQ(e->wait_exit(), 0);
        }
    }
}

// Standard input closed in the middle of a game: a clean exit with status 0.
TEST(EnginePipe, EndsCleanlyWhenItsInputCloses) {
    Engine engine({"--level", "1"});
    ASSERT_EQ(engine.line(), "hello");
    ASSERT_TRUE(engine.send_line("rules " + Tafl_rules(9)));
    ASSERT_TRUE(engine.send_line("play attackers"));
    EXPECT_EQ(engine.line().rfind("move ", 0), 0u);
    EXPECT_EQ(engine.wait_exit(), 0);
    EXPECT_EQ(engine.line(), "<end>");
}

// Rules it does not play: an error line, then it leaves with status 1.
TEST(EnginePipe, LeavesOnRulesItDoesNotPlay) {
    Engine engine({});
    ASSERT_EQ(engine.line(), "hello");
    ASSERT_TRUE(engine.send_line("rules dim:11 esc:c surf:n atkf:y cor: cenhe: start:/11/"));
    EXPECT_EQ(engine.line().rfind("error -1 rules with esc:c are not played here", 0), 0u);
    EXPECT_EQ(engine.line(), "<end>");
    EXPECT_EQ(engine.wait_exit(), 1);
}

// Bad lines of every kind, one after another, each answered with an error, and the engine still
// plays afterwards: a very long line, bytes that are not text, an unknown command, a bad board,
// an illegal opponent move, a board that differs after the opponent's move.
TEST(EnginePipe, AnswersBadLinesAndGoesOn) {
    Engine engine({"--level", "1"});
    ASSERT_EQ(engine.line(), "hello");
    ASSERT_TRUE(engine.send_line("rules " + Tafl_rules(7)));
    start_test_game(7);
    ASSERT_TRUE(engine.send(std::string(200000, 'p') + "\n"));
    EXPECT_EQ(engine.line(), "error -1 a line longer than 65536 characters was not read");
    ASSERT_TRUE(engine.send(std::string("\xff\xfe\x00\x01zz\r\n", 8)));
    EXPECT_EQ(engine.line(),
              "error -1 the line holds a character that is not printable US-ASCII text");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ponder on", "error 0 unknown command \"ponder\""},
        {"position /7/7/", "error -1 a position has 5, 7, 9, 11 or 13 rows, not 2"},
        {"opponent-move b1-b5 " + board_text(),
         "error -1 move 1 b1-b5 is illegal for the attackers"},
        {"opponent-move b1-b2 " + board_text(), "error -1 the board after the moves is "},
        {"play defenders", "error -1 the attackers are to move, not the defenders"},
    };
    for (const auto& [sent, answer] : cases) {
        ASSERT_TRUE(engine.send_line(sent + "\r"));
        EXPECT_EQ(engine.line().rfind(answer, 0), 0u) << sent;
    }
    ASSERT_TRUE(engine.send_line("\r\n\nplay attackers"));
    Move m{};
    EXPECT_TRUE(take_move(engine.line(), &m));
    ASSERT_TRUE(engine.send_line("goodbye"));
    EXPECT_EQ(engine.wait_exit(), 0);
}

// Options it does not take are refused before the protocol starts.
TEST(EnginePipe, RefusesBadOptions) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--level", "9"},
          {"--personality", "29"},
          {"--profile", "1 2 3"},
          {"--level", "2", "--time"},
          {"--frob"},
          {"--personality", "1", "--profile", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"}}) {
        Engine engine(options);
        EXPECT_EQ(engine.line(), "<end>") << options[0];
        EXPECT_EQ(engine.wait_exit(), 2) << options[0];
    }
}

}  // namespace
}  // namespace rw
