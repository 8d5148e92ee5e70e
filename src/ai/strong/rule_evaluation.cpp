// The strong search's evaluation on any rule set: material, the king's ways to his escape
// squares (the corners' approaches and guards under corner escape, the edge under edge escape),
// the threats on a weak king and on hanging pieces, edge forts and shieldwalls; and the weights
// by rule set.
#include <algorithm>
#include <cstdlib>

#include "ai/strong/rule_search.h"

namespace rw::strong {

const char* const kRuleTermNames[kRuleTerms] = {"defender",      "attacker",         "king_reach",
                                                "escape_route",  "escape_open",      "escape_two",
                                                "fork",          "hanging_to_move",  "hanging",
                                                "king_attacker", "king_defender",    "king_threat",
                                                "tempo",         "corner_distance",  "corner_guard",
                                                "approach_open", "king_corner_line", "edge_guard",
                                                "fort_defender", "wall_fronted",     "king_flanks"};

RuleWeights Hand_rule_weights(const RuleSet& rules) {
    // Set by hand and checked in self-play (docs/strong-engine.md).
    RuleWeights weights;
    int* w = weights.value;
    w[kTermDefender] = 120;
    w[kTermAttacker] = 100;
    w[kTermKingReach] = 4;
    w[kTermEscapeRoute] = 40;
    w[kTermEscapeOpen] = 150;
    w[kTermEscapeTwo] = 1500;
    w[kTermFork] = 150;
    w[kTermHangingToMove] = 60;
    w[kTermHanging] = 15;
    w[kTermKingAttacker] = -15;
    w[kTermKingDefender] = 5;
    w[kTermKingThreat] = -200;
    w[kTermTempo] = 15;
    if (rules.escape == Escape::kCorner) {
        w[kTermCornerDistance] = -8;
        w[kTermCornerGuard] = -35;
        w[kTermApproachOpen] = 12;
        w[kTermEscapeRoute] = 60;
    } else {
        w[kTermEdgeGuard] = -10;
        w[kTermEscapeRoute] = 45;
    }
    if (rules.king_strength != KingStrength::kStrong) {
        w[kTermKingAttacker] = -35;
        w[kTermKingThreat] = -300;
    }
    if (rules.size <= 7) {
        // Few pieces: each one counts more against the king's ways.
        w[kTermAttacker] = 130;
        w[kTermDefender] = 150;
    }
    w[kTermFortDefender] = rules.edge_fort ? 25 : 0;
    w[kTermWallFronted] = rules.shieldwall != Shieldwall::kNone ? 10 : 0;
    return weights;
}

namespace {

// The weights fitted by strong-tune --rules for a rule set of the table (docs/strong-engine.md
// says from which games), in the order of the terms.
struct FittedWeights {
    RuleSetId id;
    RuleWeights weights;
};
const FittedWeights kFitted[] = {
    // Brandubh: strong-tune --rules Brandubh --games 400 --depth 4 --seed 1 (10893 positions;
    // the attackers won 64 of the games, the defenders 311).
    {RuleSetId::kBrandubh, {{258,  204, 31,  -6, 152, 1500, 131, 96, 75, -35, -13,
                             -225, 67,  -33, 7,  -49, -17,  36,  0,  0,  35}}},
};

}  // namespace

RuleWeights Rule_weights(const RuleSet& rules) {
    for (const FittedWeights& fitted : kFitted) {
        if (rules == Rule_set_of(fitted.id)) {
            return fitted.weights;
        }
    }
    return Hand_rule_weights(rules);
}

namespace {

// The escape squares the king would reach in one move from `from`, his own square (`king`)
// counting as empty.
int escapes_from(const RuleBoard& b, int from, int king) {
    int count = 0;
    for (const int step : kSteps4) {
        for (int to = from + step; b.Cell(to) == kEmpty || to == king; to += step) {
            if (b.Escape_square(to) && b.May_end(2, to) && to != king) {
                ++count;
            }
            if (to != king && !b.May_pass(2, to)) {
                break;
            }
        }
    }
    return count;
}

bool on_edge(const RuleBoard& b, int sq) {
    const int r = row_of(sq);
    const int c = col_of(sq);
    return r == 0 || c == 0 || r == b.Size() - 1 || c == b.Size() - 1;
}

// Whether an edge square is beside a corner square.
bool beside_corner(const RuleBoard& b, int sq) {
    for (const int step : kSteps4) {
        if (b.Corner(sq + step)) {
            return true;
        }
    }
    return false;
}

// Whether the piece on sq (not the king) could be taken by the opponent's next move along one
// of its lines.
bool hanging(const RuleBoard& b, int sq) {
    const int cell = b.Cell(sq);
    const int enemy = -side_of(cell);
    const int p = piece_index(cell);
    for (const int step : {1, kPad}) {
        for (const int sign : {1, -1}) {
            const int closed = sq + sign * step;
            const int open = sq - sign * step;
            const int c = b.Cell(closed);
            const bool closing = (c != kEmpty && c != kOff && side_of(c) == enemy && b.Armed(c)) ||
                                 (c != kOff && b.Hostile(closed, p));
            if (closing && b.Cell(open) == kEmpty && b.Reaches(open, enemy)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void Rule_features(const RuleBoard& b, int escapes, int* f) {
    std::fill(f, f + kRuleTerms, 0);
    const int n = b.Size();
    const int king = b.King();
    const int side = b.Side();
    f[kTermDefender] = b.Pieces(kWhite);
    f[kTermAttacker] = -b.Pieces(kBlack);
    f[kTermTempo] = side == kWhite ? 1 : -1;

    // The king's squares in one move and the escapes from each.
    // Under corner escape only a square on the edge has a corner on its lines.
    const bool corners = b.Rules().escape == Escape::kCorner;
    int reach = 0;
    int routes = 0;
    int forks = 0;
    int approaches = 0;
    for (const int step : kSteps4) {
        for (int to = king + step; b.Cell(to) == kEmpty; to += step) {
            if (b.May_end(2, to)) {
                ++reach;
                const bool edge = on_edge(b, to);
                const int from_there = corners && !edge ? 0 : escapes_from(b, to, king);
                routes += from_there > 0 ? 1 : 0;
                forks += from_there >= 2 ? 1 : 0;
                approaches += corners && edge && beside_corner(b, to) ? 1 : 0;
            }
            if (!b.May_pass(2, to)) {
                break;
            }
        }
    }
    f[kTermKingReach] = reach;
    f[kTermEscapeRoute] = std::min(routes, 4);
    f[kTermFork] = std::min(forks, 2) * (side == kWhite ? 2 : 1);
    f[kTermKingCornerLine] = approaches;
    const int now = escapes >= 0 ? escapes : b.King_escapes();
    if (side == kBlack && now > 0) {
        f[now >= 2 ? kTermEscapeTwo : kTermEscapeOpen] = 1;
    }

    // The king's neighbours, and a weak king the attackers can take next move or could take
    // on a line closed on one side.
    int attackers = 0;
    int defenders = 0;
    for (const int step : kSteps4) {
        attackers += b.Cell(king + step) == kBlack;
        defenders += b.Cell(king + step) == kWhite;
    }
    f[kTermKingAttacker] = attackers;
    f[kTermKingDefender] = defenders;
    if (side == kWhite && b.King_capturable()) {
        f[kTermKingThreat] = 1;
    }
    if (b.King_weak_at(king)) {
        for (const int step : {1, kPad}) {
            for (const int sign : {1, -1}) {
                const int closed = king + sign * step;
                const int open = king - sign * step;
                const int c = b.Cell(closed);
                if (b.Cell(open) == kEmpty && c != kOff &&
                    ((c == kBlack) || (c == kEmpty && b.Hostile(closed, 2)))) {
                    ++f[kTermKingFlanks];
                }
            }
        }
    }

    // The corners: the king's distance, the attackers' guards, the open approaches.
    const int kr = row_of(king);
    const int kc = col_of(king);
    if (corners && !b.Rules().corners.squares.empty()) {
        int nearest = 4 * n;
        for (const Square& corner : b.Rules().corners.squares) {
            nearest = std::min(nearest, std::abs(corner.row - kr) + std::abs(corner.col - kc));
            const int dr = corner.row < n / 2 ? 1 : -1;
            const int dc = corner.col < n / 2 ? 1 : -1;
            const auto at = [&](int r, int c) {
                const int rr = corner.row + r * dr;
                const int cc = corner.col + c * dc;
                return rr >= 0 && rr < n && cc >= 0 && cc < n ? b.Cell(pad_of(rr, cc)) : kOff;
            };
            f[kTermCornerGuard] +=
                (at(1, 1) == kBlack) + (at(0, 2) == kBlack) + (at(2, 0) == kBlack);
            f[kTermApproachOpen] += (at(0, 1) == kEmpty) + (at(1, 0) == kEmpty);
        }
        f[kTermCornerDistance] = nearest;
    }

    // The edge, forts and shieldwalls, and the hanging pieces, in one pass over the board.
    const bool king_on_edge = kr == 0 || kc == 0 || kr == n - 1 || kc == n - 1;
    if (king_on_edge && b.Rules().edge_fort) {
        f[kTermFortDefender] = defenders;
    }
    const bool walls = b.Rules().shieldwall != Shieldwall::kNone;
    int hanging_white = 0;
    int hanging_black = 0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int sq = pad_of(r, c);
            const int cell = b.Cell(sq);
            if (cell == kEmpty || cell == kKing) {
                continue;
            }
            const bool edge = r == 0 || c == 0 || r == n - 1 || c == n - 1;
            if (edge && cell == kBlack) {
                ++f[kTermEdgeGuard];
            }
            if (edge && walls) {
                const int in = r == 0 ? kPad : r == n - 1 ? -kPad : c == 0 ? 1 : -1;
                const int front = b.Cell(sq + in);
                if (front != kEmpty && front != kOff && side_of(front) != cell) {
                    f[kTermWallFronted] += cell == kBlack ? 1 : -1;
                }
            }
            if (hanging(b, sq)) {
                (cell == kBlack ? hanging_black : hanging_white) += 1;
            }
        }
    }
    // The side to move takes one of its hanging enemies; its own count as threats.
    if (side == kWhite) {
        f[kTermHangingToMove] = std::min(hanging_black, 1);
        f[kTermHanging] = -hanging_white;
    } else {
        f[kTermHangingToMove] = -std::min(hanging_white, 1);
        f[kTermHanging] = hanging_black;
    }
}

int Rule_evaluate(const RuleBoard& b, const RuleWeights& w, int escapes) {
    int f[kRuleTerms];
    Rule_features(b, escapes, f);
    int score = 0;
    for (int i = 0; i < kRuleTerms; ++i) {
        score += w.value[i] * f[i];
    }
    return score;
}

void Rule_features(RuleGame& position, int features[kRuleTerms]) {
    RuleBoard board;
    board.Load(position);
    Rule_features(board, -1, features);
}

}  // namespace rw::strong
