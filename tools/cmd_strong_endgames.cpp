// runeward-tool strong-endgames: the strong search as the attackers against the strongest
// personality by the clock as the defenders, from each endgame of a file (the king alone against
// attackers enough to close every edge): does it take the king within the half-moves given?
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/profiles.h"
#include "ai/search.h"
#include "ai/strong/strong_search.h"
#include "core/messages.h"
#include "engine/engine_think.h"
#include "game/control_state.h"
#include "game/make_move.h"
#include "rules/rules.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// The end-of-game check's boxes, silent; keeps how the game ended.
class QuietBoxes : public MessageBoxes {
  public:
    void OKmsg(const char* line1, const char*, int16_t, int16_t, int16_t) override {
        ending = line1;
    }
    void err_msg(const char* line1, const char*, int16_t, int16_t, int16_t) override {
        ending = line1;
    }
    int16_t YesNomsg(const char*, const char*, int16_t, int16_t, int16_t) override {
        return kResultNo;
    }
    int16_t get_fileName(char*, int16_t, const char*) override { return kResultCancel; }
    std::string ending;
};

struct Endgame {
    int16_t size = 0;
    std::vector<std::string> rows;
};

// Reads the blocks "size N" and N rows; false with the line at fault.
bool read_endgames(const std::string& path, std::vector<Endgame>* out, std::string* fault) {
    std::ifstream in(path);
    if (!in) {
        *fault = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        int n = 0;
        if (std::sscanf(line.c_str(), "size %d", &n) != 1 || n < 5 || n > kMaxBoard || n % 2 == 0) {
            *fault = path + ":" + std::to_string(number) + ": expected \"size N\"";
            return false;
        }
        Endgame e;
        e.size = static_cast<int16_t>(n);
        while (static_cast<int>(e.rows.size()) < n && std::getline(in, line)) {
            ++number;
            if (static_cast<int>(line.size()) != n ||
                line.find_first_not_of("BWK.") != std::string::npos) {
                *fault = path + ":" + std::to_string(number) + ": expected a row of " +
                         std::to_string(n) + " of B, W, K and .";
                return false;
            }
            e.rows.push_back(line);
        }
        if (static_cast<int>(e.rows.size()) != n) {
            *fault = path + ": the last position has too few rows";
            return false;
        }
        out->push_back(e);
    }
    return true;
}

int run_strong_endgames(const std::vector<std::string>& args) {
    const std::string* file = option(args, "--file");
    long ms = 0, longest = 0, personality = 0;
    if (file == nullptr || !int_option(args, "--ms", 200, &ms) ||
        !int_option(args, "--half-moves", 200, &longest) ||
        !int_option(args, "--personality", 16, &personality)) {
        std::fprintf(stderr, "strong-endgames: --file FILE is needed\n");
        return 2;
    }
    if (ms < 1 || longest < 1 || longest > 1000 || personality < 0 ||
        personality >= kPersonalities) {
        std::fprintf(stderr,
                     "strong-endgames: --ms from 1, --half-moves 1 ... 1000, --personality 0 ... "
                     "%d\n",
                     kPersonalities - 1);
        return 2;
    }
    std::vector<Endgame> endgames;
    std::string fault;
    if (!read_endgames(*file, &endgames, &fault)) {
        std::fprintf(stderr, "strong-endgames: %s\n", fault.c_str());
        return 2;
    }
    Read_strategy_file();
    QuietBoxes boxes;
    MessageBoxes* previous = &message_boxes();
    set_message_boxes(&boxes);
    engine::SteadyClock clock;
    strong::Search search(16);
    int taken = 0;
    std::printf("| no. | size | result | half-moves |\n|---|---|---|---|\n");
    for (size_t i = 0; i < endgames.size(); ++i) {
        const Endgame& e = endgames[i];
        New_computer_game(e.size, 1);
        control = ControlState{};
        players.black_personality = players.white_personality = static_cast<int16_t>(personality);
        engine::Set_thinking_level(1, nullptr);
        std::vector<const char*> rows;
        for (const std::string& r : e.rows) {
            rows.push_back(r.c_str());
        }
        Set_up_position(rows.data(), e.size, -1);
        Clear_search_state();
        boxes.ending.clear();
        Check_if_done();
        search.New_game();
        int played = 0;
        while (game.game_over == 0 && played < longest) {
            Move m = no_move;
            if (game.side == -1) {
                strong::Limits limits;
                limits.share_ms = ms;
                m = search.Think(limits, clock).move;
            } else {
                m = engine::Search_by_clock(ms, nullptr, clock, [](const engine::LevelReport&) {
                    }).move;
            }
            if (m == no_move) {
                break;
            }
            Make_move(m, 0, 0);
            ++played;
        }
        const bool won = game.game_over != 0 && boxes.ending.rfind("Black Wins!", 0) == 0;
        taken += won ? 1 : 0;
        std::printf("| %zu | %d x %d | %s | %d |\n", i + 1, e.size, e.size,
                    won                   ? "king taken"
                    : game.game_over != 0 ? boxes.ending.c_str()
                                          : "not taken",
                    played);
        std::fflush(stdout);
    }
    std::printf("\nThe king taken in %d of %zu endgames within %ld half-moves (%ld ms a move).\n",
                taken, endgames.size(), longest, ms);
    set_message_boxes(previous);
    return 0;
}

const RegisterCommand strong_endgames_command(
    {"strong-endgames",
     "--file FILE [--ms MS] [--half-moves N] [--personality K]  (the strong search as the "
     "attackers from each endgame of FILE against a personality by the clock)",
     run_strong_endgames});

}  // namespace
}  // namespace rw::tool
