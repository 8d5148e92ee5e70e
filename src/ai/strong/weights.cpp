// The evaluation's weights: the fitted defaults and the attackers' own on the larger boards.
#include "ai/strong/strong_search.h"

namespace rw::strong {

const Weights& Default_weights(int /*size*/) {
    // Fitted by runeward-tool strong-tune --games 300 --size 7 --depth 3 --seed 1 --steps 4000
    // (docs/strong-engine.md): 93.8 % against personality 16 on 7 x 7 where the hand-set ones
    // scored 70 %. Every size plays with them for now. The blockade's terms are measured (on 9 x 9
    // and larger) and fitted by strong-tune, but no weight for them won a match yet, so they are
    // 0 here.
    static const Weights weights = {
        53,    // white_piece
        169,   // black_piece
        46,    // open_line
        1500,  // two_open_lines
        50,    // escape_route
        -5,    // king_reach
        -33,   // cordon
        -15,   // edge_guard
        7,     // hanging
        8,     // king_attacker
        -29,   // king_defender
        9,     // king_centre
        40,    // tempo
        200,   // fork
        127,   // king_threat
        -21,   // black_lines
        49,    // white_lines
        58,    // white_edge
        10,    // lone_king_reach (set by hand)
        25,    // lone_king_attacker (set by hand)
        0,     // region_edge
        0,     // ring_closed
        0,     // region_square
        0,     // plan_ring
        0,     // plan_open_edge
        0,     // plan_outside
    };
    return weights;
}

const Weights& Attackers_weights(int size) {
    // Fitted by runeward-tool strong-tune --games 300 --size 9 --depth 3 --attacker-depth 4
    // --ring-plies 20 --play-own --seed 2 --steps 4000 ("fit 2" in docs/strong-engine.md), the
    // lone king's two weights as in Default_weights().
    static const Weights weights = {
        104,   // white_piece
        171,   // black_piece
        39,    // open_line
        1500,  // two_open_lines
        -37,   // escape_route
        65,    // king_reach
        -29,   // cordon
        -29,   // edge_guard
        33,    // hanging
        48,    // king_attacker
        -34,   // king_defender
        32,    // king_centre
        29,    // tempo
        202,   // fork
        75,    // king_threat
        -6,    // black_lines
        -23,   // white_lines
        4,     // white_edge
        10,    // lone_king_reach (set by hand)
        25,    // lone_king_attacker (set by hand)
        25,    // region_edge
        10,    // ring_closed
        -9,    // region_square
        -25,   // plan_ring
        -25,   // plan_open_edge
        86,    // plan_outside
    };
    // On 11 x 11 they won 22 of 50 games as the attackers where the default weights won 1, on
    // 13 x 13 8 of 16 where the default weights won none (12 repetitions); on 9 x 9 they won no
    // more.
    return size == 11 || size == 13 ? weights : Default_weights(size);
}

}  // namespace rw::strong
