// The engine's side of the line protocol: a session reads the host's lines one at a time,
// keeps the game under the game's rules and answers with the game's search.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ai/ai_state.h"
#include "engine/engine_think.h"
#include "rules/position.h"
#include "rules/rule_set_play.h"

namespace rw::engine {

// A move as the protocol writes it.
std::string Move_text(const Move& m);

// The thinking level when none is given: the game's own first setting.
inline constexpr int16_t kDefaultLevel = 2;
// The personality when neither one nor a profile is given: Mimir the Wise, who plays without a
// random term.
inline constexpr int16_t kDefaultPersonality = 0;
// The longest line read; a longer one is refused whole. A whole game's 1001 half-moves, with
// their captures, fit in one opponent-move line.
inline constexpr size_t kLongestLine = 65536;
// The share of a move's thinking by the clock before the host has sent a clock.
inline constexpr int64_t kShareWithoutClockMs = 1000;

struct EngineOptions {
    int16_t personality = kDefaultPersonality;
    bool profile_given = false;  // evaluate with this profile instead of the personality's
    int16_t profile[kProfileSize] = {};
    int16_t level = kDefaultLevel;  // the fixed thinking level, unless timed
    bool timed = false;             // think by the clock, level after level
    uint32_t seed = 1;              // the random generator's seed at every new game
    // The strong search instead of the game's: to a fixed depth, or by the clock when timed.
    bool strong = false;
    int strong_depth = 0;  // 0: by the clock
    size_t hash_mb = strong::kDefaultHashMb;
    // Time odds: thinks with the share divided by this many thousandths (kWholeShare: all of it).
    int share_divisor = kWholeShare;
};

// A command the session does not know or support (analyze), and a clock or finish it cannot
// read, are answered "error 0 REASON": not critical, the game goes on. Each other line the
// session cannot take (a board or move that is not one, a position no game reaches, a move the
// rules refuse, a board that is not the one the moves make, play for the side not to move, a
// line too long or not text) is answered "error -1 REASON", which ends the game for the host,
// and leaves the game as it was. With the strong search any rule set the rules string can say
// is played (a string with an entry not supported is answered "error -1 REASON" naming it, and
// the session goes on); the personalities play our own rules, and other rules end the session.
// Rules strings may give their layout with start: (rank 1 first) or starti: (the top row first),
// and moves may carry a piece letter, captures (the king's written xKf4) and notes (+, -, ++, --).
class EngineSession {
  public:
    // Writes answers to out and notes for a person (refused moves) to log. The strategy file must
    // have been read when options name a personality.
    EngineSession(const EngineOptions& options, std::ostream& out, std::ostream& log,
                  EngineClock& clock);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // Says hello.
    void Start();
    // Handles one line (its end of line already taken off; a '\r' before it is allowed). False
    // once the session is over: goodbye, a rules string that is not played here, or output that
    // can no longer be written.
    bool Handle_line(std::string_view line);
    // A line longer than kLongestLine was read and dropped. False once the session is over.
    bool Refuse_long_line();
    // Standard input has ended.
    void Input_ended();
    // The process's exit status once the session is over.
    int Exit_status() const { return exit_status_; }

  private:
    bool rules(std::string_view args);
    void position(std::string_view args);
    void side(std::string_view args);
    void opponent_move(std::string_view args);
    // opponent-move's arguments: the moves' texts (m1|m2|...), the board after them and its
    // size, and that board as given; false, with the error sent, when they cannot be read.
    bool read_opponent_move(std::string_view args, std::vector<std::string_view>* moves,
                            int16_t given[kMaxBoard][kMaxBoard], int16_t* n,
                            std::string_view* given_text);
    // opponent-move on the game in play, of our rules or a rule set's: each move through
    // play_one in turn (why it cannot be played, or "" once it is), then the board after them
    // against the one given; on a fault restore() puts the game back as it was before the
    // moves, and the fault is sent.
    void play_opponent_moves(std::string_view args,
                             const std::function<std::string(const Move&)>& play_one,
                             const std::function<void()>& restore);
    // A command that a rule set's game in play answers with its own (rule_command): true where
    // the command is for a game of our rules, false where it was answered (an error where no
    // game is in play).
    bool for_our_rules(std::string_view args,
                       void (EngineSession::*rule_command)(std::string_view));
    void play(std::string_view args);
    void accepted(std::string_view args);
    void refused(std::string_view args);
    void clock(std::string_view args);
    void finish(std::string_view args);

    // Sets up the board with the side to move, as a game with no history.
    void set_up(const int16_t board[kMaxBoard][kMaxBoard], int16_t side);
    // Plays our move: the game's move step, after keeping the game as it was before it.
    void play_ours(const Move& move);
    // Why play or a move is not possible now ("" when it is).
    std::string why_no_move() const;
    // The board of the game in play (of our rules or a rule set's) into out; its size.
    int16_t board_now(int16_t out[kMaxBoard][kMaxBoard]) const;
    void write(const std::string& line);
    void error(const std::string& reason);    // error -1: critical
    void warning(const std::string& reason);  // error 0: the game goes on
    void status(const LevelReport& report, int64_t share_ms);
    // Our move by the strong search, its share counted from asked_ms (when the host's play line
    // was read); its report as the game's search reports a level.
    LevelReport think_strong(int64_t asked_ms);
    // The strong search's limits for the player (0 the attackers, 1 the defenders), by the
    // depth or by the clock (its share, or -1).
    strong::Limits strong_limits(int64_t asked_ms, int16_t player, int64_t* share) const;
    static LevelReport level_of(const strong::Report& r);

    // A game of another rule set, played by the strong search on the referee of any rule set
    // (engine_rule_game.cpp): the same commands on rule_game_.
    bool rule_set_rules(std::string_view args);
    void rule_position(std::string_view args);
    void rule_side(std::string_view args);
    void rule_opponent_move(std::string_view args);
    void rule_play(std::string_view args, int64_t asked_ms);
    void rule_play_ours(const Move& move);
    void rule_refused();
    int16_t rule_board(int16_t out[kMaxBoard][kMaxBoard]) const;

    EngineOptions options_;
    std::ostream& out_;
    std::ostream& log_;
    EngineClock& clock_;
    bool in_game_ = false;
    bool over_ = false;
    int exit_status_ = 0;
    // Our last move until the host accepts it, with the game as it was before it and the moves
    // to answer with if the host refuses it: the search's root moves, best first.
    bool move_pending_ = false;
    Move our_move_ = no_move;
    std::unique_ptr<GameSnapshot> before_our_move_;
    std::vector<Move> refused_moves_;
    std::vector<Move> candidates_;
    bool clock_known_ = false;
    ClockState clock_state_;
    std::unique_ptr<strong::Search> strong_;
    std::unique_ptr<RuleGame> rule_game_;  // while a game of another rule set goes on
};

// Reads lines from in and hands them to the session until it is over or the input ends; a line
// may end in "\n" or "\r\n", and the last may have no end. Returns the exit status.
int Run_session(std::istream& in, EngineSession& session);

}  // namespace rw::engine
