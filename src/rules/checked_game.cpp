// A game under any rule set with every half-move checked: our own rules on `game`, any other
// by its referee.
#include "rules/checked_game.h"

#include <algorithm>

#include "rules/rules.h"

namespace rw {

// Plays a game under any rule set, choosing the path once at Start: our own rules go through
// replay_ on the shared game, and any other rule set goes through the RuleGame held in other_.
// Every query then asks whichever is present. Play checks the move first, then builds the record's
// move: the king mark, the captures and the ending found after the move. The free functions read a
// rule set from a name or a rules string, name it back for a record's variant tag, and test
// whether a position is reachable.
bool Is_our_rule_set(const RuleSet& rules) {
    return rules.own != RuleSet::Own{};
}

bool Rule_set_from(const std::string& name_or_string, int16_t n, RuleSet* out,
                   std::string* reason) {
    // A colon marks a rules string, which Read_rule_set parses; anything else is looked up as a
    // name.
    if (name_or_string.find(':') != std::string::npos) {
        return Read_rule_set(name_or_string, out, reason);
    }
    RuleSetId id{};
    if (!Find_rule_set(name_or_string, &id)) {
        // Lists every known name, joined by ", ", so the reason shows what would have been
        // accepted.
        std::string names;
        for (const RuleSetId known : kRuleSetIds) {
            names += std::string(names.empty() ? "" : ", ") + Rule_set_name(known);
        }
        *reason = "no rule set is named \"" + name_or_string + "\" (" + names +
                  ", or a rules string such as \"dim:7 ... start:...\")";
        return false;
    }
    *out = Rule_set_of(id, n);
    return true;
}

bool Named_rule_set(const RuleSet& rules, RuleSetId* id) {
    if (Is_our_rule_set(rules)) {
        *id = RuleSetId::kRuneward;
        return true;
    }
    for (const RuleSetId known_id : kRuleSetIds) {
        RuleSet known = Rule_set_of(known_id, rules.size);
        // The given text and name are copied over, so two rule sets with the same entries compare
        // equal however they were written.
        known.given = rules.given;
        known.name = rules.name;
        if (known == rules) {
            *id = known_id;
            return true;
        }
    }
    return false;
}

std::string Rule_set_variant(const RuleSet& rules) {
    // The board size as a suffix, for example " 9x9" for size 9.
    const std::string board = " " + std::to_string(rules.size) + "x" + std::to_string(rules.size);
    if (RuleSetId id{}; Named_rule_set(rules, &id)) {
        return Rule_set_name(id) + board;
    }
    if (rules.name.empty()) {
        return "";
    }
    // Underscores become spaces, so "my_rules" on a 7 board gives "my rules 7x7".
    std::string name = rules.name;
    std::replace(name.begin(), name.end(), '_', ' ');
    return name + board;
}

bool Reachable_in(const RuleSet& rules, const int16_t board[kMaxBoard][kMaxBoard],
                  std::string* reason) {
    return Is_our_rule_set(rules)
               ? Reachable_position(board, rules.size, reason)
               : Reachable_from(rules.layout, board, rules.size, no_capture, reason);
}

void CheckedGame::Start(const RuleSet& rules) {
    Start(rules, rules.layout, rules.Side_to_move_first());
}

void CheckedGame::Start(const RuleSet& rules, const int16_t board[kMaxBoard][kMaxBoard],
                        int16_t side) {
    rules_ = rules;
    played_ = 0;
    // Resetting other_ sends every later query to game through replay_.
    if (Is_our_rule_set(rules)) {
        other_.reset();
        replay_.Start(board, rules.size, side);
    } else {
        other_.emplace(rules, board, side);
    }
}

int16_t CheckedGame::Side() const {
    return other_ ? other_->Side() : game.side;
}

int16_t CheckedGame::Cell(int row, int col) const {
    return other_ ? other_->Cell(row, col) : game.board[row][col];
}

Square CheckedGame::King() const {
    return other_ ? other_->King() : Square{game.king_row, game.king_col};
}

std::vector<Move> CheckedGame::Legal_moves() const {
    if (other_) {
        return other_->Legal_moves();
    }
    return Status().Over() ? std::vector<Move>{} : rw::Legal_moves();
}

bool CheckedGame::Is_legal(const Move& m) const {
    // Coordinates are checked against the rule set's size before either path, so neither the board
    // nor the referee sees an off-board square.
    const auto on_board = [this](int16_t v) { return v >= 0 && v < rules_.size; };
    if (!on_board(m.from_row) || !on_board(m.from_col) || !on_board(m.to_row) ||
        !on_board(m.to_col)) {
        return false;
    }
    if (other_) {
        return other_->Is_legal(m);
    }
    return !Game_status(StatusCheck::kWithoutMoves).Over() && Check_move(m) == 1;
}

GameStatus CheckedGame::Status() const {
    return other_ ? other_->Status() : Game_status(StatusCheck::kFull);
}

std::optional<TaflMove> CheckedGame::Play(const Move& m) {
    if (!Is_legal(m)) {
        return std::nullopt;
    }
    TaflMove played;
    played.move = m;
    // Only a king move is marked; any other piece is recorded as kEmpty.
    played.piece = Cell(m.from_row, m.from_col) == kKing ? kKing : kEmpty;
    if (other_) {
        const std::optional<RulePlay> play = other_->Play(m);
        played.captures = play->captures;
    } else {
        if (!replay_.Play(m)) {
            return std::nullopt;
        }
        // This is the move just played; capture slots with a negative row are unused and skipped.
        for (const Square& s : game.history[game.moves_played - 1].captures) {
            if (s.row >= 0) {
                played.captures.push_back(s);
            }
        }
        // Between the game's half-moves no captures are pending at ply 0.
        for (Square& s : game.capture_list[0]) {
            s = no_capture;
        }
    }
    ++played_;
    // The ending is judged on the position after the move.
    played.ending = Tafl_ending(Status());
    return played;
}

std::string CheckedGame::Position() const {
    if (!other_) {
        return Tafl_position(game.board, rules_.size);
    }
    // The referee's cells are copied into a zeroed board, so Tafl_position reads the same layout
    // as game.board.
    int16_t board[kMaxBoard][kMaxBoard] = {};
    for (int row = 0; row < rules_.size; ++row) {
        for (int col = 0; col < rules_.size; ++col) {
            board[row][col] = other_->Cell(row, col);
        }
    }
    return Tafl_position(board, rules_.size);
}

}  // namespace rw
