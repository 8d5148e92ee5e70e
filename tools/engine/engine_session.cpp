// The engine protocol's session: the host's commands, the game they make, and the answers.
#include "engine/engine_session.h"

#include <algorithm>
#include <cstring>

#include "ai/profiles.h"
#include "ai/search.h"
#include "control/settings.h"
#include "game/make_move.h"
#include "game/saved_game.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "rules/tafl_text.h"

namespace rw::engine {

// The std::string is built before text goes out of scope, so Format_move may hand back a pointer
// into text.
std::string Move_text(const Move& m) {
    char text[kMoveTextSize];
    return Format_move(m, text);
}

namespace {

bool on_board(const Move& m, int16_t n) {
    // True when all four coordinates are below n. It is used before Check_move, so a parsed move
    // that lies off the board counts as illegal.
    return m.from_row < n && m.from_col < n && m.to_row < n && m.to_col < n;
}

// How the game ended, in the protocol's words: the side that won, or a draw and why.
std::string ending_words(const GameStatus& status) {
    // A winner of 0 is a draw, and End_words puts its reason in parentheses.
    return status.winner != 0 ? std::string("the ") + Side_name(status.winner) + " won"
                              : "a draw (" + End_words(status) + ")";
}

}  // namespace

// The snapshot is allocated once, because play_ours takes one before each of our moves. A strong
// search exists only with options_.strong. Whether strong_ is set later decides that rules()
// accepts foreign rule sets and that play() uses the strong search.
EngineSession::EngineSession(const EngineOptions& options, std::ostream& out, std::ostream& log,
                             EngineClock& clock)
    : options_(options),
      out_(out),
      log_(log),
      clock_(clock),
      before_our_move_(std::make_unique<GameSnapshot>()) {
    if (options_.strong) {
        strong_ = std::make_unique<strong::Search>(options_.hash_mb);
    }
}

EngineSession::~EngineSession() = default;

void EngineSession::Start() {
    write("hello");
}

// Returns false when the session should stop. Once over_ is set, every later line is ignored. A
// trailing CR is removed so that CRLF input reads the same as LF.
bool EngineSession::Handle_line(std::string_view line) {
    if (over_) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    // Only printable US-ASCII text; a tab counts as a space.
    std::string text(line);
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == '\t') {
            c = ' ';
        } else if (u < 32 || u > 126) {
            // A single bad character refuses the whole line. The session goes on unless writing
            // the error failed.
            error("the line holds a character that is not printable US-ASCII text");
            return !over_;
        }
    }
    const std::vector<std::string_view> all = Split_words(text);
    if (all.empty()) {
        return true;  // an empty line asks nothing
    }
    const std::string_view command = all.front();
    // command is a view into text, so the pointer difference gives its offset. For example, in
    // "play  attackers" the command sits at 0 with size 4, the search from 4 finds index 6, and
    // args is "attackers". args views text, so it is valid only during this call.
    const size_t at = text.find_first_not_of(
        ' ', static_cast<size_t>(command.data() - text.data()) + command.size());
    const std::string_view args =
        at == std::string::npos ? std::string_view() : std::string_view(text).substr(at);
    if (command == "rules") {
        // rules returns false when our rules are refused without a strong search, which ends the
        // session.
        return rules(args) && !over_;
    }
    if (command == "goodbye") {
        // goodbye ends the session without an answer.
        over_ = true;
        return false;
    }
    if (command == "position") {
        position(args);
    } else if (command == "side") {
        side(args);
    } else if (command == "opponent-move") {
        opponent_move(args);
    } else if (command == "play") {
        play(args);
    } else if (command == "move") {
        accepted(args);
    } else if (command == "error") {
        refused(args);
    } else if (command == "clock") {
        clock(args);
    } else if (command == "finish") {
        finish(args);
    } else if (command == "analyze") {
        warning("analyze is not supported here");
    } else {
        warning("unknown command \"" + std::string(command) + "\"");
    }
    return !over_;
}

// Called by Run_session in place of Handle_line for a line that went past kLongestLine. The line
// is dropped whole, never read in part.
bool EngineSession::Refuse_long_line() {
    if (!over_) {
        error("a line longer than " + std::to_string(kLongestLine) + " characters was not read");
    }
    return !over_;
}

void EngineSession::Input_ended() {
    // Only an end of input in the middle of a game is logged; the session ends either way.
    if (!over_ && in_game_) {
        log_ << "standard input ended during a game\n" << std::flush;
    }
    over_ = true;
}

// rules: a new game from the layout of the rules' board, or the end of the session when the
// rules are not ours.
bool EngineSession::rules(std::string_view args) {
    int16_t n = 0;
    std::string reason;
    // Any rule-set game goes first, so the two kinds of game never exist together. When both
    // parse, our rules win even with the strong search, which then plays through think_strong.
    rule_game_.reset();
    if (!Read_tafl_rules(args, &n, &reason)) {
        if (strong_) {
            return rule_set_rules(args);  // any rule set the strong search plays
        }
        RuleSet other;
        std::string why_not;
        // The other rule set is read only to explain the refusal, and it is then discarded.
        if (Read_rule_set(args, &other, &why_not)) {
            reason +=
                " (the personalities play our own rules only; engine --strong plays "
                "these)";
        }
        error(reason);
        exit_status_ = 1;
        over_ = true;
        return false;
    }
    const int16_t highest = Highest_level(Size_index_of(n));
    // The level limit per board size applies only to fixed-level play; a timed game searches by
    // the clock.
    if (!options_.timed && options_.level > highest) {
        error("level " + std::to_string(options_.level) + " is above the highest level of a " +
              std::to_string(n) + " x " + std::to_string(n) + " board, " + std::to_string(highest));
        exit_status_ = 1;
        over_ = true;
        return false;
    }
    // The game's own set-up of a computer game; both sides play the engine's personality, so
    // that the engine can play either side or both.
    Seed_random(options_.seed);
    New_computer_game(n, options_.timed ? int16_t{1} : options_.level);
    control = ControlState{};
    players.black_personality = players.white_personality = options_.personality;
    // New_computer_game has just set level[0]. The profile is passed only when one was given.
    Set_thinking_level(game.params.level[0], options_.profile_given ? options_.profile : nullptr);
    Start_position();
    Check_end_of_game();
    in_game_ = true;
    move_pending_ = false;
    if (strong_) {
        strong_->New_game();
    }
    return true;
}

// Dispatch for the commands shared by both kinds of game. It returns true only when the caller
// should handle the command for our own rules. With a rule-set game it runs rule_command and
// returns false; with no game it reports an error and returns false.
bool EngineSession::for_our_rules(std::string_view args,
                                  void (EngineSession::*rule_command)(std::string_view)) {
    if (rule_game_) {
        (this->*rule_command)(args);
        return false;
    }
    if (!in_game_) {
        error("no game: send rules first");
        return false;
    }
    return true;
}

void EngineSession::position(std::string_view args) {
    if (!for_our_rules(args, &EngineSession::rule_position)) {
        return;
    }
    const std::vector<std::string_view> all = Split_words(args);
    int16_t board[kMaxBoard][kMaxBoard];
    int16_t n = 0;
    std::string reason;
    if (all.size() != 1) {
        error("position takes one board text");
    } else if (!Read_tafl_position(all[0], board, &n, &reason)) {
        error(reason);
    } else if (n != game.params.board_size) {
        error("the position is " + std::to_string(n) + " x " + std::to_string(n) +
              ", the game's board " + std::to_string(game.params.board_size) + " x " +
              std::to_string(game.params.board_size));
    } else if (!Reachable_position(board, n, &reason)) {
        error("no game reaches the position: " + reason);
    } else {
        set_up(board, game.side);
    }
}

void EngineSession::side(std::string_view args) {
    if (!for_our_rules(args, &EngineSession::rule_side)) {
        return;
    }
    const std::vector<std::string_view> all = Split_words(args);
    const int16_t s = all.size() == 1 ? Read_side_name(all[0]) : int16_t{0};
    if (s == 0) {
        error("side takes attackers or defenders");
    } else if (s != game.side) {
        // The other side to move makes another game: its history no longer leads here.
        int16_t board[kMaxBoard][kMaxBoard];
        // The current board is copied before set_up rebuilds the game from it.
        std::memcpy(board, game.board, sizeof board);
        set_up(board, s);
    }
}

// The board is parsed before the moves are split. The first word is split on '|', keeping empty
// pieces. For example, "x|y" (size 3) gives "x", then i=2 gives "y", and i=4 stops. A trailing '|'
// yields an empty piece, which Read_tafl_move then refuses. given_text views args and is kept only
// for the error text.
bool EngineSession::read_opponent_move(std::string_view args, std::vector<std::string_view>* moves,
                                       int16_t given[kMaxBoard][kMaxBoard], int16_t* n,
                                       std::string_view* given_text) {
    const std::vector<std::string_view> all = Split_words(args);
    if (all.size() != 2) {
        error("opponent-move takes the moves (m1|m2|...) and the board after them");
        return false;
    }
    std::string reason;
    if (!Read_tafl_position(all[1], given, n, &reason)) {
        error("the board after the moves: " + reason);
        return false;
    }
    for (size_t i = 0; i <= all[0].size();) {
        const size_t end = std::min(all[0].find('|', i), all[0].size());
        moves->push_back(all[0].substr(i, end - i));
        i = end + 1;
    }
    *given_text = all[1];
    return true;
}

void EngineSession::opponent_move(std::string_view args) {
    if (!for_our_rules(args, &EngineSession::rule_opponent_move)) {
        return;
    }
    // The moves, each through the rules in turn; on a fault the game is as it was before them.
    const auto before = std::make_unique<GameSnapshot>();
    before->Take();
    play_opponent_moves(
        args,
        [this](const Move& m) -> std::string {
            if (!why_no_move().empty()) {
                return "comes after the end: " + why_no_move();
            }
            if (!on_board(m, game.params.board_size) || Check_move(m) != 1) {
                return std::string("is illegal for the ") + Side_name(game.side);
            }
            Make_move(m, 0, 0);
            return "";
        },
        [&before]() { before->Restore(); });
}

// Shared by both kinds of game. play_one returns "" on success, or the reason, and moves are
// numbered from 1 in errors. A pending move of ours is dropped once the opponent's moves start, so
// a later refusal cannot take it back. If the text cannot be read, nothing changes.
void EngineSession::play_opponent_moves(std::string_view args,
                                        const std::function<std::string(const Move&)>& play_one,
                                        const std::function<void()>& restore) {
    std::vector<std::string_view> texts;
    int16_t given[kMaxBoard][kMaxBoard];
    int16_t n = 0;
    std::string_view given_text;
    if (!read_opponent_move(args, &texts, given, &n, &given_text)) {
        return;
    }
    move_pending_ = false;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        TaflMove m;
        std::string reason;
        std::string fault;
        if (!Read_tafl_move(texts[i], &m, &reason)) {
            fault =
                "move " + number + " \"" + std::string(texts[i]) + "\" is not a move: " + reason;
        } else if (const std::string refused = play_one(m.move); !refused.empty()) {
            fault = "move " + number + " " + Move_text(m.move) + " " + refused;
        }
        if (!fault.empty()) {
            restore();
            error(fault);
            return;
        }
    }
    int16_t ours[kMaxBoard][kMaxBoard];
    const int16_t size = board_now(ours);
    if (n != size || std::memcmp(given, ours, sizeof given) != 0) {
        // Our board's text is built before restore, so the error shows the board the moves led to.
        const std::string text = Tafl_position(ours, size);
        restore();
        error("the board after the moves is " + text + ", not " + std::string(given_text));
    }
}

void EngineSession::play(std::string_view args) {
    // Read first, so all the checks below count against the search's share.
    const int64_t asked_ms = clock_.now_ms();  // the strong search's share counts from here
    if (rule_game_) {
        rule_play(args, asked_ms);
        return;
    }
    if (!in_game_) {
        error("no game: send rules first");
        return;
    }
    const std::vector<std::string_view> all = Split_words(args);
    const int16_t s = all.size() == 1 ? Read_side_name(all[0]) : int16_t{0};
    if (s == 0) {
        error("play takes attackers or defenders");
        return;
    }
    if (s != game.side) {
        error(std::string("the ") + Side_name(game.side) + " are to move, not the " + Side_name(s));
        return;
    }
    const std::string why = why_no_move();
    if (!why.empty()) {
        error(why);
        return;
    }
    // The game's search, at the fixed level or by the clock.
    const int16_t* profile = options_.profile_given ? options_.profile : nullptr;
    LevelReport report;
    if (strong_) {
        report = think_strong(asked_ms);
    } else if (options_.timed) {
        const int64_t share =
            clock_known_ ? Time_share(clock_state_, game.player) : kShareWithoutClockMs;
        report = Search_by_clock(share, profile, clock_,
                                 [this, share](const LevelReport& r) { status(r, share); });
    } else {
        report = Search_at_level(options_.level, profile, clock_);
        // A fixed level reports a single status line after the search, with no share.
        status(report, -1);
    }
    if (report.move == no_move) {
        error(std::string("the ") + Side_name(game.side) + " have no legal move");
        return;
    }
    // The moves to answer with should the host refuse this one: the search's root moves in
    // the order it left them, each checked against the rules when it is needed.
    if (!strong_) {
        // Only without the strong search. think_strong has already filled candidates_ from the
        // strong search's root moves, and they must not be overwritten. The root moves sit in
        // move_list[1] from entry 1 on, move_count[1] of them.
        candidates_.assign(game.move_list[1] + 1, game.move_list[1] + 1 + game.move_count[1]);
    }
    refused_moves_.clear();
    play_ours(report.move);
}

void EngineSession::play_ours(const Move& move) {
    // The snapshot is taken before the move, so refused() can restore exactly the game our move
    // left.
    before_our_move_->Take();
    Make_move(move, 0, 0);
    our_move_ = move;
    move_pending_ = true;
    write("move " + Move_text(move));
}

// move <position>: the host took our move; its board must be ours.
void EngineSession::accepted(std::string_view args) {
    const std::vector<std::string_view> all = Split_words(args);
    if (!in_game_ || !move_pending_) {
        error("no move of ours waits to be accepted");
        return;
    }
    if (all.size() != 1) {
        error("move takes the board after our move");
        return;
    }
    // Cleared before the board check, so a mismatched board still cannot be refused later.
    // Matching text is the quick path; otherwise both boards are compared as arrays.
    move_pending_ = false;
    int16_t ours[kMaxBoard][kMaxBoard];
    const int16_t size = board_now(ours);
    const std::string text = Tafl_position(ours, size);
    if (all[0] != text) {
        int16_t given[kMaxBoard][kMaxBoard];
        int16_t n = 0;
        std::string reason;
        // The same board may be written otherwise (a longer run of digits does not occur, but
        // the text is compared as a board).
        if (!Read_tafl_position(all[0], given, &n, &reason) || n != size ||
            std::memcmp(given, ours, sizeof given) != 0) {
            error("the board after our move is " + text + ", not " + std::string(all[0]));
        }
    }
}

// error <code> [text]: the host refused our move; another legal one, in the search's order.
void EngineSession::refused(std::string_view args) {
    // Every refusal is logged, even one with no move of ours pending.
    log_ << "the host says: error " << args << "\n" << std::flush;
    if (rule_game_) {
        rule_refused();
        return;
    }
    if (!in_game_ || !move_pending_) {
        return;
    }
    before_our_move_->Restore();
    refused_moves_.push_back(our_move_);
    move_pending_ = false;
    // Any legal move the host has not refused: the root moves first, then the rest.
    std::vector<Move> all = candidates_;
    // Every straight-line move on the board: from and to share exactly one of row and column. This
    // rules out staying put and diagonals. On 11 x 11 that is 121 starts x 20 targets = 2420
    // moves, and Check_move rejects the rest.
    const int16_t n = game.params.board_size;
    for (int16_t fr = 0; fr < n; ++fr) {
        for (int16_t fc = 0; fc < n; ++fc) {
            for (int16_t tr = 0; tr < n; ++tr) {
                for (int16_t tc = 0; tc < n; ++tc) {
                    if ((fr == tr) != (fc == tc)) {
                        all.push_back(Move{fr, fc, tr, tc});
                    }
                }
            }
        }
    }
    for (const Move& m : all) {
        const bool refused_before =
            std::find(refused_moves_.begin(), refused_moves_.end(), m) != refused_moves_.end();
        if (!refused_before && on_board(m, n) && Check_move(m) == 1) {
            play_ours(m);
            return;
        }
    }
    error(std::string("the ") + Side_name(game.side) + " have no other legal move");
}

void EngineSession::clock(std::string_view args) {
    std::string reason;
    ClockState read;
    // A clock that fails to read keeps the previous one. Once any clock has been read, timed
    // searches share from clock_state_.
    if (!Read_clock(args, &read, &reason)) {
        warning(reason);  // the engine plays on with the clock it had
        return;
    }
    clock_state_ = read;
    clock_known_ = true;
}

void EngineSession::finish(std::string_view args) {
    const std::vector<std::string_view> all = Split_words(args);
    // Only a single digit 0 to 3 is accepted, and its value is not used further. Either kind of
    // game ends, so the next game needs rules.
    if (all.size() != 1 || all[0].size() != 1 || all[0][0] < '0' || all[0][0] > '3') {
        warning("finish takes 0, 1, 2 or 3");
        return;
    }
    in_game_ = false;
    move_pending_ = false;
    rule_game_.reset();
}

// Rebuilds our game from a bare board: rules and search state are cleared, pieces counted and the
// king found. The history is gone, so nothing before this board can be taken back. A side of -1 is
// player 0; any other side is player 1.
void EngineSession::set_up(const int16_t board[kMaxBoard][kMaxBoard], int16_t side) {
    Clear_rules_state();
    Clear_search_state();
    game.packed_size = Packed_size_for(game.params.board_size);
    game.black_count = game.white_count = 0;
    for (int16_t row = 0; row < kMaxBoard; ++row) {
        for (int16_t col = 0; col < kMaxBoard; ++col) {
            const int16_t cell = board[row][col];
            game.board[row][col] = cell;
            game.black_count = static_cast<int16_t>(game.black_count + (cell == kBlack));
            game.white_count = static_cast<int16_t>(game.white_count + (cell == kWhite));
            if (cell == kKing) {
                game.king_row = row;
                game.king_col = col;
            }
        }
    }
    game.side = side;
    game.player = side == -1 ? int16_t{0} : int16_t{1};
    Pack_position();
    Check_end_of_game();
    move_pending_ = false;
}

// Empty means a move may be made. The game_over flag takes the ended game's status. Having no
// legal move is reported without the "game is over" prefix.
std::string EngineSession::why_no_move() const {
    if (game.game_over != 0) {
        return "the game is over: " + ending_words(Ended_game_status());
    }
    const GameStatus status = Game_status();
    if (status.reason == EndReason::kNoLegalMove) {
        return ending_words(status);
    }
    if (status.Over()) {
        return "the game is over: " + ending_words(status);
    }
    return "";
}

int16_t EngineSession::board_now(int16_t out[kMaxBoard][kMaxBoard]) const {
    // The rule-set game's board when one exists, else our own. The returned size says how much of
    // out is the board.
    if (rule_game_) {
        return rule_board(out);
    }
    std::memcpy(out, game.board, sizeof(int16_t) * kMaxBoard * kMaxBoard);
    return game.params.board_size;
}

void EngineSession::write(const std::string& line) {
    out_ << line << '\n' << std::flush;
    // A failed output stream ends the session with exit status 1. over_ then makes Handle_line
    // return false, so Run_session stops.
    if (!out_) {
        log_ << "the engine's answers can no longer be written\n" << std::flush;
        exit_status_ = 1;
        over_ = true;
    }
}

void EngineSession::error(const std::string& reason) {
    // Code -1 marks an error and code 0 a warning.
    write("error -1 " + reason);
}

void EngineSession::warning(const std::string& reason) {
    write("error 0 " + reason);
}

// status: what a finished level found, while the engine thinks.
void EngineSession::status(const LevelReport& report, int64_t share_ms) {
    std::string line = "status level " + std::to_string(report.level) + " score " +
                       std::to_string(report.score) + " time " + std::to_string(report.elapsed_ms);
    // A negative share (a fixed level or depth) is left out of the line. The principal line is
    // added only when the report has one.
    if (share_ms >= 0) {
        line += " share " + std::to_string(share_ms);
    }
    if (!report.line.empty()) {
        line += " line";
        for (const Move& m : report.line) {
            line += " " + Move_text(m);
        }
    }
    write(line);
}

strong::Limits EngineSession::strong_limits(int64_t asked_ms, int16_t player,
                                            int64_t* share) const {
    strong::Limits limits;
    limits.started_ms = asked_ms;
    *share = -1;
    // A fixed depth wins over the clock and leaves share at -1. Otherwise the clock's share, or
    // kShareWithoutClockMs, is divided by share_divisor. started_ms is when the command arrived.
    if (options_.strong_depth > 0) {
        limits.depth = options_.strong_depth;
    } else {
        *share = clock_known_ ? Time_share(clock_state_, player) : kShareWithoutClockMs;
        *share = Divided_share(*share, options_.share_divisor);
        limits.share_ms = *share;
    }
    return limits;
}

LevelReport EngineSession::level_of(const strong::Report& r) {
    LevelReport level;
    level.level = static_cast<int16_t>(r.depth);
    level.move = r.move;
    // The strong score is clamped to ±32000 to fit int16_t, and the depth is reported as the
    // level.
    level.score = static_cast<int16_t>(std::clamp(r.score, -32000, 32000));
    level.line = r.line;
    level.elapsed_ms = r.elapsed_ms;
    return level;
}

LevelReport EngineSession::think_strong(int64_t asked_ms) {
    int64_t share = -1;
    const strong::Limits limits = strong_limits(asked_ms, game.player, &share);
    const strong::Report report = strong_->Think(
        limits, clock_, [&](const strong::Report& r) { status(level_of(r), share); });
    // The root moves become the fallbacks for a refusal, which is why play() leaves candidates_
    // alone when strong_ is set.
    candidates_ = report.root_moves;
    return level_of(report);
}

// Reads byte by byte rather than with getline, so a line past kLongestLine is never stored whole.
// Extra characters are dropped and too_long refuses the line. A null buffer counts as end of
// input.
int Run_session(std::istream& in, EngineSession& session) {
    session.Start();
    std::streambuf* buffer = in.rdbuf();
    std::string line;
    bool too_long = false;
    bool any = false;  // a line has begun
    for (;;) {
        const int c = buffer != nullptr ? buffer->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof() || c == '\n') {
            // An end of input with nothing pending ends the session. After a partial last line,
            // that line is handled first and the next pass ends the session.
            if (c != '\n' && !any) {
                session.Input_ended();
                break;
            }
            // An empty line ("\n" alone) still reaches Handle_line, which ignores it.
            const bool going_on = too_long ? session.Refuse_long_line() : session.Handle_line(line);
            line.clear();
            too_long = false;
            any = false;
            if (!going_on) {
                break;
            }
            continue;
        }
        any = true;
        if (line.size() < kLongestLine) {
            line += static_cast<char>(c);
        } else {
            too_long = true;
        }
    }
    return session.Exit_status();
}

}  // namespace rw::engine
