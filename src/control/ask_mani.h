// "Ask Mani" after a finished game (not in the classic mode): A on the game screen has Mani go
// over the game behind a box with a bar of progress (Esc stops him and nothing is lost), and
// the looking-back view then shows his notes.
#pragma once

namespace rw {

// Mani goes over the finished game and the looking-back view shows his notes; nothing when the
// game is not over or the mode does not offer it.
void Ask_mani();

}  // namespace rw
