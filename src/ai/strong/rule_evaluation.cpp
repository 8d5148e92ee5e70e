// The strong search's evaluation on any rule set: material, the king's ways to his escape
// squares (the corners' approaches and guards under corner escape, the edge under edge escape),
// the threats on a weak king and on hanging pieces, edge forts and shieldwalls; and the weights
// by rule set.
#include <algorithm>
#include <cstdlib>

#include "ai/strong/rule_search.h"

namespace rw::strong {

RuleWeights Rule_weights(const RuleSet& rules) {
    // Set by hand and checked in self-play (docs/strong-engine.md); not fitted yet.
    RuleWeights w{};
    w.defender = 120;
    w.attacker = 100;
    w.king_reach = 4;
    w.escape_route = 40;
    w.escape_open = 150;
    w.escape_two = 1500;
    w.fork = 150;
    w.hanging_to_move = 60;
    w.hanging = 15;
    w.king_attacker = -15;
    w.king_defender = 5;
    w.king_threat = -200;
    w.tempo = 15;
    if (rules.escape == Escape::kCorner) {
        w.corner_distance = -8;
        w.corner_guard = -35;
        w.approach_open = 12;
        w.escape_route = 60;
    } else {
        w.edge_guard = -10;
        w.escape_route = 45;
    }
    if (rules.king_strength != KingStrength::kStrong) {
        w.king_attacker = -35;
        w.king_threat = -300;
    }
    if (rules.size <= 7) {
        // Few pieces: each one counts more against the king's ways.
        w.attacker = 130;
        w.defender = 150;
    }
    w.fort_defender = rules.edge_fort ? 25 : 0;
    w.wall_fronted = rules.shieldwall != Shieldwall::kNone ? 10 : 0;
    return w;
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

int Rule_evaluate(const RuleBoard& b, const RuleWeights& w, int escapes) {
    const int n = b.Size();
    const int king = b.King();
    const int side = b.Side();
    int score = w.defender * b.Pieces(kWhite) - w.attacker * b.Pieces(kBlack);
    score += side == kWhite ? w.tempo : -w.tempo;

    // The king's squares in one move and the escapes from each.
    // Under corner escape only a square on the edge has a corner on its lines.
    const bool corners = b.Rules().escape == Escape::kCorner;
    int reach = 0;
    int routes = 0;
    int forks = 0;
    for (const int step : kSteps4) {
        for (int to = king + step; b.Cell(to) == kEmpty; to += step) {
            if (b.May_end(2, to)) {
                ++reach;
                const int from_there = corners && !on_edge(b, to) ? 0 : escapes_from(b, to, king);
                routes += from_there > 0 ? 1 : 0;
                forks += from_there >= 2 ? 1 : 0;
            }
            if (!b.May_pass(2, to)) {
                break;
            }
        }
    }
    score += w.king_reach * reach + w.escape_route * std::min(routes, 4) +
             w.fork * std::min(forks, 2) * (side == kWhite ? 2 : 1);
    const int now = escapes >= 0 ? escapes : b.King_escapes();
    if (side == kBlack && now > 0) {
        score += now >= 2 ? w.escape_two : w.escape_open;
    }

    // The king's neighbours, and a weak king the attackers can take next move.
    int attackers = 0;
    int defenders = 0;
    for (const int step : kSteps4) {
        attackers += b.Cell(king + step) == kBlack;
        defenders += b.Cell(king + step) == kWhite;
    }
    score += w.king_attacker * attackers + w.king_defender * defenders;
    if (side == kWhite && b.King_capturable()) {
        score += w.king_threat;
    }

    // The corners: the king's distance, the attackers' guards, the open approaches.
    const int kr = row_of(king);
    const int kc = col_of(king);
    if (b.Rules().escape == Escape::kCorner && !b.Rules().corners.squares.empty()) {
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
            const int guards = (at(1, 1) == kBlack) + (at(0, 2) == kBlack) + (at(2, 0) == kBlack);
            score += w.corner_guard * guards;
            score += w.approach_open * ((at(0, 1) == kEmpty) + (at(1, 0) == kEmpty));
        }
        score += w.corner_distance * nearest;
    }

    // The edge, forts and shieldwalls, and the hanging pieces, in one pass over the board.
    const bool king_on_edge = kr == 0 || kc == 0 || kr == n - 1 || kc == n - 1;
    if (king_on_edge && w.fort_defender != 0) {
        score += w.fort_defender * defenders;
    }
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
                score += w.edge_guard;
            }
            if (edge && w.wall_fronted != 0) {
                const int in = r == 0 ? kPad : r == n - 1 ? -kPad : c == 0 ? 1 : -1;
                const int front = b.Cell(sq + in);
                if (front != kEmpty && front != kOff && side_of(front) != cell) {
                    score += cell == kBlack ? w.wall_fronted : -w.wall_fronted;
                }
            }
            if (hanging(b, sq)) {
                (cell == kBlack ? hanging_black : hanging_white) += 1;
            }
        }
    }
    // The side to move takes one of its hanging enemies; its own count as threats.
    if (side == kWhite) {
        score += w.hanging_to_move * std::min(hanging_black, 1) - w.hanging * hanging_white;
    } else {
        score -= w.hanging_to_move * std::min(hanging_white, 1) - w.hanging * hanging_black;
    }
    return score;
}

}  // namespace rw::strong
