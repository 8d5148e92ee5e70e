// The referee's game: the rules' state, the game's half-move step and its end-of-game check.
#include "referee.h"

#include <algorithm>
#include <cstring>

#include "ai/profiles.h"
#include "core/messages.h"
#include "game/clear_game.h"
#include "game/make_move.h"
#include "rules/perft.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace rw::match {
namespace {

// Keeps the first message of the end-of-game check, which says how the game ended, and shows
// nothing.
class ResultBoxes : public MessageBoxes {
  public:
    void OKmsg(const char* line1, const char*, int16_t, int16_t, int16_t) override {
        if (first_.empty()) {
            first_ = line1;
        }
    }
    void err_msg(const char*, const char*, int16_t, int16_t, int16_t) override {}
    int16_t YesNomsg(const char*, const char*, int16_t, int16_t, int16_t) override {
        return kResultNo;
    }
    int16_t get_fileName(char*, int16_t, const char*) override { return kResultCancel; }
    void Clear() { first_.clear(); }
    const std::string& First() const { return first_; }

  private:
    std::string first_;
};

// The boxes are installed for each step of the rules that may show one, and put back after.
class InstalledBoxes {
  public:
    explicit InstalledBoxes(ResultBoxes* boxes) : previous_(&message_boxes()) {
        boxes->Clear();
        set_message_boxes(boxes);
    }
    ~InstalledBoxes() { set_message_boxes(previous_); }
    InstalledBoxes(const InstalledBoxes&) = delete;
    InstalledBoxes& operator=(const InstalledBoxes&) = delete;

  private:
    MessageBoxes* previous_;
};

ResultBoxes boxes;

std::string square_text(int16_t row, int16_t col) {
    return std::string(1, static_cast<char>('a' + col)) + std::to_string(row + 1);
}

}  // namespace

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

const char* Side_name(int16_t side) {
    return side == -1 ? "attackers" : "defenders";
}

void Referee::Start(int16_t n) {
    const InstalledBoxes installed(&boxes);
    size_ = n;
    result_ = Result::kNone;
    termination_.clear();
    kind_.clear();
    moves_.clear();
    New_computer_game(n, 1);
    Start_position();
    Clear_game();
    Start_position();
    Check_if_done();
}

int16_t Referee::Side() const {
    return game.side;
}

std::vector<Move> Referee::Legal_moves() const {
    const int count = Generate_all_moves();
    std::vector<Move> moves(game.move_list[0] + 1, game.move_list[0] + 1 + count);
    return moves;
}

bool Referee::Legal(const Move& m) const {
    const auto on_board = [this](int16_t v) { return v >= 0 && v < size_; };
    return on_board(m.from_row) && on_board(m.from_col) && on_board(m.to_row) &&
           on_board(m.to_col) && Check_move(m) == 1;
}

TaflMove Referee::Play(const Move& m) {
    const InstalledBoxes installed(&boxes);
    Make_move(m, 0, 0);
    TaflMove played;
    played.move = m;
    // The rules keep the move's captures with it in the game's history.
    std::memcpy(played.captures, game.history[game.moves_played - 1].captures,
                sizeof played.captures);
    if (boxes.First() == "White Wins!") {
        played.ending = TaflEnding::kKingEscaped;
    } else if (boxes.First() == "Black Wins!") {
        played.ending = TaflEnding::kKingCaptured;
    }
    moves_.push_back(played);
    see_if_ended(played);
    return played;
}

void Referee::see_if_ended(const TaflMove& last) {
    const std::string& message = boxes.First();
    if (message == "White Wins!") {
        result_ = Result::kDefendersWon;
        kind_ = "king escaped";
        termination_ = "the king escaped to " + square_text(last.move.to_row, last.move.to_col);
    } else if (message == "Black Wins!") {
        result_ = Result::kAttackersWon;
        kind_ = "king captured";
        termination_ = "the king was captured on " + square_text(game.king_row, game.king_col);
    } else if (message == "The game is a draw!") {
        result_ = Result::kDraw;
        kind_ = "repetition";
        termination_ = "a draw: the same position for the third time";
    } else if (message == "The game is a draw! (Maximum") {
        result_ = Result::kDraw;
        kind_ = "move limit";
        termination_ = "a draw: " + std::to_string(kHistorySize) + " half-moves were played";
    } else if (game.game_over == 0 && Legal_moves().empty()) {
        game.game_over = 1;
        result_ = Result::kDraw;
        kind_ = "no legal move";
        termination_ = std::string("a draw: the ") + Side_name(game.side) + " have no legal move";
    }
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
