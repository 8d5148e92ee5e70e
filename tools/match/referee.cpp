// The referee's game: the rules' checked game, its verdicts and the openings.
#include "referee.h"

#include <algorithm>
#include <cstring>

#include "core/fatal.h"
#include "rules/random.h"

namespace rw::match {

// Anything that is not a finished result, including Result::kNone, maps to 0.
int Finish_code(Result r) {
    switch (r) {
        case Result::kDraw:
            return 1;
        case Result::kAttackersWon:
            return 2;
        case Result::kDefendersWon:
            return 3;
        default:
            return 0;
    }
}

// The verdict and the move list are cleared before the new game starts. The status is then checked
// at once, so a starting position that is already over is recorded as such.
void Referee::Start(const RuleSet& rules) {
    result_ = Result::kNone;
    termination_.clear();
    kind_.clear();
    moves_.clear();
    game_.Start(rules);
    see_if_ended(game_.Status());
}

int16_t Referee::Side() const {
    return game_.Side();
}

std::vector<Move> Referee::Legal_moves() const {
    return game_.Legal_moves();
}

bool Referee::Legal(const Move& m) const {
    return game_.Is_legal(m);
}

// Callers must check Legal first, because a move the game refuses ends the whole program here.
TaflMove Referee::Play(const Move& m) {
    const std::optional<TaflMove> played = game_.Play(m);
    if (!played) {
        Fatal_exit("Internal program problem. Illegal move!", -1, -1, 1);
    }
    moves_.push_back(*played);
    see_if_ended(game_.Status());
    return *played;
}

void Referee::see_if_ended(const GameStatus& status) {
    if (!status.Over()) {
        return;
    }
    // Any winner other than kWhite or kBlack is taken as a draw, and only a draw gets the "a draw:
    // " prefix in termination_.
    result_ = status.winner == kWhite   ? Result::kDefendersWon
              : status.winner == kBlack ? Result::kAttackersWon
                                        : Result::kDraw;
    kind_ = End_reason_name(status.reason);
    termination_ = (status.Draw() ? "a draw: " : "") + End_words(status, true);
}

void Referee::Forfeit(int16_t loser, const std::string& kind, const std::string& why) {
    // A loser of -1 gives the defenders the win, and any other value gives it to the attackers.
    // The game and its move list are left as they were.
    result_ = loser == -1 ? Result::kDefendersWon : Result::kAttackersWon;
    kind_ = kind;
    termination_ = why;
}

std::string Referee::Position() const {
    return game_.Position();
}

// Makes up to 100 tries. Each try starts a fresh game and plays random legal moves until it has
// the requested number of plies, and a try whose game ends early is thrown away. The first opening
// not already in before is returned; failing that, the first repeated opening; if every try ended
// the game, the result is false.
bool Draw_opening(Referee* referee, const RuleSet& rules, int plies,
                  const std::vector<std::vector<Move>>& before, std::vector<Move>* drawn) {
    constexpr int kTries = 100;
    std::vector<Move> opening;
    std::vector<Move> repeated;  // the first one drawn that leaves the game on but came before
    bool have_repeated = false;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        referee->Start(rules);
        opening.clear();
        while (static_cast<int>(opening.size()) < plies && referee->Outcome() == Result::kNone) {
            const std::vector<Move> moves = referee->Legal_moves();
            // The random number is scaled by 32768, so with 40 legal moves a draw of 16384 picks
            // index 20. The index stays below moves.size() only while Random_number returns less
            // than 32768.
            const size_t pick = (moves.size() * static_cast<size_t>(Random_number())) / 32768;
            opening.push_back(moves[pick]);
            referee->Play(moves[pick]);
        }
        if (referee->Outcome() != Result::kNone) {
            continue;
        }
        if (std::find(before.begin(), before.end(), opening) == before.end()) {
            // The referee is restarted so the caller gets it at the initial position, with the
            // opening handed back to be played rather than already played.
            referee->Start(rules);
            *drawn = opening;
            return true;
        }
        if (!have_repeated) {
            repeated = opening;
            have_repeated = true;
        }
    }
    referee->Start(rules);
    if (!have_repeated) {
        return false;
    }
    *drawn = repeated;
    return true;
}

}  // namespace rw::match
