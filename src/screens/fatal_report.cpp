// The fatal-error report: the error box or the plain error screen.
#include "screens/fatal_report.h"

#include <algorithm>

#include "core/fatal.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/message_boxes.h"

namespace rw {
namespace {

constexpr int kScreenFill = 1;
constexpr int kScreenText = 2;

// The plain screen's rows: from x 1, as many whole characters as the screen shows.
constexpr size_t kScreenColumns = (kScreenWidth - 1) / 8;
constexpr int kFirstRow = 41;
constexpr int kRowStep = 14;
constexpr int kRowHeight = 8;

// The widest line an error box can show and still save the screen under it.
constexpr size_t kBoxLineLimit = (kScreenWidth - 40) / 8;

// Waits for one key press (a character pushed back for a control does not count).
void wait_for_key() {
    while (ReadKey() == 0) {
    }
}

}  // namespace

std::vector<std::string> Fatal_screen_rows(const std::string& line1, const std::string& line2) {
    std::vector<std::string> rows;
    for (const std::string* line : {&line1, &line2}) {
        const std::string& text = *line;
        size_t start = 0;
        do {
            size_t end = text.size();
            size_t next = end;
            if (end - start > kScreenColumns) {
                // The last space that ends a row short enough; none: the word is broken.
                end = start + kScreenColumns;
                next = end;
                for (size_t k = end; k > start; --k) {
                    if (text[k] == ' ') {
                        end = k;
                        next = k;
                        break;
                    }
                }
                while (end > start && text[end - 1] == ' ') {
                    --end;
                }
                while (next < text.size() && text[next] == ' ') {
                    ++next;
                }
            }
            rows.push_back(text.substr(start, end - start));
            start = next;
        } while (start < text.size());
    }
    rows.emplace_back("Press any key to close:");
    return rows;
}

// Straight onto the cleared screen: nothing here needs a window or memory of its own.
void Draw_fatal_screen(const std::string& line1, const std::string& line2) {
    const std::vector<std::string> rows = Fatal_screen_rows(line1, line2);
    // 14 pixels apart from row 41; closer, and from the top, where the rows would not fit.
    const int count = static_cast<int>(rows.size());
    int top = kFirstRow;
    int step = kRowStep;
    if (top + step * (count - 1) + kRowHeight > kScreenHeight) {
        top = 1;
        step =
            std::max(kRowHeight + 1, (kScreenHeight - kRowHeight - top) / std::max(count - 1, 1));
    }
    mouse.Hide();
    setfillstyle(SOLID_FILL, kScreenFill);
    bar(0, 0, getmaxx(), getmaxy());
    mouse.Show();
    mouse.Hide();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(kScreenText);
    for (int i = 0; i < count; ++i) {
        outtextxy(1, top + step * i, rows[static_cast<size_t>(i)].c_str());
    }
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
