// The progress box of Mani's going over a game, and his notes in the INFORMATION pane.
#include "screens/notes_view.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/control_state.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace rw {

namespace {

// The bar of progress in the box: a sunken field under the two lines.
constexpr int kBarTop = 92;
constexpr int kBarHeight = 12;
constexpr int kBarMargin = 30;

// The graph: two lines of the pane high, as wide as its text. Scores beyond kGraphCap
// (hundredths of a piece) reach its edge.
constexpr int kGraphCap = 500;
constexpr int kGraphHeight = 21;
// The pane's lines are this far apart.
constexpr int kPaneLineHeight = 11;

// The game's colours on the pane's face: white's side (white), black's (black), the middle line
// and the frame (grey), a flagged half-move (light red), the shown one (yellow).
constexpr int kWhiteColour = 15;
constexpr int kBlackColour = 0;
constexpr int kMiddleColour = 7;
constexpr int kFlagColour = 12;
constexpr int kShownColour = 14;

void draw_graph(int left, int top, int width, const GameNotes& notes, int shown) {
    const int count = static_cast<int>(notes.moves.size());
    const int middle = top + kGraphHeight / 2;
    setcolor(kMiddleColour);
    line(left - 1, top - 1, left + width, top - 1);
    line(left - 1, top + kGraphHeight, left + width, top + kGraphHeight);
    line(left - 1, top - 1, left - 1, top + kGraphHeight);
    line(left + width, top - 1, left + width, top + kGraphHeight);
    auto score_at = [&notes](int k) {
        return k == 0 ? notes.start_score : notes.moves[static_cast<size_t>(k - 1)].score;
    };
    auto x_of = [left, width, count](int k) {
        return left + (count == 0 ? 0 : k * (width - 1) / count);
    };
    // Columns from the middle line: up for white, down for black, each position's score held
    // until the next position's column.
    for (int x = left; x < left + width; ++x) {
        const int k = count == 0 ? 0 : ((x - left) * count + (width - 1) / 2) / (width - 1);
        const int score = std::clamp(score_at(std::min(k, count)), -kGraphCap, kGraphCap);
        const int reach = score * (kGraphHeight / 2) / kGraphCap;
        if (reach != 0) {
            setcolor(reach > 0 ? kWhiteColour : kBlackColour);
            line(x, middle, x, middle - reach);
        }
    }
    setcolor(kMiddleColour);
    line(left, middle, left + width - 1, middle);
    // A flagged half-move: a mark at the top and the bottom edge.
    setcolor(kFlagColour);
    for (int k = 1; k <= count; ++k) {
        if (notes.moves[static_cast<size_t>(k - 1)].flagged) {
            line(x_of(k), top, x_of(k), top + 2);
            line(x_of(k), top + kGraphHeight - 3, x_of(k), top + kGraphHeight - 1);
        }
    }
    // The shown position: a line across the whole height.
    setcolor(kShownColour);
    const int x = x_of(std::clamp(shown, 0, count));
    line(x, top, x, top + kGraphHeight - 1);
}

std::string tenths_of(int hundredths) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", (hundredths + 5) / 100, (hundredths + 5) / 10 % 10);
    return text;
}

}  // namespace

NotesProgress::NotesProgress() {
    box_ = make_part<CapTWindw>("Not enough memory for the notes' box.", "MANI GOES OVER THE GAME",
                                line_, "Esc stops him.");
    box_->saveUnder = 1;
    box_->DrawWindow();
}

NotesProgress::~NotesProgress() = default;

void NotesProgress::Show(int done, int total) {
    CapTWindw& box = *box_;
    std::snprintf(line_, sizeof line_, "Position %d of %d", done, std::max(total, 1));
    mouse.Hide();
    // The first line again, over its old text.
    setfillstyle(SOLID_FILL, box.panelColour);
    bar(box.x + 12, box.y + 54, box.x + box.width - 12, box.y + 65);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(box.textColour);
    outtextxy(box.x + box.width / 2 - 4 * static_cast<int>(std::string(line_).size()), box.y + 56,
              line_);
    // The bar: a sunken field, filled from the left as far as he has come.
    const int left = box.x + kBarMargin;
    const int right = box.x + box.width - kBarMargin;
    const int top = box.y + kBarTop;
    setcolor(box.darkColour);
    line(left - 1, top - 1, right + 1, top - 1);
    line(left - 1, top - 1, left - 1, top + kBarHeight);
    setcolor(box.lightColour);
    line(left - 1, top + kBarHeight, right + 1, top + kBarHeight);
    line(right + 1, top - 1, right + 1, top + kBarHeight);
    setfillstyle(SOLID_FILL, box.fieldColour);
    bar(left, top, right, top + kBarHeight - 1);
    const int filled = (right - left + 1) * std::clamp(done, 0, total) / std::max(total, 1);
    if (filled > 0) {
        setfillstyle(SOLID_FILL, box.captionColour);
        bar(left, top, left + filled - 1, top + kBarHeight - 1);
    }
    mouse.Show();
}

void Show_review_notes(CapLTWindw& pane, const GameNotes& notes, int shown) {
    const int count = static_cast<int>(notes.moves.size());
    shown = std::clamp(shown, 0, count);
    char heading[48];
    std::snprintf(heading, sizeof heading, "Looking back: %d of %d", shown, count);
    std::string score;
    std::string lost;
    std::string kept;
    if (shown == 0) {
        score = "Mani: " + Note_score_text(notes.start_score);
        lost = "Left, Right: a move";
        kept = "Esc: back to the game";
    } else {
        const MoveNote& note = notes.moves[static_cast<size_t>(shown - 1)];
        score = "Mani: " + Note_score_text(note.score);
        if (note.flagged) {
            char better[kMoveTextSize];
            lost = "Lost " + tenths_of(note.loss) + "! Better " + Format_move(note.better, better);
            kept = "keeping " + Note_score_text(note.kept);
        } else {
            lost = "Left, Right: a move";
            kept = "Esc: back to the game";
        }
    }
    // The graph takes the second and third lines.
    const char* lines[kInfoLines] = {heading, " ", " ", score.c_str(), lost.c_str(), kept.c_str()};
    pane.WriteLines(lines);
    mouse.Hide();
    draw_graph(pane.x + 14, pane.y + pane.topMargin + kPaneLineHeight, pane.width - 28, notes,
               shown);
    mouse.Show();
    if (shown > 0 && notes.moves[static_cast<size_t>(shown - 1)].flagged) {
        // The loss in the colour of the graph's marks.
        setcolor(kFlagColour);
        outtextxy(pane.x + 14, pane.y + pane.topMargin + 4 * kPaneLineHeight, lost.c_str());
    }
}

}  // namespace rw
