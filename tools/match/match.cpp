// The match loop: engines started and restarted, the protocol's lines, the referee's verdicts,
// and the records, log and table written into the output folder.
#include "match.h"

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine_process.h"
#include "files/file_ops.h"
#include "files/safe_file.h"
#include "game/tafl_record.h"
#include "match_table.h"
#include "referee.h"
#include "rules/checked_game.h"
#include "rules/random.h"

namespace rw::match {
namespace {

// What is kept in the log for each move of an engine's error output (with the output lines the
// protocol does not know), and apart from it of its status and analysis lines: the last lines
// of each, at most this many and this many bytes, each line cut to kChatterLineBytes.
constexpr size_t kChatterLines = 40;
constexpr size_t kChatterBytes = 16 * 1024;
constexpr size_t kChatterLineBytes = 1000;

// The least time between an engine's move and the opponent-move sent to it next.
constexpr auto kSettleTime = std::chrono::milliseconds(30);

// A line read from an engine, with the number of `play` lines sent to it before it was read.
struct Received {
    std::string text;
    long plays = 0;
};

// A line kept for the log: who wrote it ("1<", "1!"), the line, and when it was read.
struct KeptLine {
    std::string who;
    std::string text;
    Clock::time_point read_at;
};

// The lines of an engine's output and error output the referee does not need, kept for the
// log: the last of them, and what was dropped. Of two kinds, each with its own bound.
enum ChatterKind { kOtherLines, kThinkingLines, kChatterKinds };
struct Chatter {
    std::deque<KeptLine> tail;
    size_t bytes = 0;
    size_t dropped_lines = 0;
    size_t dropped_bytes = 0;
};

// What an engine answered to `play`.
struct Answer {
    enum Kind { kMove, kDied, kLate, kRefused, kMalformed } kind = kMalformed;
    std::string line;
    Move move{};
};

class Match {
  public:
    Match(const MatchOptions& options, std::FILE* out)
        : options_(options), out_(out), started_(Clock::now()) {}

    int Run();

  private:
    bool open_log();
    void log(const std::string& who, const std::string& text);
    void log_at(Clock::time_point when, const std::string& who, const std::string& text);
    void checkpoint_log();
    void finish_log();
    void keep_chatter(int e, ChatterKind kind, const std::string& who, const EngineLine& line);
    void log_chatter(int e);
    void collect(int e);
    void collect_all();
    bool start_engine(int e);
    bool send(int e, const std::string& line);
    Answer wait_for_answer(int e, Clock::time_point deadline);
    void play_game(int number, const std::vector<Move>& opening);
    void end_game(int number, int attackers);
    bool restart_faulty();
    bool write_file(const std::string& name, const std::string& text);
    std::string table() const;

    const MatchOptions& options_;
    std::FILE* out_;
    const Clock::time_point started_;
    std::string commands_[2];
    std::vector<std::string> words_[2];
    std::unique_ptr<EngineProcess> engines_[2];
    std::string names_[2];
    std::deque<Received> pending_[2];  // lines read from an engine's output, not yet used
    long plays_[2] = {0, 0};           // the `play` lines sent to each engine
    Clock::time_point moved_at_[2];    // when each engine's last move was taken
    Chatter chatter_[2][kChatterKinds];
    bool faulty_[2] = {false, false};  // to be started again before the next game
    // The log: written to a temporary file until the first game has ended, then to match.log
    // itself, flushed as each game ends.
    SafeFile log_;
    std::FILE* log_file_ = nullptr;
    bool log_failed_ = false;
    bool write_failed_ = false;
    Referee referee_;
    std::vector<GameResult> results_;
    // The rules string the engines are sent (our own rules' as always), and the rule set's name
    // with its board for the table's heading ("on 7 x 7" for our own rules, "of Brandubh 7x7").
    const std::string rules_text_ = Is_our_rule_set(options_.rules)
                                        ? Tafl_rules(options_.rules.size)
                                        : Rule_set_text(options_.rules);
    const std::string rules_heading_ =
        Is_our_rule_set(options_.rules) || Rule_set_variant(options_.rules).empty()
            ? "on " + std::to_string(options_.rules.size) + " x " +
                  std::to_string(options_.rules.size)
            : "of " + Rule_set_variant(options_.rules);
};

std::string folder_path(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

std::string game_file_name(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "game-%03d.tafl", number);
    return name;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return "";
    }
    return Tafl_date(local);
}

std::string move_text(const Move& m) {
    TaflMove t;
    t.move = m;
    return Tafl_move_text(t);
}

// The engine's line without the spaces and tabs at its ends.
std::string trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

bool starts_with_word(const std::string& line, const char* word) {
    const size_t n = std::strlen(word);
    return line.compare(0, n, word) == 0 && (line.size() == n || line[n] == ' ');
}

bool Match::open_log() {
    if (!log_.Begin(folder_path(options_.out_dir, "match.log"))) {
        std::fprintf(stderr, "cannot write %s\n",
                     folder_path(options_.out_dir, "match.log").c_str());
        return false;
    }
    return true;
}

// A log line: seconds since the match began, then who ("1>" a line sent to engine 1, "1<" a line
// read from its output, "1!" from its error output, "--" the referee), then the text.
void Match::log(const std::string& who, const std::string& text) {
    log_at(Clock::now(), who, text);
}

// A log line with the time something happened (a line was read) rather than the time now.
void Match::log_at(Clock::time_point when, const std::string& who, const std::string& text) {
    std::FILE* stream = log_file_ != nullptr ? log_file_ : log_.stream();
    if (log_failed_ || stream == nullptr) {
        return;
    }
    const double seconds = std::chrono::duration<double>(when - started_).count();
    char time[32];
    std::snprintf(time, sizeof time, "%10.3f ", seconds);
    if (!file_ops::Write_text(stream, time + who + " " + text + "\n")) {
        log_failed_ = true;
    }
}

// Puts the log so far into match.log: the first time by finishing the temporary file (an old
// match.log is replaced only by a whole one), then by flushing match.log, open for appending.
void Match::checkpoint_log() {
    if (log_failed_) {
        return;
    }
    const std::string path = folder_path(options_.out_dir, "match.log");
    if (log_file_ == nullptr) {
        if (!log_.Finish() || (log_file_ = file_ops::Open(path, "ab")) == nullptr) {
            log_failed_ = true;
        }
        return;
    }
    if (!file_ops::Flush(log_file_)) {
        log_failed_ = true;
    }
}

void Match::finish_log() {
    checkpoint_log();
    if (log_file_ != nullptr) {
        if (!file_ops::Close(log_file_)) {
            log_failed_ = true;
        }
        log_file_ = nullptr;
    }
}

// Keeps a line of engine e's output or error output that the referee does not need in the tail
// of this move's lines of its kind, with the time it was read.
void Match::keep_chatter(int e, ChatterKind kind, const std::string& who, const EngineLine& line) {
    Chatter& c = chatter_[e][kind];
    std::string kept = line.text.substr(0, kChatterLineBytes);
    if (line.text.size() > kChatterLineBytes) {
        kept += " [" + std::to_string(line.text.size() - kChatterLineBytes) + " more bytes]";
    }
    c.bytes += who.size() + 1 + kept.size();
    c.tail.push_back(KeptLine{who, std::move(kept), line.read_at});
    while (c.tail.size() > kChatterLines || c.bytes > kChatterBytes) {
        const size_t size = c.tail.front().who.size() + 1 + c.tail.front().text.size();
        c.bytes -= size;
        ++c.dropped_lines;
        c.dropped_bytes += size;
        c.tail.pop_front();
    }
}

// Logs the lines of engine e kept since they were last logged, each with the time it was read
// and in the order they were read, after a note of what was dropped of each kind.
void Match::log_chatter(int e) {
    Chatter(&kinds)[kChatterKinds] = chatter_[e];
    static const char* const kWhat[kChatterKinds] = {"error output and unknown lines",
                                                     "status and analysis output"};
    std::vector<KeptLine> lines;
    for (int kind = 0; kind < kChatterKinds; ++kind) {
        lines.insert(lines.end(), kinds[kind].tail.begin(), kinds[kind].tail.end());
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const KeptLine& a, const KeptLine& b) { return a.read_at < b.read_at; });
    for (int kind = 0; kind < kChatterKinds; ++kind) {
        const Chatter& c = kinds[kind];
        if (c.dropped_lines > 0) {
            log_at(lines.empty() ? Clock::now() : lines.front().read_at, "--",
                   "engine " + std::to_string(e + 1) + ": " + std::to_string(c.dropped_lines) +
                       " lines (" + std::to_string(c.dropped_bytes) + " bytes) of its " +
                       kWhat[kind] + " dropped; the last " + std::to_string(c.tail.size()) +
                       " follow");
        }
        kinds[kind] = Chatter();
    }
    for (const KeptLine& line : lines) {
        log_at(line.read_at, line.who, line.text);
    }
}

// Logs what engine e has written since it was last looked at; its output lines wait in
// pending_ for the referee. The lines the referee needs are logged as they come, after the
// lines kept before them; the others (status and analysis lines, and the lines the protocol
// does not know, which join the error output: an engine may send that there, or log lines of
// its own) are kept in the bounded tails of the move.
void Match::collect(int e) {
    EngineProcess& engine = *engines_[e];
    const std::string tag = std::to_string(e + 1);
    while (!engine.Error_lines().empty()) {
        keep_chatter(e, kOtherLines, tag + "!", engine.Error_lines().front());
        engine.Error_lines().pop_front();
    }
    static const char* const kProtocol[] = {"hello", "move",         "error",
                                            "rules", "simple-moves", "position"};
    while (!engine.Lines().empty()) {
        const EngineLine& line = engine.Lines().front();
        const std::string words = trimmed(line.text);
        const std::string first = words.substr(0, words.find(' '));
        if (std::find(std::begin(kProtocol), std::end(kProtocol), first) != std::end(kProtocol)) {
            log_chatter(e);
            log_at(line.read_at, tag + "<", line.text);
        } else {
            const bool thinking = first == "status" || first == "analysis";
            keep_chatter(e, thinking ? kThinkingLines : kOtherLines, tag + "<", line);
        }
        pending_[e].push_back(Received{line.text, plays_[e]});
        engine.Lines().pop_front();
    }
}

void Match::collect_all() {
    collect(0);
    collect(1);
}

// Starts engine e and waits for its hello. False, with the reason on standard error, when it
// does not start or does not say hello.
bool Match::start_engine(int e) {
    const std::string tag = std::to_string(e + 1);
    EngineProcess& engine = *engines_[e];
    const std::string ended = engine.Stop();
    if (!ended.empty()) {
        log("--", "engine " + tag + " " + ended);
    }
    log_chatter(e);
    pending_[e].clear();
    faulty_[e] = false;
    std::string reason;
    log("--", "starting engine " + tag + " (" + names_[e] + "): " + commands_[e]);
    if (!engine.Start(words_[e], &reason)) {
        log("--", "engine " + tag + " cannot start: " + reason);
        std::fprintf(stderr, "engine %s cannot start: %s\n", tag.c_str(), reason.c_str());
        return false;
    }
    // Lines before hello (an engine's own log lines) are logged before it and passed over.
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(options_.hello_limit_ms);
    std::string fault;
    for (;;) {
        if (!pending_[e].empty()) {
            const std::string line = trimmed(pending_[e].front().text);
            pending_[e].pop_front();
            if (line == "hello") {
                log_chatter(e);
                return true;
            }
            continue;
        }
        if (engine.Output_closed()) {
            fault = "ended before it said hello";
            break;
        }
        if (Clock::now() >= deadline) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", options_.hello_limit_ms / 1000.0);
            fault = std::string("did not say hello within ") + seconds + " seconds";
            break;
        }
        EngineProcess::Wait({engines_[0].get(), engines_[1].get()}, engine, deadline);
        collect_all();
    }
    const std::string how = engine.Stop();
    collect_all();
    log_chatter(e);
    log("--", "engine " + tag + " " + fault + " (" + how + ")");
    std::fprintf(stderr, "engine %s (%s) %s (%s); see %s\n", tag.c_str(), commands_[e].c_str(),
                 fault.c_str(), how.c_str(), folder_path(options_.out_dir, "match.log").c_str());
    return false;
}

// Sends a line to engine e; false when the engine no longer reads (it is marked for a restart).
bool Match::send(int e, const std::string& line) {
    log(std::to_string(e + 1) + ">", line);
    if (engines_[e]->Send(line)) {
        return true;
    }
    if (!faulty_[e]) {
        log("--", "engine " + std::to_string(e + 1) + " no longer reads its input");
    }
    faulty_[e] = true;
    return false;
}

// Waits for engine e's answer to the `play` just sent. Only a line read after that `play` can
// answer it: one read before was written for an earlier one (a move that came too late, a line
// too many) and is dropped. Status lines, `error 0` (not critical) and lines the protocol does
// not know are passed over.
Answer Match::wait_for_answer(int e, Clock::time_point deadline) {
    EngineProcess& engine = *engines_[e];
    Answer answer;
    for (;;) {
        while (!pending_[e].empty()) {
            const Received received = pending_[e].front();
            pending_[e].pop_front();
            answer.line = trimmed(received.text);
            const bool is_move = starts_with_word(answer.line, "move");
            const bool is_error = starts_with_word(answer.line, "error");
            if (received.plays < plays_[e]) {
                if (is_move || is_error) {
                    log("--", "engine " + std::to_string(e + 1) + ": \"" + answer.line +
                                  "\" came before the play it would answer; dropped");
                }
                continue;
            }
            if (is_error && (answer.line == "error 0" || answer.line.rfind("error 0 ", 0) == 0)) {
                continue;
            }
            if (is_error) {
                answer.kind = Answer::kRefused;
                return answer;
            }
            if (!is_move) {
                continue;
            }
            TaflMove m;
            std::string reason;
            if (Read_tafl_move(trimmed(answer.line.substr(4)), &m, &reason)) {
                answer.kind = Answer::kMove;
                answer.move = m.move;
            } else {
                answer.kind = Answer::kMalformed;
            }
            return answer;
        }
        if (engine.Output_closed()) {
            answer.kind = Answer::kDied;
            return answer;
        }
        if (Clock::now() >= deadline) {
            answer.kind = Answer::kLate;
            return answer;
        }
        EngineProcess::Wait({engines_[0].get(), engines_[1].get()}, engine, deadline);
        collect_all();
    }
}

void Match::play_game(int number, const std::vector<Move>& opening) {
    const int attackers = number % 2 == 1 ? 0 : 1;
    referee_.Start(options_.rules);
    std::string opening_text;
    for (const Move& m : opening) {
        referee_.Play(m);
        opening_text += (opening_text.empty() ? "" : "|") + move_text(m);
    }
    log("--", "game " + std::to_string(number) + ": engine " + std::to_string(attackers + 1) +
                  " attackers, engine " + std::to_string(2 - attackers) + " defenders" +
                  (opening.empty() ? "" : ", opening " + opening_text));
    for (int e = 0; e < 2; ++e) {
        send(e, "rules " + rules_text_);
        if (!opening.empty()) {
            send(e, "opponent-move " + opening_text + " " + referee_.Position());
        }
    }
    const bool timed = options_.time_per_move_ms > 0;
    while (referee_.Outcome() == Result::kNone) {
        const int16_t side = referee_.Side();
        const int mover = side == -1 ? attackers : 1 - attackers;
        const std::string who =
            "engine " + std::to_string(mover + 1) + " (" + Side_name(side) + ")";
        if (faulty_[mover] || faulty_[1 - mover]) {
            const int gone = faulty_[mover] ? mover : 1 - mover;
            const int16_t gone_side = gone == mover ? side : static_cast<int16_t>(-side);
            referee_.Forfeit(gone_side, "engine died",
                             "engine " + std::to_string(gone + 1) + " (" + Side_name(gone_side) +
                                 ") stopped reading its input");
            break;
        }
        if (timed) {
            send(mover, Clock_line(options_.time_per_move_ms));
        }
        // Lines read from now on may answer this play; the ones before cannot.
        collect_all();
        ++plays_[mover];
        send(mover, std::string("play ") + Side_name(side));
        const long limit_ms =
            timed ? Move_time_limit_ms(options_.time_per_move_ms) : options_.untimed_limit_ms;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
        const Answer answer = wait_for_answer(mover, deadline);
        log_chatter(mover);
        switch (answer.kind) {
            case Answer::kMove:
                break;
            case Answer::kDied:
                faulty_[mover] = true;
                referee_.Forfeit(side, "engine died", who + " died while it was to move");
                continue;
            case Answer::kLate:
                faulty_[mover] = true;  // still thinking: it is stopped and started again
                referee_.Forfeit(
                    side, "late move",
                    who + " did not answer within " + std::to_string(limit_ms) + " ms");
                continue;
            case Answer::kRefused:
                faulty_[mover] = true;  // an engine that refuses leaves: it is started again
                referee_.Forfeit(side, "engine refused", who + " answered \"" + answer.line + "\"");
                continue;
            case Answer::kMalformed:
                faulty_[mover] = true;  // its real answer may still come: it is started again
                referee_.Forfeit(side, "malformed line",
                                 who + " answered \"" + answer.line + "\", not a move");
                continue;
        }
        // The move is its squares: a piece letter, captures and notes written with it are the
        // engine's view, and the referee's rules decide.
        if (!referee_.Legal(answer.move)) {
            referee_.Forfeit(side, "illegal move",
                             who + " played " + move_text(answer.move) +
                                 ", which the rules do not allow in the position " +
                                 referee_.Position());
            continue;
        }
        const TaflMove played = referee_.Play(answer.move);
        const std::string position = referee_.Position();
        moved_at_[mover] = Clock::now();
        send(mover, "move " + position);
        // An engine may still be applying its own last move a moment after it sent it: the
        // opponent's reply reaches it no sooner than kSettleTime after that.
        std::this_thread::sleep_until(moved_at_[1 - mover] + kSettleTime);
        send(1 - mover, "opponent-move " + move_text(played.move) + " " + position);
    }
    end_game(number, attackers);
}

void Match::end_game(int number, int attackers) {
    const Result r = referee_.Outcome();
    log("--", "game " + std::to_string(number) + " ended after " +
                  std::to_string(referee_.Moves().size()) +
                  " half-moves: " + referee_.Termination());
    for (int e = 0; e < 2; ++e) {
        if (!faulty_[e]) {
            send(e, "finish " + std::to_string(Finish_code(r)));
        }
    }
    GameResult result;
    result.attackers = attackers;
    result.winner = r == Result::kDraw           ? -1
                    : r == Result::kAttackersWon ? attackers
                                                 : 1 - attackers;
    result.how = referee_.Kind();
    results_.push_back(result);
    // A line for whoever watches a long match.
    const std::string verdict = result.winner < 0
                                    ? "a draw"
                                    : "engine " + std::to_string(result.winner + 1) + " (" +
                                          Side_name(result.winner == attackers ? -1 : 1) + ") won";
    std::fprintf(out_, "game %d of %d: %s after %zu half-moves: %s\n", number, options_.games,
                 verdict.c_str(), referee_.Moves().size(), referee_.Termination().c_str());
    std::fflush(out_);

    // The record: the game in the rules' state, with the verdict when a fault decided it.
    TaflRecordTags tags;
    tags.attackers = names_[attackers];
    tags.defenders = names_[1 - attackers];
    tags.date = today();
    tags.result = r == Result::kDraw           ? TaflResult::kDraw
                  : r == Result::kAttackersWon ? TaflResult::kBlackWon
                                               : TaflResult::kWhiteWon;
    tags.termination = referee_.Termination();
    std::vector<Move> history;
    for (const TaflMove& m : referee_.Moves()) {
        history.push_back(m.move);
    }
    write_file(game_file_name(number),
               Tafl_record_text(tags, options_.rules, options_.rules.layout,
                                options_.rules.Side_to_move_first(), history));
    // What the match has played so far, in case it is stopped.
    write_file("table.md", table());
    checkpoint_log();
}

// Starts again the engines that died, were late or stopped reading.
bool Match::restart_faulty() {
    for (int e = 0; e < 2; ++e) {
        if (engines_[e]->Output_closed()) {
            faulty_[e] = true;
        }
        if (faulty_[e] && !start_engine(e)) {
            return false;
        }
    }
    return true;
}

bool Match::write_file(const std::string& name, const std::string& text) {
    const std::string path = folder_path(options_.out_dir, name);
    SafeFile file;
    if (!file.Begin(path) || !file_ops::Write_text(file.stream(), text) || !file.Finish()) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        write_failed_ = true;
        return false;
    }
    return true;
}

std::string Match::table() const {
    char heading[200];
    std::snprintf(heading, sizeof heading,
                  "# Match %s: %zu of %d games, seed %u, %d opening half-moves%s",  //
                  rules_heading_.c_str(), results_.size(), options_.games, options_.seed,
                  options_.opening_plies,
                  options_.time_per_move_ms > 0
                      ? (", " + std::to_string(options_.time_per_move_ms) + " ms a move").c_str()
                      : "");
    return Match_table(results_, commands_, heading);
}

int Match::Run() {
    for (int e = 0; e < 2; ++e) {
        commands_[e] = options_.engines[e];
        std::string reason;
        if (!Split_command(commands_[e], &words_[e], &reason)) {
            std::fprintf(stderr, "engine %d: %s\n", e + 1, reason.c_str());
            return 1;
        }
        engines_[e] = std::make_unique<EngineProcess>();
        names_[e] = options_.names[e].empty() ? Program_name(commands_[e]) : options_.names[e];
    }
    if (names_[0] == names_[1]) {
        names_[0] += " 1";
        names_[1] += " 2";
    }
    std::error_code error;
    std::filesystem::create_directories(options_.out_dir, error);
    if (error) {
        std::fprintf(stderr, "cannot make the folder %s: %s\n", options_.out_dir.c_str(),
                     error.message().c_str());
        return 1;
    }
    if (!open_log()) {
        return 1;
    }
    // An engine that has gone shows as a failed write, not as a signal that ends the match.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);

    bool complete = start_engine(0) && start_engine(1);
    Seed_random(options_.seed);
    std::vector<std::vector<Move>> openings;
    for (int number = 1; complete && number <= options_.games; ++number) {
        if (number % 2 == 1) {
            std::vector<Move> opening;
            if (!Draw_opening(&referee_, options_.rules, options_.opening_plies, openings,
                              &opening)) {
                const std::string why = "no opening of " + std::to_string(options_.opening_plies) +
                                        " half-moves that leaves the game going could be drawn";
                log("--", why);
                std::fprintf(stderr, "%s; the match stops after %d games\n", why.c_str(),
                             number - 1);
                complete = false;
                break;
            }
            openings.push_back(opening);
        }
        const std::vector<Move>& opening = openings.back();
        play_game(number, opening);
        complete = number == options_.games || restart_faulty();
    }
    for (int e = 0; e < 2; ++e) {
        if (engines_[e]->Running() && !faulty_[e]) {
            send(e, "goodbye");
        }
        const std::string how = engines_[e]->Stop();
        collect(e);
        log_chatter(e);
        if (!how.empty()) {
            log("--", "engine " + std::to_string(e + 1) + " " + how);
        }
    }
    sigaction(SIGPIPE, &previous, nullptr);

    const std::string text = table();
    std::fputs(("\n" + text).c_str(), out_);
    write_file("table.md", text);
    finish_log();
    if (log_failed_) {
        std::fprintf(stderr, "cannot write %s\n",
                     folder_path(options_.out_dir, "match.log").c_str());
        write_failed_ = true;
    }
    return complete && !write_failed_ ? 0 : 1;
}

}  // namespace

std::string Program_name(const std::string& command) {
    std::vector<std::string> words;
    std::string reason;
    if (!Split_command(command, &words, &reason)) {
        return "";
    }
    return std::filesystem::path(words[0]).filename().string();
}

std::string Clock_line(long time_per_move_ms) {
    const std::string ms = std::to_string(time_per_move_ms);
    const std::string period = std::to_string(std::max(1L, (time_per_move_ms + 999) / 1000));
    const std::string periods = std::to_string(kClockPeriods);
    return "clock " + ms + "* " + ms + "* " + period + " " + periods + " " + periods;
}

long Move_time_limit_ms(long time_per_move_ms) {
    return time_per_move_ms + 250 + time_per_move_ms / 10;
}

int Run_match(const MatchOptions& options, std::FILE* out) {
    Match match(options, out);
    return match.Run();
}

}  // namespace rw::match
