// The fatal-error report: the error box or the plain error screen.
#include "screens/fatal_report.h"

#include "core/fatal.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/message_boxes.h"

namespace rw {
namespace {

constexpr int kScreenFill = 1;
constexpr int kScreenText = 2;

// The widest line an error box can show and still save the screen under it.
constexpr size_t kBoxLineLimit = (kScreenWidth - 40) / 8;

// Waits for one key press (a character pushed back for a control does not count).
void wait_for_key() {
    while (ReadKey() == 0) {
    }
}

}  // namespace

// Straight onto the cleared screen: nothing here needs a window or memory of its own.
void Draw_fatal_screen(const std::string& line1, const std::string& line2) {
    mouse.Hide();
    setfillstyle(SOLID_FILL, kScreenFill);
    bar(0, 0, getmaxx(), getmaxy());
    mouse.Show();
    mouse.Hide();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(kScreenText);
    outtextxy(1, 41, line1.c_str());
    outtextxy(1, 55, line2.c_str());
    outtextxy(1, 69, "Press any key to close:");
    mouse.Show();
}

void Show_fatal_report(const char* text, const std::string& saved_name, int16_t box_x,
                       int16_t box_y, int16_t use_box) {
    std::string line1 = "Runeward is closing - ";
    const std::string line2 =
        saved_name.empty() ? "" : "Current game saved in file named: " + saved_name;
    const std::string message = text != nullptr ? text : "";
    // The error box; a text too wide for any box goes onto the screen instead.
    if (use_box == 1 && line1.size() + message.size() <= kBoxLineLimit &&
        line2.size() <= kBoxLineLimit) {
        line1 += message;
        err_msg(line1.c_str(), line2.c_str(), 7, box_x, box_y);
    } else {
        Draw_fatal_screen("ERROR: " + line1 + message, line2);
        wait_for_key();
    }
}

}  // namespace rw
