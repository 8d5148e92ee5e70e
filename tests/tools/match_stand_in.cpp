// A scripted stand-in engine for the match runner's tests: it speaks the engine protocol and
// plays legal moves of the rule set it is sent (chosen by a fixed rule, no search), except for one
// fault it commits when asked:
//   match_stand_in [--fault illegal|off-board|late|die|garbage|refuse|no-hello|slow-hello|twice|
//                          silent|chatter|status|deaf] [--at N] [--game G] [--sleep MS]
//                  [--pid-file FILE] [--letters]
// The fault comes at its N-th `play` (1 when not given) in each game, or only in its G-th game
// when --game is given; `late` waits MS
// milliseconds (default 2000) before its move; `no-hello` greets with another word and never
// says hello; `slow-hello` writes 10000 status lines after its two log lines, more than a pipe
// holds (so that it goes on only once the match has read the log lines), then waits 200 ms
// before its hello; `twice` writes its move and then the same move line again (a line too many, as
// from an engine that answers late); `silent` never answers; `chatter` writes 20000 lines to
// its error output and some to its output before its move; `status` writes 2000 status lines
// before its move; `deaf` stops reading its input
// (and answering) for good. It always writes two log lines before its hello, as some engines
// do, and answers an unknown command with `error 0`. --pid-file writes its process id to FILE
// as it starts. --letters writes a king's moves with their piece
// letter and a note after each move ("Kd4-d5-"), as some engines do.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "rules/rule_set.h"
#include "rules/rule_set_play.h"
#include "rules/tafl_text.h"

namespace {

using namespace rw;

RuleSet rules = Runeward_rule_set(7);
int16_t size = 7;
int16_t board[kMaxBoard][kMaxBoard] = {};

void say(const std::string& line) {
    std::cout << line << "\n" << std::flush;
}

// The position the line ends with (the board after the moves it names).
void take_position(const std::string& line) {
    const size_t slash = line.find('/');
    if (slash == std::string::npos) {
        return;
    }
    std::string reason;
    int16_t n = 0;
    if (Read_tafl_position(line.substr(slash), board, &n, &reason)) {
        size = n;
    }
}

// The legal moves of the side on the board, by the rule set's referee.
std::vector<Move> legal_moves(int16_t side) {
    return RuleGame(rules, board, side).Legal_moves();
}

std::string text_of(const Move& m) {
    TaflMove t;
    t.move = m;
    return Tafl_move_text(t);
}

}  // namespace

int main(int argc, char** argv) {
    std::string fault;
    int at = 1;
    int sleep_ms = 2000;
    bool letters = false;
    int only_game = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--letters") == 0) {
            letters = true;
        }
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--letters") == 0) {
            --i;
        } else if (std::strcmp(argv[i], "--pid-file") == 0) {
            std::ofstream(argv[i + 1]) << ::getpid() << "\n";
        } else if (std::strcmp(argv[i], "--game") == 0) {
            only_game = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--fault") == 0) {
            fault = argv[i + 1];
        } else if (std::strcmp(argv[i], "--at") == 0) {
            at = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--sleep") == 0) {
            sleep_ms = std::atoi(argv[i + 1]);
        }
    }
    say("stand-in engine 1.0 starting");
    say("on a machine of some kind");
    if (fault == "no-hello") {
        say("greetings");
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    if (fault == "slow-hello") {
        for (int i = 1; i <= 10000; ++i) {
            std::cout << "status start-up line " << i << " of 10000\n";
        }
        std::cout << std::flush;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    say("hello");
    int plays = 0;
    int games = 0;
    const std::string asked_fault = fault;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.rfind("rules ", 0) == 0) {
            plays = 0;
            ++games;
            fault = only_game == 0 || only_game == games ? asked_fault : "";
            std::string reason;
            if (!Read_rule_set(line.substr(6), &rules, &reason)) {
                say("error -1 " + reason);
                return 0;
            }
            size = rules.size;
            std::memcpy(board, rules.layout, sizeof board);
        } else if (line.rfind("move ", 0) == 0 || line.rfind("opponent-move ", 0) == 0) {
            take_position(line);
        } else if (line.rfind("play ", 0) == 0) {
            const int16_t side = line == "play attackers" ? -1 : 1;
            ++plays;
            const std::vector<Move> moves = legal_moves(side);
            if (moves.empty()) {
                say("error -1 no legal move");
                return 0;
            }
            const Move chosen = moves[static_cast<size_t>(plays * 7) % moves.size()];
            say("status thinking about " + std::to_string(moves.size()) + " moves");
            std::string chosen_text = text_of(chosen);
            if (letters) {
                const int16_t piece = board[chosen.from_row][chosen.from_col];
                chosen_text = (piece == kKing ? "K" : "") + chosen_text + (plays % 2 ? "-" : "+");
            }
            if (plays == at && fault == "illegal") {
                // A move of the other side (or, where it has none, one off the board).
                const std::vector<Move> theirs = legal_moves(static_cast<int16_t>(-side));
                say("move " +
                    (theirs.empty() ? "a1-a" + std::to_string(size + 1) : text_of(theirs.front())));
            } else if (plays == at && fault == "off-board") {
                say("move a1-a" + std::to_string(size + 1));
            } else if (plays == at && fault == "die") {
                return 3;
            } else if (plays == at && fault == "garbage") {
                say("move banana");
            } else if (plays == at && fault == "refuse") {
                say("error -1 this stand-in does not play on");
                return 0;
            } else if (plays == at && fault == "twice") {
                // Both lines in one write, so that they arrive together.
                std::cout << "move " << chosen_text << "\nmove " << chosen_text << "\n"
                          << std::flush;
            } else if (plays == at && (fault == "silent" || fault == "deaf")) {
                if (fault == "deaf") {
                    for (;;) {
                        std::this_thread::sleep_for(std::chrono::seconds(1));
                    }
                }
            } else {
                if (plays == at && fault == "late") {
                    std::this_thread::sleep_for(std::chrono::milliseconds(sleep_ms));
                }
                if (plays == at && fault == "chatter") {
                    for (int i = 0; i < 20000; ++i) {
                        std::cerr << "debug line " << i << " of the stand-in's error output\n";
                    }
                    std::cerr << std::flush;
                    say("a line of the stand-in's own log");
                    say("error 0 a warning that is not critical");
                }
                if (plays == at && fault == "status") {
                    for (int i = 1; i <= 2000; ++i) {
                        say("status " + std::to_string(i) + " of 2000: depth 3, score 0, line " +
                            chosen_text);
                    }
                }
                say("move " + chosen_text);
            }
        } else if (line == "goodbye") {
            return 0;
        } else if (line.rfind("finish", 0) != 0 && line.rfind("clock", 0) != 0) {
            say("error 0 unknown command");
        }
    }
    return 0;
}
