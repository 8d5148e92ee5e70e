// runeward-tool gallery-texts --out DIR: every text page of rsys/ shown the way the game shows
// it (the tutorial pane, the help window over its backdrop, the personality window, the
// introduction, about and tale screens), one PNG per page, to read them as a player does.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gallery_output.h"
#include "game/saved_game.h"
#include "game/tutorial_pages.h"
#include "screens/board_view.h"
#include "screens/menu_screens.h"
#include "screens/pictures.h"
#include "screens/start_up.h"
#include "tool_command.h"
#include "toolkit/cap_windows.h"
#include "tutorial/tutorial_moves.h"

namespace rw::tool {
namespace {

// Draws the page as its screen does; false for a file that is not a text page.
bool show_page(const std::string& name, const std::string& path) {
    const char* file = path.c_str();
    fill_box(0, 0, 639, 479, 7);
    if (name.rfind("skrhlp", 0) == 0) {
        draw_celtic_backdrop();
        draw_title(3);
        CapButLTWindw help(27, 108, 585, 325, 1, 0, "GAME HELP", 1, "^PREVIOUS", "^NEXT",
                           "^EXIT HELP");
        text_to_pane_short(file, &help, kCodedText);
    } else if (name.rfind("skras", 0) == 0) {
        CapButLTWindw info(9, 105, 395, 270, 1, 0, "Asgard Player:", 1, "^PREVIOUS", "^NEXT",
                           "^EXIT INFO");
        text_to_pane_short(file, &info, kCodedText);
    } else if (name.rfind("skrintr", 0) == 0) {
        show_pcx_screen("rsys/textscrn.pcx", 0);
        fill_box(120, 175, 639, 420, 7);
        text_to_screen(file, 120, 175, kCodedText);
    } else if (name.rfind("skrabt", 0) == 0) {
        show_pcx_screen("rsys/textscn.pcx", 0);
        draw_title(6);
        fill_box(80, 160, 639, 429, 7);
        text_to_screen(file, 120, 170, kCodedText);
    } else if (name.rfind("finnsbu", 0) == 0) {
        draw_tut_backdrop();
        draw_pcx("rsys/finnsbld.pcx", 13, 20);
        text_to_screen(file, 17, name == "finnsbu1" ? 70 : 80, kCodedText);
    } else {
        return false;
    }
    return true;
}

// The tutorial read forward from its first page: each page with its board, moves and marks.
bool tutorial_pages_shown(const std::string& dir) {
    bool ok = true;
    for (int16_t p = 0; p < kTutorialPages; ++p) {
        const TutorialPage& page = tutorial_page(p);
        free_boardgraphic();
        fill_box(0, 0, 639, 479, 7);
        draw_title(2);
        if (p == 0) {
            draw_art_backdrop();
        } else if (p < kRulesPage) {
            show_page(p == 1 ? "finnsbu1" : "finnsbu2",
                      p == 1 ? "rsys/finnsbu1.cod" : "rsys/finnsbu2.cod");
            draw_title(2);
        } else {
            if (page.forward >= 0) {
                const char* path = tutorial_position(page.forward);
                std::string reason;
                const auto saved = Read_saved_game_file(path, &reason);
                if (saved == nullptr) {
                    std::fprintf(stderr, "%s: %s\n", path, reason.c_str());
                    return false;
                }
                Install_saved_game(*saved);
            }
            if (!(page.move == null_move) && Tutorial_move(page.move) < 0) {
                std::fprintf(stderr, "the move of page %d is not legal\n", p);
                return false;
            }
            make_boardgraphic(0, 24, 30, 384);
            for (int i = 0; i < page.mark_count; ++i) {
                board_view.squares[page.marks[i]]->HighlightSquare();
            }
        }
        CapLTWindw pane(410, 154, 220, 320, 1, 0, "", 0);
        text_to_pane(page.text, &pane, kCodedText);
        // rsys/NAME.cod
        const std::string name = std::string(page.text).substr(5, std::strlen(page.text) - 9);
        char card[48];
        std::snprintf(card, sizeof card, "tutorial-%02d-%s.png", p, name.c_str());
        ok = ok && write_card(dir, card);
    }
    free_boardgraphic();
    return ok;
}

int run_gallery_texts(const std::vector<std::string>& args) {
    std::string dir;
    if (const int status = start_gallery(args, "gallery-texts", &dir); status != 0) {
        return status;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("rsys")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    bool ok = tutorial_pages_shown(dir);
    for (const std::string& name : names) {
        // Text pages are rsys/NAME.cod; the strategy file is not one.
        if (name.size() <= 4 || name.substr(name.size() - 4) != ".cod") {
            continue;
        }
        const std::string stem = name.substr(0, name.size() - 4);
        if (show_page(stem, "rsys/" + name)) {
            ok = ok && write_card(dir, (stem + ".png").c_str());
        }
    }
    return ok ? 0 : 1;
}

const RegisterCommand gallery_texts_command({"gallery-texts", "--out DIR", run_gallery_texts});

}  // namespace
}  // namespace rw::tool
