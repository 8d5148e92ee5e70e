// The referee's game: the rules' state, the game's half-move step and its end-of-game check.
#include "referee.h"

#include <algorithm>
#include <cstring>

#include "ai/profiles.h"
#include "game/clear_game.h"
#include "game/make_move.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace rw::match {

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

void Referee::Start(int16_t n) {
    size_ = n;
    result_ = Result::kNone;
    termination_.clear();
    kind_.clear();
    moves_.clear();
    New_computer_game(n, 1);
    Start_position();
    Clear_game();
    Start_position();
    Check_end_of_game();
}

int16_t Referee::Side() const {
    return game.side;
}

std::vector<Move> Referee::Legal_moves() const {
    return rw::Legal_moves();
}

bool Referee::Legal(const Move& m) const {
    const auto on_board = [this](int16_t v) { return v >= 0 && v < size_; };
    return on_board(m.from_row) && on_board(m.from_col) && on_board(m.to_row) &&
           on_board(m.to_col) && Check_move(m) == 1;
}

TaflMove Referee::Play(const Move& m) {
    Make_move(m, 0, 0);
    TaflMove played;
    played.move = m;
    // The rules keep the move's captures with it in the game's history.
    std::memcpy(played.captures, game.history[game.moves_played - 1].captures,
                sizeof played.captures);
    const GameStatus status = Game_status();
    played.ending = Tafl_ending(status);
    moves_.push_back(played);
    see_if_ended(status);
    return played;
}

void Referee::see_if_ended(const GameStatus& status) {
    if (!status.Over()) {
        return;
    }
    // The end-of-game check leaves a side without a move to whoever asks for one.
    game.game_over = 1;
    result_ = status.winner == kWhite   ? Result::kDefendersWon
              : status.winner == kBlack ? Result::kAttackersWon
                                        : Result::kDraw;
    kind_ = End_reason_name(status.reason);
    termination_ = (status.Draw() ? "a draw: " : "") + End_words(status, true);
}

void Referee::Forfeit(int16_t loser, const std::string& kind, const std::string& why) {
    game.game_over = 1;
    result_ = loser == -1 ? Result::kDefendersWon : Result::kAttackersWon;
    kind_ = kind;
    termination_ = why;
}

std::string Referee::Position() const {
    return Tafl_position(game.board, size_);
}

bool Draw_opening(Referee* referee, int16_t n, int plies,
                  const std::vector<std::vector<Move>>& before, std::vector<Move>* drawn) {
    constexpr int kTries = 100;
    std::vector<Move> opening;
    std::vector<Move> repeated;  // the first one drawn that leaves the game on but came before
    bool have_repeated = false;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        referee->Start(n);
        opening.clear();
        while (static_cast<int>(opening.size()) < plies && referee->Outcome() == Result::kNone) {
            const std::vector<Move> moves = referee->Legal_moves();
            const size_t pick = (moves.size() * static_cast<size_t>(Random_number())) / 32768;
            opening.push_back(moves[pick]);
            referee->Play(moves[pick]);
        }
        if (referee->Outcome() != Result::kNone) {
            continue;
        }
        if (std::find(before.begin(), before.end(), opening) == before.end()) {
            referee->Start(n);
            *drawn = opening;
            return true;
        }
        if (!have_repeated) {
            repeated = opening;
            have_repeated = true;
        }
    }
    referee->Start(n);
    if (!have_repeated) {
        return false;
    }
    *drawn = repeated;
    return true;
}

}  // namespace rw::match
