// What Mani's going over a game draws: the box with its bar of progress, and in the looking-back
// view the INFORMATION pane with his score of the shown position, his better move where the
// half-move lost much, and the graph of his score over the game with the shown half-move marked.
#pragma once

#include <cstdint>
#include <memory>

#include "game/game_notes.h"
#include "toolkit/cap_windows.h"

namespace rw {

// The box in the middle of the screen while Mani goes over the game; the screen under it comes
// back when it goes.
class NotesProgress {
  public:
    NotesProgress();
    ~NotesProgress();
    NotesProgress(const NotesProgress&) = delete;
    NotesProgress& operator=(const NotesProgress&) = delete;
    // Shows how far he has come: done positions of total.
    void Show(int done, int total);

  private:
    std::unique_ptr<CapTWindw> box_;
    char line_[40] = "";
};

// The INFORMATION pane of the looking-back view with the notes: "Looking back: S of N", the
// graph, his score after the shown half-move, and the better move of a flagged one.
void Show_review_notes(CapLTWindw& pane, const GameNotes& notes, int shown);

}  // namespace rw
