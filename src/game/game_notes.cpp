// Mani going over a finished game: the positions replayed, searched, and the notes made.
#include "game/game_notes.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "ai/strong/strong_search.h"
#include "core/play_mode.h"
#include "core/search_scope.h"
#include "rules/game_rules.h"
#include "rules/replay.h"
#include "rules/rule_set_play.h"
#include "rules/rules.h"

namespace rw {

namespace {

// The searches read no clock: the depth alone ends them.
class NoClock : public strong::SearchClock {
  public:
    int64_t now_ms() override { return 0; }
};

constexpr size_t kNotesHashMb = 4;

int capped(int score) {
    return std::clamp(score, -kNotesScoreCap, kNotesScoreCap);
}

// Mani's scores of the rules' current position, searched kNotesDepth deep and one half-move
// less (a search's score sways with the side that moves last in it: the two together give the
// position's score, and the shallower one is what the move that led here was worth to the
// deeper search of the position before), and the move he would play there (no_move when the
// game is over or the side to move has none). False when stopped.
struct PositionScore {
    int deep = 0;
    int shallow = 0;
    Move best = no_move;
    int Both() const { return (deep + shallow) / 2; }
};

// Searches the position kNotesDepth deep with think(limits, clock, listener) and fills out from
// the report (the position is not over). False when stopped.
template <typename ThinkOn>
bool search_position(strong::Search& search, const std::function<bool()>& stop, ThinkOn think,
                     PositionScore* out) {
    // A fresh table for every position: the score does not hang on the order they come in.
    search.New_game();
    strong::Limits limits;
    limits.depth = kNotesDepth;
    bool stopped = false;
    limits.stop = [&stop, &stopped] {
        stopped = stopped || (stop && stop());
        return stopped;
    };
    NoClock clock;
    int shallow = 0;
    int last_depth = 0;
    const strong::Report r =
        think(limits, clock, [&shallow, &last_depth](const strong::Report& iteration) {
            if (iteration.complete && iteration.depth == kNotesDepth - 1) {
                shallow = iteration.score;
            }
            last_depth = iteration.depth;
        });
    if (stopped) {
        return false;
    }
    if (r.root_moves.empty()) {
        return true;  // no legal move: a draw
    }
    out->deep = capped(r.score);
    // A proved result, or a single move, ends the search before the full depth.
    out->shallow = last_depth == kNotesDepth ? capped(shallow) : out->deep;
    out->best = r.move;
    return true;
}

// The position as status stands: over, or searched.
template <typename ThinkOn>
bool go_over_position(strong::Search& search, const std::function<bool()>& stop,
                      const GameStatus& status, ThinkOn think, PositionScore* out) {
    *out = PositionScore{};
    if (status.Over()) {
        out->deep = out->shallow = status.winner * kNotesScoreCap;
        return true;
    }
    return search_position(search, stop, think, out);
}

// The scores of the start and of the position after each half-move (scores[k] before
// moves[k]) and who played each half-move, the game asked through status(), side(), think and
// play(m) (false when m is not legal). False when stopped or a half-move is not legal.
template <typename Status, typename Side, typename ThinkOn, typename Play>
bool go_over_game(std::span<const Move> moves, const std::function<bool()>& stop,
                  const std::function<void(int done, int total)>& progress, strong::Search& search,
                  Status status, Side side, ThinkOn think, Play play,
                  std::vector<PositionScore>* scores, std::vector<int16_t>* movers) {
    const size_t total = moves.size() + 1;
    bool done = true;
    for (size_t k = 0; done && k < total; ++k) {
        done = go_over_position(search, stop, status(), think, &(*scores)[k]);
        if (done && progress) {
            progress(static_cast<int>(k + 1), static_cast<int>(total));
        }
        if (done && k < total - 1) {
            (*movers)[k] = side();
            done = play(moves[k]);
        }
    }
    return done;
}

// By our own rules on the rules' state `game`, which is left as it was found.
bool score_own_rules_game(const int16_t start[kMaxBoard][kMaxBoard], int16_t n, int16_t side,
                          std::span<const Move> moves, const std::function<bool()>& stop,
                          const std::function<void(int done, int total)>& progress,
                          strong::Search& search, std::vector<PositionScore>* scores,
                          std::vector<int16_t>* movers) {
    const SearchScope scope;
    const auto kept_state = std::make_unique<GameState>(game);
    const GameRulesState kept_rules = Game_rules_state();
    const auto status = [] { return Game_status(StatusCheck::kWithoutMoves); };
    const bool done = Replay_history(start, n, side, {}).Ok() &&
                      go_over_game(
                          moves, stop, progress, search, status, [] { return game.side; },
                          [&search](const strong::Limits& limits, strong::SearchClock& clock,
                                    const std::function<void(const strong::Report&)>& heard) {
                              return search.Think(limits, clock, heard);
                          },
                          [&status](const Move& m) {
                              if (status().Over() || Check_move(m) != 1) {
                                  return false;
                              }
                              Play_on_board(m);
                              return true;
                          },
                          scores, movers);
    game = *kept_state;
    Game_rules_state() = kept_rules;
    return done;
}

// By another rule set, on a game of its referee.
bool score_rule_set_game(const RuleSet& rules, const int16_t start[kMaxBoard][kMaxBoard],
                         int16_t side, std::span<const Move> moves,
                         const std::function<bool()>& stop,
                         const std::function<void(int done, int total)>& progress,
                         strong::Search& search, std::vector<PositionScore>* scores,
                         std::vector<int16_t>* movers) {
    RuleGame position(rules, start, side);
    return go_over_game(
        moves, stop, progress, search, [&position] { return position.Status(); },
        [&position] { return position.Side(); },
        [&search, &position](const strong::Limits& limits, strong::SearchClock& clock,
                             const std::function<void(const strong::Report&)>& heard) {
            return search.Think(position, limits, clock, heard);
        },
        [&position](const Move& m) { return position.Play(m).has_value(); }, scores, movers);
}

}  // namespace

bool Make_game_notes(const int16_t start[kMaxBoard][kMaxBoard], int16_t n, int16_t side,
                     std::span<const Move> moves, const std::function<bool()>& stop,
                     const std::function<void(int done, int total)>& progress, GameNotes* out) {
    strong::Search search(kNotesHashMb);
    // One evaluation for both sides, so that the scores of consecutive positions compare.
    search.Set_attackers_weights(false);
    std::vector<PositionScore> scores(moves.size() + 1);
    std::vector<int16_t> movers(moves.size());
    const bool done =
        Game_plays_own_rules()
            ? score_own_rules_game(start, n, side, moves, stop, progress, search, &scores, &movers)
            : score_rule_set_game(Game_rules(), start, side, moves, stop, progress, search, &scores,
                                  &movers);
    if (!done) {
        return false;
    }
    GameNotes notes;
    notes.start_score = scores[0].Both();
    for (size_t k = 0; k < moves.size(); ++k) {
        const PositionScore& before = scores[k];
        const PositionScore& after = scores[k + 1];
        MoveNote note;
        note.score = after.Both();
        note.loss = std::max(0, movers[k] * (before.deep - after.shallow));
        note.flagged =
            note.loss >= kNotesLossThreshold && before.best != no_move && before.best != moves[k];
        if (note.flagged) {
            note.better = before.best;
            note.kept = before.deep;
        }
        notes.moves.push_back(note);
    }
    *out = std::move(notes);
    return true;
}

namespace {

struct KeptNotes {
    std::vector<Move> moves;
    GameNotes notes;
    bool kept = false;
};

KeptNotes kept_notes;

std::vector<Move> moves_of_game() {
    std::vector<Move> moves;
    for (int k = 0; k < game.moves_played; ++k) {
        moves.push_back(game.history[k].move);
    }
    return moves;
}

}  // namespace

void Keep_game_notes(const GameNotes& notes) {
    kept_notes.moves = moves_of_game();
    kept_notes.notes = notes;
    kept_notes.kept = true;
}

const GameNotes* Notes_of_game() {
    if (!kept_notes.kept || game.game_over != 1 ||
        kept_notes.moves.size() != static_cast<size_t>(game.moves_played) ||
        kept_notes.moves != moves_of_game()) {
        return nullptr;
    }
    return &kept_notes.notes;
}

std::string Printed_notes() {
    const GameNotes* notes = Notes_of_game();
    if (notes == nullptr) {
        return "";
    }
    char line[160];
    std::snprintf(line, sizeof line,
                  "\nMani Time-Reckoner's notes (every position searched %d half-moves deep;\n"
                  "a half-move that lost %d.%d pieces or more names his move):\n",
                  kNotesDepth, kNotesLossThreshold / 100, kNotesLossThreshold / 10 % 10);
    std::string text = line;
    text += "      start   Mani: " + Note_score_text(notes->start_score) + "\n";
    for (size_t k = 0; k < notes->moves.size(); ++k) {
        char move[kMoveTextSize];
        Format_move(game.history[k].move, move);
        if (k % 2 == 0) {
            std::snprintf(line, sizeof line, "%4zu. %-7s ", k / 2 + 1, move);
        } else {
            std::snprintf(line, sizeof line, "      %-7s ", move);
        }
        text += line + Note_text(notes->moves[k]) + "\n";
    }
    return text;
}

std::string Note_score_text(int score) {
    if (score >= kNotesScoreCap || score <= -kNotesScoreCap) {
        return std::string(Colour_name(score > 0 ? kWhite : kBlack)) + " wins";
    }
    const int hundredths = score < 0 ? -score : score;
    // Tenths, rounded: below a twentieth of a piece either way is even.
    const int tenths = (hundredths + 5) / 10;
    if (tenths == 0) {
        return "even";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%s +%d.%d", Colour_name(score > 0 ? kWhite : kBlack),
                  tenths / 10, tenths % 10);
    return text;
}

std::string Note_text(const MoveNote& note) {
    std::string text = "Mani: " + Note_score_text(note.score);
    if (note.flagged) {
        char better[kMoveTextSize];
        char loss[32];
        std::snprintf(loss, sizeof loss, "%d.%d", (note.loss + 5) / 100, (note.loss + 5) / 10 % 10);
        text += std::string("; lost ") + loss + ", better " + Format_move(note.better, better) +
                " (" + Note_score_text(note.kept) + ")";
    }
    return text;
}

}  // namespace rw
