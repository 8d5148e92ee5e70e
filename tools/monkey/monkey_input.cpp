// The random-input tester's events: keys, clicks, drags and typed text for each screen.
#include "monkey_input.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "ai/ai_state.h"
#include "monkey_checks.h"
#include "platform/keys.h"

namespace rw::monkey {
namespace {

namespace hl = headless;

constexpr MenuPlace kOptionsMenu{118, 245, 180, 9};
constexpr MenuPlace kGameMenu{415, 44, 218, 9};
constexpr MenuPlace kSettingsMenu{407, 44, 226, 6};
constexpr MenuPlace kTutorialMenu{410, 44, 220, 6};

// The game screen's board: outer left and top, outer size.
constexpr int kBoardLeft = 24;
constexpr int kBoardTop = 30;

// Squares share the 380 pixels inside the frame, and integer division drops the remainder: n = 8
// gives 47, n = 10 gives 38.
int square_size(int n) {
    return 380 / n;
}
// The centre pixel of a column, two pixels in from the board's left edge. For n = 8, column 0 is
// at 24 + 2 + 0 + 23 = 49 and column 7 at 26 + 329 + 23 = 378.
int square_x(int column, int n) {
    return kBoardLeft + 2 + square_size(n) * column + (square_size(n) - 1) / 2;
}
// Rows are counted from the bottom, so row 0 is drawn lowest. For n = 8, row 0 is at 30 + 2 + 47·7
// + 23 = 384 and row 7 at 55.
int square_y(int row, int n) {
    return kBoardTop + 2 + square_size(n) * (n - 1 - row) + (square_size(n) - 1) / 2;
}

// Counts up from Key::F1 in the Key enumeration, so n = 1 gives F1. The callers pass 1 to 12.
uint16_t fkey_code(int n) {
    return bios_code(static_cast<Key>(static_cast<int>(Key::F1) + n - 1));
}

// The names a typed file name is made of.
constexpr const char* kFileBases[] = {"game1.rwg", "game2.rwg",    "g",           "a.b",
                                      "save.rwg",  "old.rwg",      "x.txt",       "print.txt",
                                      "moves",     "runeward.rwg", "prntgame.txt"};
// Names of odd shapes: an eleven-letter stem, a four-letter extension, no stem, several dots, a
// lone blank and a name with a space.
constexpr const char* kBadNames[] = {"toolongname.rwg", "game.text", ".rwg",
                                     "a.b.c.d",         " ",         "nine char.rwg"};

// Copies more onto the end of steps, keeping its order.
void append(std::vector<hl::Step>& steps, const std::vector<hl::Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

}  // namespace

// The screen's label for the event log. Screen::Other, and any value not listed, falls through to
// "other".
const char* Screen_name(Screen screen) {
    switch (screen) {
        case Screen::StartUp:
            return "start-up";
        case Screen::Options:
            return "options";
        case Screen::Game:
            return "game";
        case Screen::Settings:
            return "settings";
        case Screen::Tutorial:
            return "tutorial";
        case Screen::Other:
            break;
    }
    return "other";
}

// Every place lies under scratch/saves except data_long, which is relative and so ends up under
// data/.
Places Places_for(const std::string& scratch) {
    Places p;
    const std::string base = scratch + "/saves";
    p.saves = base;
    // The dialog's field holds 79 characters: one folder whose files' paths fit (game1.rwg and
    // the like, up to 12 characters), one whose do not.
    const int room = 79 - static_cast<int>(base.size() + std::strlen("/deep/") + 1 + 12);
    // Example: with base "/tmp/s/saves" (12 characters), room is 79 − (12 + 6 + 1 + 12) = 48. A
    // base name of up to 12 characters after "/" then gives at most 79 characters, while
    // deep_long's 58 letters push every such path past the field. The max calls keep the folder
    // names at least one and two characters long when base itself is long.
    p.deep_fits = base + "/deep/" + std::string(static_cast<size_t>(std::max(room, 1)), 'f');
    p.deep_long = base + "/deep/" + std::string(static_cast<size_t>(std::max(room + 10, 2)), 'l');
    // A relative name keeps 72 characters after data/.
    p.data_long = std::string(66, 'k');
    p.missing = base + "/missing";
    p.through_file = base + "/plainfile";
    p.locked = base + "/locked";
    return p;
}

// Every event below draws its choices from rng_, in the order the calls are made.
EventMaker::EventMaker(uint32_t seed, Places places) : rng_(seed), places_(std::move(places)) {}

// Both ends are included, and lo must not exceed hi. menu_click's uniform(20, width − 20)
// therefore needs a menu at least 40 pixels wide.
int EventMaker::uniform(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng_);
}

// The draw lies in [0, 1), so p = 0 never comes true and p = 1 always does.
bool EventMaker::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

// Returns an index with probability proportional to its weight, and a zero weight is never picked.
// The callers' case labels are these indices, so each weights list must have as many entries as
// the switch it feeds has cases.
size_t EventMaker::pick(const std::vector<double>& weights) {
    return std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_);
}

// Returns how many milliseconds to let pass before the next event, and sets early_, which
// game_event reads. early_ is cleared on every call, so it only holds for the wait just chosen.
long EventMaker::search_patience(bool computer_thinking) {
    early_ = false;
    if (!computer_thinking) {
        // The player acts while the computer ponders; now and then after a long look, so
        // that the pondering search goes deep.
        return chance(0.1) ? uniform(2000, 15000) : uniform(0, 300);
    }
    // 25% of the time the wait is 0–40 ms and early_ is set, 20% it is 100–3000 ms, and the
    // remaining 55% it is 5000 ms.
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
    if (r < 0.25) {
        early_ = true;  // at once: the search has hardly begun
        return uniform(0, 40);
    }
    if (r < 0.45) {
        return uniform(100, 3000);
    }
    return 5000;  // left to think, within reason: then the player forces a move
}

// The first 62 characters are the letters and digits. printable_only therefore limits the text to
// those, with no blank or punctuation, while false also draws from the blank and the signs after
// them.
std::string EventMaker::garbage(int length, bool printable_only) {
    static const char kChars[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -.,:;/\\!?*#%&()[]_+=~'\"";
    std::string s;
    // The trailing NUL is left out of the count.
    const int count = static_cast<int>(sizeof kChars) - 1;
    for (int i = 0; i < length; ++i) {
        s += kChars[uniform(0, printable_only ? 61 : count - 1)];
    }
    return s;
}

// Each of the four coordinates is drawn on its own from 0..n−1, so the move may start and end on
// the same square and is never checked against the rules.
Move EventMaker::random_move(const GameView& view) {
    const int n = view.board_size;
    return Move{static_cast<int16_t>(uniform(0, n - 1)), static_cast<int16_t>(uniform(0, n - 1)),
                static_cast<int16_t>(uniform(0, n - 1)), static_cast<int16_t>(uniform(0, n - 1))};
}

// Six times in ten the text stays as written. Otherwise "e5-b5" becomes "E5-B5", "e5 b5", "e5:b5"
// or "e5-b5  ", one in ten each.
std::string EventMaker::move_text_variant(const Move& m) {
    std::string text = Move_text(m);
    switch (uniform(0, 9)) {
        case 0:
            std::transform(text.begin(), text.end(), text.begin(), ::toupper);
            break;
        case 1:
            std::replace(text.begin(), text.end(), '-', ' ');
            break;
        case 2:
            std::replace(text.begin(), text.end(), '-', ':');
            break;
        case 3:
            text += "  ";
            break;
        default:
            break;
    }
    return text;
}

Event EventMaker::key_event(uint16_t code, const std::string& what) {
    Event e;
    e.steps = {hl::key(code)};
    e.what = what;
    return e;
}

Event EventMaker::fkey(int n, const char* where) {
    return key_event(fkey_code(n), std::string("F") + std::to_string(n) + " (" + where + ")");
}

// The pointer moves first and the button goes down and up after short pauses, so a single event is
// a full press and release at one spot.
Event EventMaker::click_event(int x, int y, const std::string& what) {
    Event e;
    e.steps = {hl::move(x, y), hl::wait(uniform(20, 150)), hl::press(), hl::wait(uniform(20, 100)),
               hl::release()};
    e.what = what + " click at " + std::to_string(x) + "," + std::to_string(y);
    return e;
}

// The chosen item number is also written back through item.
Event EventMaker::menu_click(const MenuPlace& menu, const char* where, int* item) {
    *item = uniform(1, menu.items);
    const int px = menu.x + uniform(20, menu.width - 20);
    const int py = menu.y + 24 + 11 * (*item - 1) + uniform(1, 9);
    Event e = click_event(px, py, std::string(where) + " menu item " + std::to_string(*item));
    // Mostly the pointer leaves the menu again: over the game menu it keeps the computer from
    // thinking.
    if (chance(0.7)) {
        e.steps.push_back(hl::wait(uniform(50, 300)));
        e.steps.push_back(hl::move(uniform(30, 400), uniform(40, 400)));
    }
    return e;
}

// The button goes down on the centre of the from-square and the pointer reaches the target in 1 to
// 5 straight steps.
Event EventMaker::drag_event(const GameView& view, const Move& m, bool beside) {
    const int n = view.board_size;
    const int x0 = square_x(m.from_col, n), y0 = square_y(m.from_row, n);
    int x1 = square_x(m.to_col, n), y1 = square_y(m.to_row, n);
    if (beside) {
        // Let go on the line between squares, in the board's frame or off the board.
        switch (uniform(0, 2)) {
            case 0:
                // Half a square to the right of the centre is the last pixel or two of that
                // square, at the line to the next column: for n = 8 this is 49 + 23 = 72.
                x1 += square_size(n) / 2;
                break;
            case 1:
                // x 24..26 lies in the board's frame, left of the first square at 26 + centre
                // offset.
                x1 = kBoardLeft + uniform(0, 2);
                break;
            default:
                // Below the last row: for n = 8, y is 30 + 376 + 3..30, that is 409..436.
                y1 = kBoardTop + square_size(n) * n + uniform(3, 30);
                break;
        }
    }
    Event e;
    e.steps = {hl::move(x0, y0), hl::press(), hl::wait(uniform(30, 80))};
    const int parts = uniform(1, 5);
    for (int k = 1; k <= parts; ++k) {
        // With integer steps, k = parts lands exactly on (x1, y1), so the release is always at the
        // target.
        e.steps.push_back(hl::move(x0 + (x1 - x0) * k / parts, y0 + (y1 - y0) * k / parts));
        e.steps.push_back(hl::wait(uniform(30, 60)));
    }
    e.steps.push_back(hl::release());
    e.what = "drag " + Move_text(m) + (beside ? " let go beside" : "");
    return e;
}

// Two whole clicks, on the from-square and then the to-square, with 50–400 ms between them. The
// label of the joined event is replaced.
Event EventMaker::two_clicks(const GameView& view, const Move& m) {
    const int n = view.board_size;
    Event e = click_event(square_x(m.from_col, n), square_y(m.from_row, n), "board");
    append(e.steps, {hl::wait(uniform(50, 400))});
    append(e.steps, click_event(square_x(m.to_col, n), square_y(m.to_row, n), "board").steps);
    e.what = "two clicks " + Move_text(m);
    return e;
}

// Kind 0 is a legal move in one of its spellings, or a random one when none is listed. Kind 1 is a
// random move, sometimes with a row past the board or a 'z' for its column letter. Kind 2 is 0–12
// characters of garbage and any other kind 60–200 characters. The text ends with Enter 92% of the
// time and with Escape otherwise.
Event EventMaker::typed_move(const GameView& view, int kind) {
    std::string text;
    switch (kind) {
        case 0:
            text = view.legal.empty() ? Move_text(random_move(view))
                                      : move_text_variant(view.legal[static_cast<size_t>(
                                            uniform(0, static_cast<int>(view.legal.size()) - 1))]);
            break;
        case 1: {
            Move m = random_move(view);
            if (chance(0.3)) {
                // The board's size plus 0..3 is a row at or beyond the last one, since rows run
                // from 0 to n−1.
                m.to_row = static_cast<int16_t>(view.board_size + uniform(0, 3));
            }
            text = Move_text(m);
            if (chance(0.2)) {
                text[0] = 'z';
            }
            break;
        }
        case 2:
            text = garbage(uniform(0, 12), false);
            break;
        default:
            text = garbage(uniform(60, 200), false);
            break;
    }
    Event e;
    e.steps = {hl::wait(uniform(20, 200))};
    append(e.steps, hl::text(text));
    e.steps.push_back(chance(0.92) ? hl::key(Key::Enter) : hl::key(Key::Escape));
    // The label keeps at most 40 characters of the text.
    e.what = "typed move \"" + text.substr(0, 40) + (text.size() > 40 ? "...\"" : "\"");
    return e;
}

// No label is set; each caller sets its own.
Event EventMaker::rub_out(int count) {
    Event e;
    for (int i = 0; i < count; ++i) {
        e.steps.push_back(hl::key(Key::Backspace));
    }
    return e;
}

// The 13 weights add up to 92, so a base name typed into data/ comes a third of the time and the
// empty name (the default case) 2 times in 92. long_name is recorded only for the two kinds whose
// path is too long for the field. The relative one gets "data/" in front because relative names go
// into data/.
Event EventMaker::file_name_event() {
    std::string text;
    std::string long_name;
    const std::string base = kFileBases[uniform(0, std::size(kFileBases) - 1)];
    switch (pick({30, 20, 5, 6, 4, 4, 4, 3, 2, 6, 4, 2, 2})) {
        case 0:
            text = base;  // into data/
            break;
        case 1:
            text = places_.saves + "/" + base;
            break;
        case 2:
            text = places_.deep_fits + "/" + base;
            break;
        case 3:
            text = places_.deep_long + "/" + base;
            long_name = text;
            break;
        case 4:
            text = places_.data_long + "/" + base;
            long_name = "data/" + text;
            break;
        case 5:
            text = places_.missing + "/" + base;
            break;
        case 6:
            text = places_.through_file + "/" + base;
            break;
        case 7:
            text = places_.locked + "/" + base;
            break;
        case 8:
            text = "nosuch/" + base;
            break;
        case 9:
            text = kBadNames[uniform(0, std::size(kBadNames) - 1)];
            break;
        case 10:
            text = garbage(uniform(20, 120), true);
            break;
        case 11:
            // The folder itself is typed as the name, either as a full path or relative.
            text = chance(0.5) ? places_.saves : "saves";
            break;
        default:
            text = "";
            break;
    }
    // The field holds the proposed name when the dialog opens and the last typed text after a
    // refusal: all of it is rubbed out (the field takes 80 characters), so the name typed is
    // the one the program sees.
    Event e = rub_out(82);
    append(e.steps, hl::text(text));
    e.steps.push_back(chance(0.92) ? hl::key(Key::Enter) : hl::key(Key::Escape));
    e.long_name = long_name;
    e.what = "file name \"" + text.substr(0, 90) + (text.size() > 90 ? "...\"" : "\"");
    return e;
}

// For a personality name, half the time the list's name is typed as it is. The other times it is
// cut to its first word, has one character removed, or is replaced by 1–25 letters and digits. The
// first two changes leave the name as it is when it has no blank or at most two characters. A
// player's name is 1–20 letters and digits, or 21–40 one time in seven or so.
Event EventMaker::name_event(bool personality) {
    std::string name;
    if (personality) {
        name = ai.asgard_name[uniform(0, kPersonalities - 1)];
        const size_t k = pick({5, 2, 2, 1});
        if (k == 1 && name.find(' ') != std::string::npos) {
            name = name.substr(0, name.find(' '));
        } else if (k == 2 && name.size() > 2) {
            name.erase(static_cast<size_t>(uniform(0, static_cast<int>(name.size()) - 1)), 1);
        } else if (k == 3) {
            name = garbage(uniform(1, 25), true);
        }
    } else {
        name = garbage(chance(0.85) ? uniform(1, 20) : uniform(21, 40), true);
    }
    // 32 backspaces come before the name, so whatever the field held is gone.
    Event e = rub_out(32);
    append(e.steps, hl::text(name));
    // A personality name sometimes ends with F1 rather than Enter.
    e.steps.push_back(personality && chance(0.15) ? hl::key(Key::F1) : hl::key(Key::Enter));
    e.what = std::string(personality ? "personality" : "player name") + " \"" + name + "\"";
    return e;
}

Event EventMaker::wait_event() {
    Event e;
    // 70% of waits are 50–600 ms and the rest 600–3000 ms.
    const int ms = chance(0.7) ? uniform(50, 600) : uniform(600, 3000);
    e.steps = {hl::wait(ms)};
    e.what = "wait " + std::to_string(ms) + " ms";
    return e;
}

Event EventMaker::close_event() {
    Event e;
    e.steps = {hl::close()};
    e.what = "close the window";
    // Marks the event for the caller as the one that closes the window.
    e.close = true;
    return e;
}

// letter must be lower case: the label turns it to upper case by arithmetic, so 'y' is shown as
// "Ctrl+Y".
Event EventMaker::ctrl(char letter, const char* where) {
    return key_event(
        bios_code_ctrl_letter(letter),
        std::string("Ctrl+") + static_cast<char>(letter - 'a' + 'A') + " (" + where + ")");
}

// Each kind of box gets its own weights, with closing the window the rarest or nearly so.
// Dialog::None, or a kind not listed, gets a wait.
Event EventMaker::dialog_event(Dialog dialog, const GameView& view) {
    const auto centre_click = [this](const char* where) {
        return click_event(uniform(100, 540), uniform(150, 340), where);
    };
    switch (dialog) {
        case Dialog::Message:
            switch (pick({4, 2, 2, 1, 1, 0.05})) {
                case 0:
                    return key_event(bios_code(Key::Enter), "Enter (message)");
                case 1:
                    return key_event(bios_code(Key::Escape), "Esc (message)");
                case 2:
                    return ctrl('o', "message");
                case 3:
                    return centre_click("message");
                case 4:
                    return fkey(uniform(1, 10), "message");
                default:
                    return close_event();
            }
        case Dialog::Question:
            switch (pick({4, 2, 0.5, 1, 1.5, 1, 0.05})) {
                case 0:
                    return ctrl('y', "question");
                case 1:
                    return ctrl('n', "question");
                case 2:
                    return key_event(bios_code_for_char('y'), "y (question)");
                case 3:
                    return key_event(bios_code(Key::Enter), "Enter (question)");
                case 4:
                    return key_event(bios_code(Key::Escape), "Esc (question)");
                case 5:
                    return centre_click("question");
                default:
                    return close_event();
            }
        case Dialog::Quit:
            switch (pick({3, 3, 1, 1, 0.5, 1, 0.05})) {
                case 0: {
                    Event e = ctrl('y', "quit question");
                    // Only this answer, Ctrl+Y to the quit question, is flagged as quit_yes.
                    e.quit_yes = true;
                    return e;
                }
                case 1:
                    return ctrl('n', "quit question");
                case 2:
                    return ctrl('a', "quit question");
                case 3:
                    return key_event(bios_code(Key::Escape), "Esc (quit question)");
                case 4:
                    return key_event(bios_code(Key::Enter), "Enter (quit question)");
                case 5:
                    return click_event(uniform(290, 600), uniform(139, 260), "quit question");
                default:
                    return close_event();
            }
        case Dialog::FileName:
            switch (pick({8, 1.5, 1, 0.5, 0.5, 0.05})) {
                case 0:
                    return file_name_event();
                case 1:
                    return key_event(bios_code(Key::Escape), "Esc (file dialog)");
                case 2:
                    return key_event(bios_code(Key::Enter), "Enter (file dialog)");
                case 3:
                    return ctrl('c', "file dialog");
                case 4:
                    return centre_click("file dialog");
                default:
                    return close_event();
            }
        case Dialog::Move: {
            // k from 0 to 3 is used as typed_move's kind. The field is first cleared with 82
            // backspaces, so the typed text is all the box holds.
            const size_t k = pick({5, 2, 1, 1, 2, 0.05});
            if (k <= 3) {
                Event e = rub_out(82);
                const Event typed = typed_move(view, static_cast<int>(k));
                append(e.steps, typed.steps);
                e.what = typed.what;
                return e;
            }
            return k == 4 ? key_event(bios_code(Key::Escape), "Esc (move box)") : close_event();
        }
        case Dialog::PlayerName:
        case Dialog::AsgardName:
            if (chance(0.8)) {
                return name_event(dialog == Dialog::AsgardName);
            }
            return key_event(bios_code(Key::Escape), "Esc (name)");
        case Dialog::Help:
            switch (pick({2, 2, 2, 1, 1, 2, 1})) {
                case 0:
                    return ctrl('n', "help");
                case 1:
                    return ctrl('p', "help");
                case 2:
                    return ctrl('e', "help");
                case 3:
                    return key_event(bios_code(Key::Escape), "Esc (help)");
                case 4:
                    return key_event(bios_code(Key::Enter), "Enter (help)");
                case 5:
                    return click_event(uniform(150, 490), uniform(360, 420), "help");
                default:
                    return fkey(uniform(1, 10), "help");
            }
        case Dialog::None:
            break;
    }
    return wait_event();
}

// The weights follow whether the player is to move in a running game. When it is not the player's
// turn, F-keys and waits take most of the events.
Event EventMaker::game_event(const GameView& view, bool searching, bool computer_thinking) {
    // While the computer thinks: keys and the pointer that pause it, Force move most.
    if (searching && computer_thinking) {
        // A key at once mostly asks for the move at once.
        if (early_ && chance(0.6)) {
            return fkey(7, "at once while the computer thinks");
        }
        switch (pick({4, 2, 1, 1.5, 1, 0.5, 0.3, 1, 1.5, 1, 1, 0.2, 0.7, 0.3, 0.3})) {
            case 0:
                return fkey(7, "while the computer thinks");
            case 1:
                return key_event(bios_code(Key::Escape), "Esc (while the computer thinks)");
            case 2:
                return fkey(5, "while the computer thinks");
            case 3:
                return fkey(6, "while the computer thinks");
            case 4:
                return fkey(3, "while the computer thinks");
            case 5:
                return fkey(2, "while the computer thinks");
            case 6:
                return fkey(9, "while the computer thinks");
            case 7:
                return key_event(bios_code_for_char(static_cast<char>(uniform('a', 'z'))),
                                 "a letter (while the computer thinks)");
            case 8: {
                Event e;
                e.steps = {
                    hl::move(kGameMenu.x + uniform(20, 200), kGameMenu.y + uniform(30, 120))};
                e.what = "pointer over the game menu (while the computer thinks)";
                return e;
            }
            case 9: {
                int item = 0;
                return menu_click(kGameMenu, "game", &item);
            }
            case 10:
                return click_event(square_x(uniform(0, view.board_size - 1), view.board_size),
                                   square_y(uniform(0, view.board_size - 1), view.board_size),
                                   "board (while the computer thinks)");
            case 11:
                return close_event();
            case 12:
                return fkey(4, "while the computer thinks");
            case 13:
                return fkey(1, "while the computer thinks");
            default:
                return fkey(8, "while the computer thinks");
        }
    }
    // m and idle switch the weights below. While the player moves, the total is 85.15 and the
    // legal drag gets 24 of it, about 28%. Otherwise the total is 41.15 and the F-keys get 24 of
    // it, about 58%.
    const bool moving = view.player_to_move && !view.over;
    const double m = moving ? 1.0 : 0.0;
    const double idle = moving ? 0.0 : 1.0;
    // Legal drag, two clicks, typed legal; wrong drag, click, beside; typed wrong; F1 ... F12;
    // menu click; Esc / Enter; Ctrl letter; character; pointer on the menu; click anywhere;
    // wait; close.
    const std::vector<double> weights = {
        24 * m, 8 * m, 8 * m, 5 * m + 1, 4 * m + 1, 3 * m + 0.5,        5 * m, 14 + 10 * idle, 3,
        2,      1,     1,     1.5,       2,         moving ? 1.0 : 4.0, 0.15};
    const bool have_legal = !view.legal.empty();
    // Called only when have_legal holds. It returns a reference into view.legal, so view must
    // outlive its use.
    const auto legal = [&]() -> const Move& {
        return view.legal[static_cast<size_t>(uniform(0, static_cast<int>(view.legal.size()) - 1))];
    };
    const size_t k = pick(weights);
    switch (k) {
        case 0:
            return drag_event(view, have_legal ? legal() : random_move(view), false);
        case 1:
            return two_clicks(view, have_legal ? legal() : random_move(view));
        case 2:
        case 6: {
            // F8 and a move at once: a legal one, or one of the wrong kinds.
            Event e = fkey(8, "type a move");
            // Case 2 always types a legal move. Case 6 picks kind 1, 2 or 3 with weights 4, 3 and
            // 2, and never kind 0.
            const int kind = k == 2 ? 0 : static_cast<int>(pick({0, 4, 3, 2}));
            const Event typed = typed_move(view, kind);
            append(e.steps, typed.steps);
            e.what = "F8, " + typed.what;
            return e;
        }
        case 3:
            return drag_event(view, random_move(view), false);
        case 4: {
            const Move r = random_move(view);
            return click_event(square_x(r.from_col, view.board_size),
                               square_y(r.from_row, view.board_size), "board square");
        }
        case 5:
            return chance(0.5) ? drag_event(view, have_legal ? legal() : random_move(view), true)
                               : click_event(kBoardLeft + uniform(0, 3),
                                             kBoardTop + uniform(0, 380), "board frame");
        case 7: {
            // New game mostly once the game is over; Quit seldom.
            const std::vector<double> f = {2,   view.over ? 6.0 : 0.6,
                                           2.5, 1.5,
                                           1.5, view.over ? 4.0 : 3.0,
                                           2.5, 1,
                                           0.5, 0.3,
                                           0.3, 0.3};
            return fkey(static_cast<int>(pick(f)) + 1, "game");
        }
        case 8: {
            int item = 0;
            return menu_click(kGameMenu, "game", &item);
        }
        case 9:
            return chance(0.5) ? key_event(bios_code(Key::Escape), "Esc")
                               : key_event(bios_code(Key::Enter), "Enter");
        case 10: {
            // uniform(0, 4) covers the five letters and never reaches the trailing NUL.
            const char letters[] = "ynoca";
            return ctrl(letters[uniform(0, 4)], "game");
        }
        case 11:
            // Codes 33 to 126 are the printable ASCII characters without the blank.
            return key_event(bios_code_for_char(static_cast<char>(uniform(33, 126))),
                             "a character");
        case 12: {
            Event e;
            // The pointer lands within x 415..633 and y 44..174.
            e.steps = {hl::move(kGameMenu.x + uniform(0, 218), kGameMenu.y + uniform(0, 130))};
            e.what = "pointer over the game menu";
            return e;
        }
        case 13:
            // Any point of a 640 by 480 window.
            return click_event(uniform(0, 639), uniform(0, 479), "anywhere");
        case 14:
            // During the player's turn only a short pause is made, so play goes on.
            if (moving) {
                Event e;
                e.steps = {hl::wait(uniform(20, 300))};
                e.what = "a short wait";
                return e;
            }
            return wait_event();
        default:
            return close_event();
    }
}

Event EventMaker::options_event() {
    // Indices 0 to 8 give F1 to F9. F10 comes only through index 9, which also gives Ctrl+A, and
    // index 15 is a wait.
    const size_t k = pick({2, 5, 4, 8, 2, 4, 5, 2, 0.8, 0.8, 5, 1.5, 1.5, 0.5, 0.2, 0.5});
    if (k <= 8) {
        return fkey(static_cast<int>(k) + 1, "options");
    }
    switch (k) {
        case 9:
            return chance(0.5) ? ctrl('a', "options") : fkey(10, "options");
        case 10: {
            int item = 0;
            return menu_click(kOptionsMenu, "options", &item);
        }
        case 11:
            return chance(0.5) ? key_event(bios_code(Key::Escape), "Esc")
                               : key_event(bios_code(Key::Enter), "Enter");
        case 12:
            return click_event(uniform(0, 639), uniform(0, 479), "anywhere");
        case 13:
            return key_event(bios_code_for_char(static_cast<char>(uniform(33, 126))),
                             "a character");
        case 14:
            return close_event();
        default:
            return wait_event();
    }
}

Event EventMaker::settings_event() {
    // Indices 0 to 11 give F1 to F12, indices 12 to 16 the rest, and 17 closes the window.
    const size_t k =
        pick({0.7, 4, 2, 3, 2.5, 3.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 2, 1, 1, 2, 1, 0.3});
    if (k <= 11) {
        return fkey(static_cast<int>(k) + 1, "settings");
    }
    switch (k) {
        case 12: {
            int item = 0;
            return menu_click(kSettingsMenu, "settings", &item);
        }
        case 13:
            return key_event(bios_code(Key::Escape), "Esc");
        case 14:
            return key_event(bios_code(Key::Enter), "Enter");
        case 15:
            return click_event(uniform(0, 639), uniform(0, 479), "anywhere");
        case 16: {
            const char letters[] = "ynoci";
            return ctrl(letters[uniform(0, 4)], "settings");
        }
        default:
            return close_event();
    }
}

Event EventMaker::tutorial_event() {
    // Indices 0 to 5 give F1 to F6, and index 10 closes the window.
    const size_t k = pick({1, 2, 2, 6, 3, 2, 2, 1, 1, 1, 0.2});
    if (k <= 5) {
        return fkey(static_cast<int>(k) + 1, "tutorial");
    }
    switch (k) {
        case 6: {
            int item = 0;
            return menu_click(kTutorialMenu, "tutorial", &item);
        }
        case 7:
            return key_event(bios_code(Key::Escape), "Esc");
        case 8:
            return key_event(bios_code(Key::Enter), "Enter");
        case 9:
            return click_event(uniform(0, 639), uniform(0, 479), "anywhere");
        default:
            return close_event();
    }
}

Event EventMaker::start_up_event() {
    // Escape comes 6 times in 10.1, the rest spread over Enter, clicks, a blank and waits.
    switch (pick({6, 1, 1, 1, 1, 0.1})) {
        case 0:
            return key_event(bios_code(Key::Escape), "Esc (start-up)");
        case 1:
            return key_event(bios_code(Key::Enter), "Enter (start-up)");
        case 2:
            return click_event(uniform(0, 639), uniform(0, 479), "start-up");
        case 3:
            return key_event(bios_code_for_char(' '), "space (start-up)");
        case 4:
            return wait_event();
        default:
            return close_event();
    }
}

Event EventMaker::other_event(bool characters) {
    // When characters is false, typing a character has weight 0. No stray character then reaches a
    // text field, while the box is still answered with keys and clicks.
    switch (pick({4, 3, 0.7, 1, 1, 0.5, 1, 1, 2, 3, characters ? 1.0 : 0.0, 0.1, 0.3})) {
        case 0:
            return key_event(bios_code(Key::Escape), "Esc");
        case 1:
            return key_event(bios_code(Key::Enter), "Enter");
        case 2:
            return ctrl('y', "other");
        case 3:
            return ctrl('n', "other");
        case 4:
            return ctrl('o', "other");
        case 5:
            return ctrl('c', "other");
        case 6:
            return ctrl('e', "other");
        case 7:
            return ctrl('p', "other");
        case 8:
            return fkey(uniform(1, 10), "other");
        case 9:
            // Each coordinate is drawn half the time within 80..560 and 120..460, where boxes
            // stand, and otherwise anywhere in the window.
            return click_event(chance(0.5) ? uniform(80, 560) : uniform(0, 639),
                               chance(0.5) ? uniform(120, 460) : uniform(0, 479), "a box");
        case 10:
            return key_event(bios_code_for_char(static_cast<char>(uniform(33, 126))),
                             "a character");
        case 11:
            return close_event();
        default:
            return wait_event();
    }
}

// While a search runs, the box in front is passed over and the screen's own events are made.
Event EventMaker::next(Screen screen, Dialog dialog, const GameView& view, bool searching,
                       bool computer_thinking, bool mouse_only) {
    // When keys are not read, only clicks are made, half of them in the band where most boxes and
    // pages have their buttons.
    if (mouse_only) {
        if (chance(0.5)) {
            // Where the buttons of most boxes and pages are.
            return click_event(uniform(180, 460), uniform(280, 420), "(keys are not read)");
        }
        return click_event(uniform(0, 639), uniform(0, 479), "(keys are not read)");
    }
    // A box or dialog in front: mostly answered as it asks. Otherwise no stray character goes
    // into a text field: the tester must know each name it makes the program open.
    if (dialog != Dialog::None && !searching) {
        if (chance(0.85)) {
            return dialog_event(dialog, view);
        }
        // The other 15% of the time, a box with a text field gets an event that types no
        // character. Any other box falls through to its screen's events.
        if (dialog == Dialog::FileName || dialog == Dialog::Move || dialog == Dialog::PlayerName ||
            dialog == Dialog::AsgardName) {
            return other_event(false);
        }
    }
    switch (screen) {
        case Screen::StartUp:
            return start_up_event();
        case Screen::Options:
            return options_event();
        case Screen::Game:
            return game_event(view, searching, computer_thinking);
        case Screen::Settings:
            return settings_event();
        case Screen::Tutorial:
            return tutorial_event();
        case Screen::Other:
            break;
    }
    return other_event(true);
}

}  // namespace rw::monkey
