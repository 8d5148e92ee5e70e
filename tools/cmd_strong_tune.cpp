// runeward-tool strong-tune: makes the strong search's evaluation weights again from games. It
// plays fast self-play games with the strong search (a few random half-moves first, so that the
// games differ), or reads the records of games played (--records: the games of a match against
// another engine), keeps every position with the game's result, and fits the weights so that a
// logistic curve of the evaluation predicts the results (least squares, by gradient descent,
// from the current weights). Prints the weights in the order of strong::Weights, ready for
// weights in Default_weights(size), with the error before and after. With --rules NAME it fits the
// weights of the strong search's evaluation on that rule set (strong::RuleWeights) from
// self-play games of the rule set in the same way, from the weights the search plays it with.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/strong/strong_search.h"
#include "game/tafl_record.h"
#include "rules/checked_game.h"
#include "rules/random.h"
#include "rules/rule_set.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

constexpr int kTerms = 24;  // the fitted fields of strong::Weights, in order
static_assert(strong::kRuleTerms <= kTerms, "a sample holds the rule sets' terms too");
int terms = kTerms;               // the terms fitted: kTerms, or strong::kRuleTerms (--rules)
constexpr double kScale = 200.0;  // hundredths of a piece for which the odds are e : 1

const char* const kTermNames[kTerms] = {
    "white_piece",   "black_piece", "open_line",      "two_open_lines", "escape_route",
    "king_reach",    "cordon",      "edge_guard",     "hanging",        "king_attacker",
    "king_defender", "king_centre", "tempo",          "fork",           "king_threat",
    "black_lines",   "white_lines", "white_edge",     "region_edge",    "ring_closed",
    "region_square", "plan_ring",   "plan_open_edge", "plan_outside"};

// Where a fit starts, and the weights the self-play games are played with: the hand-set weights
// the first fit began from, so that a run gives the same weights again (Default_weights(size) holds
// the fitted ones).
// The opening plan's three weights are 0 here; they are fitted on 9 x 9 and larger (below
// 9 x 9 their features are 0, so they stay where the fit starts).
// The lone king's two weights are 0 here, as they were in the games the fitted weights came
// from; they are set by hand and never fitted.
const strong::Weights kStartWeights = {100, 60,  150, 1500, 30, 4, 6, 3, 40, 25, 5, 3, 10,
                                       200, 150, 25,  15,   8,  0, 0, 0, 0,  0,  0, 0, 0};

// How much each weight counts in the evaluation of a position (from white's side), as the
// evaluation weighs the features.
struct Sample {
    double x[kTerms];
    double result;  // 1 the defenders won, 1/2 a draw, 0 the attackers won
};

void weights_to_array(const strong::Weights& w, double* out) {
    const int values[kTerms] = {
        w.white_piece,   w.black_piece, w.open_line,      w.two_open_lines, w.escape_route,
        w.king_reach,    w.cordon,      w.edge_guard,     w.hanging,        w.king_attacker,
        w.king_defender, w.king_centre, w.tempo,          w.fork,           w.king_threat,
        w.black_lines,   w.white_lines, w.white_edge,     w.region_edge,    w.ring_closed,
        w.region_square, w.plan_ring,   w.plan_open_edge, w.plan_outside};
    for (int i = 0; i < kTerms; ++i) {
        out[i] = values[i];
    }
}

Sample sample_of_position() {
    strong::Features f;
    strong::Evaluate(kStartWeights, &f);
    const int side = game.side;
    Sample s{};
    s.x[0] = f.white_pieces;
    s.x[1] = -f.black_pieces;
    const bool two = f.open_lines >= 2 || (f.open_lines >= 1 && side == 1);
    const bool fork_wins =
        !two && f.open_lines == 0 && (f.forks >= 2 || (f.forks == 1 && side == 1));
    s.x[2] = !two && f.open_lines == 1 ? 1 : 0;
    s.x[3] = two ? 1 : fork_wins ? 2.0 / 3.0 : 0;
    s.x[13] = !two && f.open_lines == 0 && f.forks == 1 && side == -1 ? 1 : 0;
    s.x[14] = f.king_threat != 0 && side == 1 ? -1 : 0;
    const double defenders = std::min(f.white_pieces, 4) / 4.0;  // as the evaluation weighs them
    s.x[15] = -f.black_lines * defenders;
    s.x[16] = f.white_lines * defenders;
    s.x[17] = f.white_edge;
    if (f.king_threat != 0 && side == -1) {
        s.x[3] -= 1;
    }
    s.x[4] = f.escape_routes;
    s.x[5] = f.king_reach;
    s.x[6] = -f.cordon;
    s.x[7] = -f.edge_guard;
    s.x[8] = side == 1 ? f.hanging_black - f.hanging_white / 3.0
                       : f.hanging_black / 3.0 - f.hanging_white;
    s.x[9] = -f.king_attackers;
    s.x[10] = f.king_defenders;
    s.x[11] = f.king_centre;
    s.x[12] = side;
    s.x[18] = f.region_edge;
    s.x[19] = -f.ring_closed;
    s.x[20] = f.region_squares;
    const double opening = static_cast<double>(f.opening) / strong::kOpeningSteps;
    s.x[21] = -f.plan_ring * opening;
    s.x[22] = f.plan_open_edges * opening;
    s.x[23] = f.plan_outside * opening;
    return s;
}

// The search takes the evaluation relative to the start position's, so the fit does too: each
// sample's features less the start's, and a fitted constant (what an even game is worth to the
// defenders: the game's bias, which the search leaves out).
double bias = 0;

double predicted(const Sample& s, const double* w) {
    double score = bias;
    for (int i = 0; i < terms; ++i) {
        score += w[i] * s.x[i];
    }
    return 1.0 / (1.0 + std::exp(-score / kScale));
}

double mean_error(const std::vector<Sample>& samples, const double* w) {
    double sum = 0;
    for (const Sample& s : samples) {
        const double d = s.result - predicted(s, w);
        sum += d * d;
    }
    return samples.empty() ? 0 : sum / static_cast<double>(samples.size());
}

// The clock of the self-play games: they think to a depth, not by time.
class NoClock : public strong::SearchClock {
  public:
    int64_t now_ms() override { return 0; }
};

// Plays one game and adds its positions with the result.
// The attackers think to attacker_depth, the defenders to depth.
void play_game(int16_t n, int depth, int attacker_depth, int random_plies, int longest,
               strong::Search& search, std::vector<Sample>* samples) {
    Clear_rules_state();
    Set_board_size(game.params, n);
    Start_position();
    search.New_game();
    NoClock clock;
    std::vector<Sample> positions;
    double result = 0.5;
    for (int ply = 0; ply < longest; ++ply) {
        const std::vector<Move> moves = strong::Search::Legal_moves();
        if (moves.empty()) {
            break;
        }
        Move m = no_move;
        if (ply < random_plies) {
            m = moves[static_cast<size_t>(Random_number()) % moves.size()];
        } else {
            strong::Limits limits;
            limits.depth = game.side == -1 ? attacker_depth : depth;
            m = search.Think(limits, clock).move;
            positions.push_back(sample_of_position());
        }
        Play_on_board(m);
        int16_t attackers = 0, score = 0, fr = 0, fc = 0;
        if (End_test(&attackers, &score, &fr, &fc, game.last_capture_index) != 0) {
            result = score > 0 ? 1.0 : score < 0 ? 0.0 : 0.5;
            break;
        }
    }
    for (Sample& s : positions) {
        s.result = result;
        samples->push_back(s);
    }
}

// The positions of recorded games (the records `match` writes) on the board of size n, each
// with its game's result, after the first skip half-moves (the random opening): every position
// of every record in the folders that holds a finished game from the initial layout of that
// size. Counts the games by result (attackers, draws, defenders) into won; false with a message
// when a folder cannot be read.
bool read_records(const std::vector<std::string>& folders, int16_t n, int skip,
                  std::vector<Sample>* samples, int* won, int* games) {
    namespace fs = std::filesystem;
    for (const std::string& folder : folders) {
        std::error_code error;
        std::vector<fs::path> files;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->path().extension() == ".tafl") {
                files.push_back(it->path());
            }
        }
        if (error) {
            std::fprintf(stderr, "strong-tune: cannot read the folder %s: %s\n", folder.c_str(),
                         error.message().c_str());
            return false;
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            TaflRecord record;
            std::string reason;
            if (!in || !Read_tafl_record(text.str(), &record, &reason)) {
                std::fprintf(stderr, "strong-tune: %s passed over: %s\n", file.c_str(),
                             in ? reason.c_str() : "it cannot be read");
                continue;
            }
            // Games of our own rules alone: the positions are replayed by them.
            if (!Is_our_rule_set(record.rules) || record.size != n || !record.from_layout ||
                record.first_side != -1 || record.result == TaflResult::kUnfinished) {
                continue;
            }
            const double result = record.result == TaflResult::kWhiteWon ? 1.0
                                  : record.result == TaflResult::kDraw   ? 0.5
                                                                         : 0.0;
            ++won[result == 0 ? 0 : result == 1 ? 2 : 1];
            ++*games;
            Clear_rules_state();
            Set_board_size(game.params, n);
            Start_position();
            for (size_t i = 0; i < record.moves.size(); ++i) {
                if (static_cast<int>(i) >= skip) {
                    Sample s = sample_of_position();
                    s.result = result;
                    samples->push_back(s);
                }
                Play_on_board(record.moves[i].move);
            }
        }
    }
    return true;
}

// Gradient descent on the squared error from the weights in w (each sample less the start's
// features), each weight with a step of its own size; prints the error before and after.
void fit(std::vector<Sample>& samples, const Sample& start, long steps, double* w) {
    for (Sample& sample : samples) {
        for (int i = 0; i < terms; ++i) {
            sample.x[i] -= start.x[i];
        }
    }
    bias = 0;
    const double error_before = mean_error(samples, w);
    const double rate = 2000.0;
    for (long step = 0; step < steps; ++step) {
        double gradient[kTerms] = {};
        double bias_gradient = 0;
        for (const Sample& s : samples) {
            const double p = predicted(s, w);
            const double common = -2.0 * (s.result - p) * p * (1 - p) / kScale;
            for (int i = 0; i < terms; ++i) {
                gradient[i] += common * s.x[i];
            }
            bias_gradient += common;
        }
        for (int i = 0; i < terms; ++i) {
            w[i] -= rate * gradient[i] / static_cast<double>(samples.size());
        }
        bias -= rate * bias_gradient / static_cast<double>(samples.size());
    }
    for (int i = 0; i < terms; ++i) {
        w[i] = static_cast<double>(std::lround(w[i]));
    }
    std::printf(
        "mean squared error: %.5f before, %.5f after; an even game is worth %+.0f to the "
        "defenders\n",
        error_before, mean_error(samples, w), bias);
}

Sample rule_sample(RuleGame& game) {
    int features[strong::kRuleTerms];
    strong::Rule_features(game, features);
    Sample s{};
    for (int i = 0; i < strong::kRuleTerms; ++i) {
        s.x[i] = features[i];
    }
    return s;
}

// --rules: self-play games of the rule set at the depths (4 random half-moves first), every
// searched position with the game's result; the fit from the weights the search plays the rule
// set with; the weights printed as RuleWeights's values.
int tune_rule_set(const RuleSet& rules, long games, long depth, long attacker_depth, long seed,
                  long steps) {
    terms = strong::kRuleTerms;
    Seed_random(static_cast<uint32_t>(seed));
    strong::Search search(16);
    NoClock clock;
    std::vector<Sample> samples;
    int won[3] = {0, 0, 0};  // attackers, draws, defenders
    for (long g = 0; g < games; ++g) {
        RuleGame game(rules);
        search.New_game();
        std::vector<Sample> positions;
        for (int ply = 0; ply < 300 && !game.Outcome().Over(); ++ply) {
            Move m = no_move;
            if (ply < 4) {
                const std::vector<Move> moves = game.Legal_moves();
                m = moves[static_cast<size_t>(Random_number()) % moves.size()];
            } else {
                strong::Limits limits;
                limits.depth = static_cast<int>(game.Side() == kBlack ? attacker_depth : depth);
                m = search.Think(game, limits, clock).move;
                positions.push_back(rule_sample(game));
            }
            if (m == no_move || !game.Play(m).has_value()) {
                std::fprintf(stderr, "strong-tune: no legal move from the search\n");
                return 1;
            }
        }
        const int winner = game.Outcome().winner;
        const double result = winner == kWhite ? 1.0 : winner == kBlack ? 0.0 : 0.5;
        ++won[winner == kBlack ? 0 : winner == kWhite ? 2 : 1];
        for (Sample& s : positions) {
            s.result = result;
            samples.push_back(s);
        }
    }
    std::printf(
        "%ld games of %s at depth %ld (the attackers %ld): attackers won %d, draws %d, defenders "
        "won %d; %zu positions\n",
        games, rules.name.c_str(), depth, attacker_depth, won[0], won[1], won[2], samples.size());
    if (samples.empty()) {
        std::fprintf(stderr, "strong-tune: no position to fit\n");
        return 1;
    }
    RuleGame start(rules);
    const strong::RuleWeights played = strong::Rule_weights(rules);
    double w[kTerms] = {};
    for (int i = 0; i < terms; ++i) {
        w[i] = played.value[i];
    }
    fit(samples, rule_sample(start), steps, w);
    for (int i = 0; i < terms; ++i) {
        std::printf("%6ld,  // %s\n", std::lround(w[i]), strong::kRuleTermNames[i]);
    }
    return 0;
}

int run_strong_tune(const std::vector<std::string>& args) {
    long games = 0, size = 0, depth = 0, attacker_depth = 0, seed = 0, steps = 0;
    if (!int_option(args, "--games", 20, &games) || !int_option(args, "--size", 7, &size) ||
        !int_option(args, "--depth", 2, &depth) || !int_option(args, "--seed", 1, &seed) ||
        !int_option(args, "--steps", 2000, &steps) ||
        !int_option(args, "--attacker-depth", depth, &attacker_depth)) {
        return 2;
    }
    if (const std::string* name = option(args, "--rules")) {
        RuleSetId id{};
        if (!Find_rule_set(*name, &id) || id == RuleSetId::kRuneward || games < 1 || depth < 1 ||
            depth > 8 || attacker_depth < 1 || attacker_depth > 8 || steps < 1 || seed < 0) {
            std::fprintf(stderr,
                         "strong-tune: --rules NAME (a rule set of the table other than our own), "
                         "--games from 1, --depth and --attacker-depth 1 ... 8, --steps from 1\n");
            return 2;
        }
        return tune_rule_set(Rule_set_of(id), games, depth, attacker_depth, seed, steps);
    }
    if (games < 1 || (size != 5 && size != 7 && size != 9 && size != 11 && size != 13) ||
        depth < 1 || depth > 8 || attacker_depth < 1 || attacker_depth > 8 || steps < 1 ||
        seed < 0) {
        std::fprintf(stderr,
                     "strong-tune: --games from 1, --size 5 ... 13 (odd), --depth and "
                     "--attacker-depth 1 ... 8, --steps from 1\n");
        return 2;
    }
    // The games are played with the hand-set weights, or with the search's own for the size
    // (--play-own: the larger boards, where the hand-set ones let the defenders win every
    // game), each side with those it plays with in a match: the attackers with
    // Attackers_weights(size), the defenders with Default_weights(size). The fit starts from the
    // attackers' (the same as the defenders' where the attackers have none of their own).
    const bool own = std::find(args.begin(), args.end(), "--play-own") != args.end();
    strong::Weights played =
        own ? strong::Attackers_weights(static_cast<int>(size)) : kStartWeights;
    std::vector<std::string> folders;
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--records") {
            folders.push_back(args[i + 1]);
        }
    }
    std::vector<Sample> samples;
    int won[3] = {0, 0, 0};  // attackers, draws, defenders
    if (!folders.empty()) {
        // Recorded games in place of self-play: the fit starts from the search's own weights.
        played = strong::Default_weights(static_cast<int>(size));
        int read = 0;
        if (!read_records(folders, static_cast<int16_t>(size), 2, &samples, won, &read)) {
            return 2;
        }
        std::printf(
            "%d recorded games on %ld x %ld: attackers won %d, draws %d, defenders won %d; %zu "
            "positions\n",
            read, size, size, won[0], won[1], won[2], samples.size());
    } else {
        Seed_random(static_cast<uint32_t>(seed));
        strong::Search search(4);
        if (!own) {
            search.Set_weights(played);
        }
        for (long g = 0; g < games; ++g) {
            const size_t before = samples.size();
            play_game(static_cast<int16_t>(size), static_cast<int>(depth),
                      static_cast<int>(attacker_depth), 4, 400, search, &samples);
            const double r = samples.size() > before ? samples.back().result : 0.5;
            ++won[r == 0 ? 0 : r == 1 ? 2 : 1];
        }
        std::printf(
            "%ld games on %ld x %ld at depth %ld (the attackers %ld): attackers won %d, draws %d, "
            "defenders won %d; %zu positions\n",
            games, size, size, depth, attacker_depth, won[0], won[1], won[2], samples.size());
    }
    if (samples.empty()) {
        std::fprintf(stderr, "strong-tune: no position to fit\n");
        return 1;
    }
    Clear_rules_state();
    Set_board_size(game.params, static_cast<int16_t>(size));
    Start_position();
    double w[kTerms];
    weights_to_array(played, w);
    fit(samples, sample_of_position(), steps, w);
    for (int i = 0; i < kTerms; ++i) {
        std::printf("%6ld,  // %s\n", std::lround(w[i]), kTermNames[i]);
    }
    return 0;
}

const RegisterCommand strong_tune_command(
    {"strong-tune",
     "[--games G] [--size N] [--depth D] [--attacker-depth A] [--seed S] [--steps K] "
     "[--play-own] [--records DIR ...] | --rules NAME [--games G] [--depth D] [--attacker-depth A] "
     "[--seed S] [--steps K]  (fits the strong search's weights to self-play games, the "
     "attackers at depth A; --play-own plays each side with the search's weights for it on the "
     "size, not the hand-set ones, and fits from the attackers'; --records fits to the games "
     "recorded in DIR (the records of match, every game of size N from its initial layout, after "
     "its first two half-moves), from the search's weights for the size, in place of self-play; "
     "--rules: the weights of the rule set's evaluation from its self-play games)",
     run_strong_tune});

}  // namespace
}  // namespace rw::tool
