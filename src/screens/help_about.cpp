// The help books, the about sequence and the closing picture.
#include "screens/help_about.h"

#include <memory>
#include <span>
#include <string>

#include "core/fatal.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/menu_screens.h"
#include "screens/pictures.h"
#include "screens/start_up.h"
#include "toolkit/cap_windows.h"

namespace rw {
namespace {

constexpr const char* kOptionsPages[] = {"rsys/skrhlp1a.cod", "rsys/skrhlp1b.cod",
                                         "rsys/skrhlp1c.cod", "rsys/skrhlp1d.cod"};
constexpr const char* kGamePages[] = {"rsys/skrhlp3a.cod", "rsys/skrhlp3b.cod", "rsys/skrhlp3c.cod",
                                      "rsys/skrhlp3d.cod", "rsys/skrhlp3e.cod", "rsys/skrhlp3f.cod",
                                      "rsys/skrhlp3g.cod"};
// Outside the classic mode the game's book tells of the additions: the marks, the questions'
// keys and the kept game, the MOVES pane's keys, and looking back over the game.
constexpr const char* kGamePagesWithAdditions[] = {
    "rsys/skrhlp4a.cod", "rsys/skrhlp3b.cod", "rsys/skrhlp4c.cod", "rsys/skrhlp3d.cod",
    "rsys/skrhlp4e.cod", "rsys/skrhlp4h.cod", "rsys/skrhlp3f.cod", "rsys/skrhlp3g.cod"};
constexpr const char* kSettingsPages[] = {"rsys/skrhlp2a.cod", "rsys/skrhlp2b.cod",
                                          "rsys/skrhlp2c.cod", "rsys/skrhlp2d.cod",
                                          "rsys/skrhlp2e.cod"};

struct HelpBook {
    const char* caption;
    const char* const* pages;
    int16_t count;
};

// Indexed by the book's number: options, game, settings.
constexpr HelpBook kBooks[3] = {
    {"OPTIONS HELP", kOptionsPages, 4},
    {"GAME HELP", kGamePages, 7},
    {"SETTINGS HELP", kSettingsPages, 5},
};

constexpr int16_t kHelpWidth = 585;
constexpr int16_t kHelpHeight = 325;
constexpr int16_t kHelpY = 108;

constexpr const char* kAboutPages[] = {"rsys/skrabt1.cod", "rsys/skrabt2.cod", "rsys/skrabt3.cod",
                                       "rsys/skrabt4.cod", "rsys/skrabt5.cod", "rsys/skrabt6.cod"};
constexpr int16_t kAboutPageCount = 6;

std::unique_ptr<Button> about_button(const char* object_name, int16_t x, const char* label) {
    auto button =
        make_or_exit<Button>(object_name, x, int16_t{435}, int16_t{80}, int16_t{32}, label);
    button->DrawWindow();
    return button;
}

}  // namespace

void help_pages(const char* const* pages, int16_t count, CapButLTWindw* window) {
    draw_celtic_backdrop();
    draw_title(3);
    int16_t page = 0;
    text_to_pane_short(pages[page], window, kCodedText);
    int16_t answer = kResultNone;
    while (answer != kResultExitHelp) {
        answer = window->Run();
        if (answer == kResultPrevious && page >= 1) {
            --page;
        } else if (answer == kResultNext && page < count - 1) {
            ++page;
        } else {
            continue;
        }
        text_to_pane_short(pages[page], window, kCodedText);
    }
}

std::span<const char* const> Help_book_pages(int16_t book) {
    if (book == kGameHelp && Help_describes_additions()) {
        return kGamePagesWithAdditions;
    }
    const HelpBook& b = kBooks[book];
    return {b.pages, static_cast<size_t>(b.count)};
}

void show_help(int16_t book) {
    const HelpBook& b = kBooks[book];
    const std::span<const char* const> pages = Help_book_pages(book);
    auto help_windw = make_or_exit<CapButLTWindw>(
        "help_windw", static_cast<int16_t>(getmaxx() / 2 - kHelpWidth / 2), kHelpY, kHelpWidth,
        kHelpHeight, int16_t{1}, int16_t{0}, b.caption, int16_t{1}, "^PREVIOUS", "^NEXT",
        "^EXIT HELP");
    help_pages(pages.data(), static_cast<int16_t>(pages.size()), help_windw.get());
    if (book == kGameHelp) {
        // The board was taken down before the help opened: a click selection is dropped and
        // the game screen is built afresh.
        if (control.pick_state == 1) {
            control.pick_state = 2;
            control.entered_move = null_move;
        }
        Resume_game();
    }
}

void show_about() {
    show_pcx_screen("rsys/textscn.pcx", 0);
    draw_title(6);
    draw_pcx("rsys/skrttlre.pcx", 137, 120);
    // Offered each event in this order.
    auto previous = about_button("About PREVIOUS Button", 231, "^PREVIOUS");
    auto next = about_button("About NEXT Button", 320, "^NEXT");
    auto exit = about_button("About EXIT Button", 409, "^EXIT");
    int16_t page = 0;
    bool show_page = true;
    for (;;) {
        if (show_page) {
            fill_box(80, 160, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy() - 50),
                     7);
            if (text_to_screen(kAboutPages[page], 120, 170, kCodedText) != 0) {
                const std::string message =
                    std::string("Can't open coded file: ") + kAboutPages[page];
                Fatal_exit(message.c_str(), -1, -1, 1);
            }
        }
        show_page = false;
        Event event{};
        WaitEvent(event);
        if (previous->HitTest(event) != 0) {
            if (page > 0) {
                --page;
                show_page = true;
            }
        } else if (next->HitTest(event) != 0) {
            if (page < kAboutPageCount - 1) {
                ++page;
                show_page = true;
            }
        } else if (exit->HitTest(event) != 0) {
            break;
        }
    }
}

void show_closing() {
    show_pcx_screen("rsys/close.pcx", 0);
}

}  // namespace rw
