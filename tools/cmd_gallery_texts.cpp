// runeward-tool gallery-texts --out DIR: every text page of rsys/ rendered where the game shows
// it (the tutorial pane, the help window, the personality window, the introduction, about and
// tale areas), one PNG per page, to read them as a player does.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/coded_file.h"
#include "gallery_output.h"
#include "platform/graphics.h"
#include "tool_command.h"
#include "toolkit/cap_windows.h"

namespace rw::tool {
namespace {

std::vector<std::string> page_lines(const std::string& path) {
    std::vector<std::string> lines;
    const std::string temp = Make_temp_name();
    std::FILE* in = Decode_file(path, temp);
    if (in == nullptr) {
        Delete_file(temp, 0);
        return lines;
    }
    char buffer[80];
    while (Read_line(in, buffer, sizeof buffer) > 0) {
        lines.emplace_back(buffer);
    }
    Close_temp_file(in, temp);
    return lines;
}

void clear_screen() {
    setfillstyle(SOLID_FILL, 7);
    bar(0, 0, getmaxx(), getmaxy());
}

void fill_pane(CapLTWindw& pane, const std::vector<std::string>& lines) {
    pane.DrawWindow();
    for (size_t i = 0; i < lines.size(); ++i) {
        pane.WriteLine(static_cast<int16_t>(i), lines[i].c_str());
    }
}

// Text written straight onto the screen from (x, y), over an area cleared to colour 7.
void screen_text(const std::vector<std::string>& lines, int x, int y, int x1, int y1, int x2,
                 int y2) {
    setfillstyle(SOLID_FILL, 7);
    bar(x1, y1, x2, y2);
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    for (size_t k = 0; k < lines.size(); ++k) {
        outtextxy(x, y + 11 * static_cast<int>(k), lines[k].c_str());
    }
}

int run_gallery_texts(const std::vector<std::string>& args) {
    std::string dir;
    if (const int status = start_gallery(args, "gallery-texts", &dir); status != 0) {
        return status;
    }
    bool ok = true;
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator("rsys")) {
        const std::string name = entry.path().filename().string();
        if (name.find('.') == std::string::npos) {
            pages.push_back(entry.path());
        }
    }
    std::sort(pages.begin(), pages.end());
    for (const auto& path : pages) {
        const std::string name = path.filename().string();
        const std::vector<std::string> lines = page_lines(path.string());
        clear_screen();
        if (name.rfind("skrtut", 0) == 0 || name.rfind("tutintr", 0) == 0) {
            CapLTWindw pane(410, 154, 220, 320, 1, 0, "", 0);
            pane.lineColour = 15;
            fill_pane(pane, lines);
        } else if (name.rfind("skrhlp", 0) == 0) {
            CapButLTWindw help(27, 108, 585, 325, 1, 0, "GAME HELP", 1, "^PREVIOUS", "^NEXT",
                               "^EXIT HELP");
            fill_pane(help, lines);
        } else if (name.rfind("skras", 0) == 0) {
            CapButLTWindw info(9, 105, 395, 270, 1, 0, "Asgard Player:", 1, "^PREVIOUS", "^NEXT",
                               "^EXIT INFO");
            fill_pane(info, lines);
        } else if (name.rfind("skrintr", 0) == 0) {
            screen_text(lines, 120, 175, 120, 175, getmaxx(), 420);
        } else if (name.rfind("skrabt", 0) == 0) {
            screen_text(lines, 120, 170, 80, 160, getmaxx(), getmaxy() - 50);
        } else if (name.rfind("finnsbu", 0) == 0) {
            screen_text(lines, 17, name == "finnsbu1" ? 70 : 80, 10, 10, 399, 469);
        } else {
            continue;
        }
        ok = ok && write_card(dir, (name + ".png").c_str());
    }
    return ok ? 0 : 1;
}

const RegisterCommand gallery_texts_command({"gallery-texts", "--out DIR", run_gallery_texts});

}  // namespace
}  // namespace rw::tool
