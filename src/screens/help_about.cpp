// The help books, the about sequence and the closing picture.
#include "screens/help_about.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "core/fatal.h"
#include "core/play_mode.h"
#include "files/coded_file.h"
#include "game/control_state.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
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
// Outside the classic mode the settings book tells of the rule-set line (its first two pages)
// and goes on with the rule sets: the page that lists them, then each one's pages in the order
// of kRuleSetIds.
constexpr const char* kRuleSetList = "rsys/skrhlp5a.cod";
constexpr const char* kSettingsPagesWithRuleSets[] = {
    "rsys/skrhlp6a.cod", "rsys/skrhlp6b.cod", "rsys/skrhlp2c.cod", "rsys/skrhlp2d.cod",
    "rsys/skrhlp2e.cod", kRuleSetList,        "rsys/skrhlp5b.cod", "rsys/skrhlp5c.cod",
    "rsys/skrhlp5d.cod", "rsys/skrhlp5e.cod", "rsys/skrhlp5f.cod", "rsys/skrhlp5g.cod",
    "rsys/skrhlp5h.cod", "rsys/skrhlp5i.cod", "rsys/skrhlp5j.cod", "rsys/skrhlp5k.cod",
    "rsys/skrhlp5l.cod", "rsys/skrhlp5m.cod", "rsys/skrhlp5n.cod", "rsys/skrhlp5o.cod"};
// The first page of each rule set, in the order of kRuleSetIds: our own rules, Brandubh,
// Tablut, Sea Battle, Fetlar, Copenhagen, Tawlbwrdd.
constexpr const char* kRuleSetFirstPages[] = {
    "rsys/skrhlp5b.cod", "rsys/skrhlp5c.cod", "rsys/skrhlp5e.cod", "rsys/skrhlp5g.cod",
    "rsys/skrhlp5i.cod", "rsys/skrhlp5k.cod", "rsys/skrhlp5n.cod"};
static_assert(std::size(kRuleSetFirstPages) == std::size(kRuleSetIds));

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

// The index of the page in the book, -1 when it is not there.
int16_t page_index(std::span<const char* const> pages, const char* page) {
    for (size_t i = 0; i < pages.size(); ++i) {
        if (std::strcmp(pages[i], page) == 0) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

// The number a line of the rule sets' list begins with ("3  Tablut ..."), 0 for another line.
int line_number(const std::string& line) {
    return line.size() >= 2 && line[0] >= '1' && line[0] <= '9' && line[1] == ' ' ? line[0] - '0'
                                                                                  : 0;
}

// The number of the list's line the press at (x, y) is on: the pane writes line i at
// y + topMargin + 11 i across its text area. 0 off the lines or on a line without a number.
int pressed_line_number(const char* list, const CapButLTWindw& window, int x, int y) {
    constexpr int kLineHeight = 11;
    const int top = window.y + window.topMargin;
    if (x <= window.x + 11 || x >= window.x + window.width - 11 || y < top ||
        y >= top + kLineHeight * window.LineCount()) {
        return 0;
    }
    std::string text;
    if (!Read_coded_file(list, &text)) {
        return 0;
    }
    TextLines lines(std::move(text));
    char buffer[80];
    for (int i = 0; lines.Read_line(buffer, 78) > 0; ++i) {
        if (i == (y - top) / kLineHeight) {
            return line_number(buffer);
        }
    }
    return 0;
}

// The page an event no button took opens in a book that lists the rule sets (list is that
// page's index, shown the page on the screen): a rule set's number its first page, a press on
// its line of the list the same, Home the list; -1 for any other event.
int16_t chosen_page(std::span<const char* const> pages, int16_t list, int16_t shown,
                    const Event& event, const CapButLTWindw& window) {
    int number = 0;
    if (event.type == 2) {
        if (static_cast<uint16_t>(event.key) == bios_code(Key::Home)) {
            return list;
        }
        const char c = static_cast<char>(event.key & 0xFF);
        number = c >= '1' && c <= '9' ? c - '0' : 0;
    } else {
        mouse.WaitRelease();
        if (shown == list) {
            number = pressed_line_number(pages[list], window, event.x, event.y);
        }
    }
    if (number < 1 || number > static_cast<int>(std::size(kRuleSetFirstPages))) {
        return -1;
    }
    return page_index(pages, kRuleSetFirstPages[number - 1]);
}

// Shows the book from its page first_shown.
void open_book(int16_t book, int16_t first_shown) {
    const HelpBook& b = kBooks[book];
    const std::span<const char* const> pages = Help_book_pages(book);
    auto help_windw = make_or_exit<CapButLTWindw>(
        "help_windw", static_cast<int16_t>(getmaxx() / 2 - kHelpWidth / 2), kHelpY, kHelpWidth,
        kHelpHeight, int16_t{1}, int16_t{0}, b.caption, int16_t{1}, "^PREVIOUS", "^NEXT",
        "^EXIT HELP");
    help_pages(pages.data(), static_cast<int16_t>(pages.size()), help_windw.get(), first_shown);
}

}  // namespace

void help_pages(const char* const* pages, int16_t count, CapButLTWindw* window,
                int16_t first_shown) {
    const std::span<const char* const> book(pages, static_cast<size_t>(count));
    const int16_t list = page_index(book, kRuleSetList);
    window->answerOtherEvents = list >= 0;
    draw_celtic_backdrop();
    draw_title(3);
    int16_t page = first_shown >= 0 && first_shown < count ? first_shown : int16_t{0};
    text_to_pane_short(pages[page], window, kCodedText);
    int16_t answer = kResultNone;
    while (answer != kResultExitHelp) {
        answer = window->Run();
        int16_t next = -1;
        if (answer == kResultPrevious && page >= 1) {
            next = static_cast<int16_t>(page - 1);
        } else if (answer == kResultNext && page < count - 1) {
            next = static_cast<int16_t>(page + 1);
        } else if (answer == kResultOther) {
            next = chosen_page(book, list, page, window->event, *window);
        }
        if (next < 0 || next == page) {
            continue;
        }
        page = next;
        text_to_pane_short(pages[page], window, kCodedText);
    }
}

std::span<const char* const> Help_book_pages(int16_t book) {
    if (book == kGameHelp && Help_describes_additions()) {
        return kGamePagesWithAdditions;
    }
    if (book == kSettingsHelp && Rule_sets_in_help()) {
        return kSettingsPagesWithRuleSets;
    }
    const HelpBook& b = kBooks[book];
    return {b.pages, static_cast<size_t>(b.count)};
}

int16_t Rule_set_help_page(RuleSetId id) {
    for (size_t k = 0; k < std::size(kRuleSetIds); ++k) {
        if (kRuleSetIds[k] == id) {
            return page_index(Help_book_pages(kSettingsHelp), kRuleSetFirstPages[k]);
        }
    }
    return -1;
}

void show_rule_set_help(RuleSetId id) {
    const int16_t first = Rule_set_help_page(id);
    open_book(kSettingsHelp, first < 0 ? int16_t{0} : first);
}

void show_help(int16_t book) {
    open_book(book, 0);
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
