// The command codes the options menu, the game menu and the board answer, one number space: the
// game loop acts on them whichever screen gave them. (The tutorial menu's items answer 18 ... 23,
// which only the tutorial screen reads.)
#pragma once

#include <cstdint>

namespace rw {

inline constexpr int16_t kCmdNewGame = 1;
inline constexpr int16_t kCmdTutorial = 2;
inline constexpr int16_t kCmdHelp = 3;
inline constexpr int16_t kCmdLoadGame = 4;
inline constexpr int16_t kCmdQuit = 5;
inline constexpr int16_t kCmdHint = 6;
inline constexpr int16_t kCmdSaveGame = 7;
inline constexpr int16_t kCmdPrintGame = 8;
inline constexpr int16_t kCmdTakeBack = 9;
inline constexpr int16_t kCmdTypeMove = 10;
inline constexpr int16_t kCmdBoardTarget = 11;  // board press with a piece selected
inline constexpr int16_t kCmdBoardPress = 12;   // board press, nothing selected
inline constexpr int16_t kCmdChangeSettings = 13;
inline constexpr int16_t kCmdForceMove = 14;
inline constexpr int16_t kCmdBackToOptions = 15;
inline constexpr int16_t kCmdResumeGame = 16;
inline constexpr int16_t kCmdSwapSides = 17;
inline constexpr int16_t kCmdAbout = 24;
// Looking back over the game (not in the classic mode): the MOVES pane a page back or on
// (PgUp, PgDn, a click on its edge) or the lines the wheel turned (board_view.wheel_lines);
// the board a half-move back or
// on (Left, Right), to the start or the end (Home, End); play from the shown position (Enter);
// back to the game as it is (Esc).
inline constexpr int16_t kCmdMovesPageBack = 25;
inline constexpr int16_t kCmdMovesPageOn = 26;
inline constexpr int16_t kCmdMovesWheel = 27;
inline constexpr int16_t kCmdReviewBack = 29;
inline constexpr int16_t kCmdReviewOn = 30;
inline constexpr int16_t kCmdReviewFirst = 31;
inline constexpr int16_t kCmdReviewLast = 32;
inline constexpr int16_t kCmdPlayFromHere = 33;
inline constexpr int16_t kCmdEndReview = 34;
// Mani goes over a finished game (A, not in the classic mode).
inline constexpr int16_t kCmdAskMani = 35;

}  // namespace rw
