// Positions of games of other rule sets where one half-move ends the game or takes a shieldwall,
// for the tests that play them through the game's move step and through its input. Rows top
// first, as Set_up_position takes them: 'B' an attacker, 'W' a defender, 'K' the king.
#pragma once

#include <vector>

namespace rw::test {

using Rows = std::vector<const char*>;

// Copenhagen, white to move: c1-a1 takes the king to the corner a1.
inline const Rows kKingBesideCorner = {"...........", "...........", "......B....", "...........",
                                       "...........", "...........", "...........", "...........",
                                       "...........", "...........", "..K........"};
// Copenhagen, white to move: c2-c1 closes an edge fort round the king on c1.
inline const Rows kFortToClose = {"...........", "...........", "......B....", "...........",
                                  "...........", "...........", "...........", "...........",
                                  "..WW.......", ".WK.W......", ".W..W......"};
// 11 x 11, black to move: f1-f4 closes the ring round the king on the throne.
inline const Rows kRingToClose = {"...........", "...........", "...........", "....BBB....",
                                  "...B...B...", "...B.K.B...", "...B...B...", "....B.B....",
                                  "...........", "...........", ".....B....."};
// Copenhagen, black to move: g3-g1 takes the shieldwall c1 to f1 (four defenders).
inline const Rows kWallOfFour = {"...........", "...........", "...........", "...........",
                                 "...........", ".....K.....", "...........", "...........",
                                 "......B....", "..BBBB.....", ".BWWWW....."};

}  // namespace rw::test
