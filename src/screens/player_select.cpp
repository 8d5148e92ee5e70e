// The Midgard name dialog, the Asgard player dialog with its forgiving name search, and the
// personality information window.
#include "screens/player_select.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/ai_state.h"
#include "ai/strong_player.h"
#include "core/fatal.h"
#include "core/fitted_text.h"
#include "core/play_mode.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "screens/message_boxes.h"
#include "screens/pictures.h"
#include "screens/start_up.h"
#include "toolkit/dialogs.h"

namespace rw {
namespace {

constexpr const char* kTitleWords[] = {"king", "earl", "son", "of", "the", "queen"};
constexpr const char* kSeparators = " ,-";

// The description each personality shares with its family; the strong player's own after them.
constexpr int16_t kInfoFileNumbers[kPersonalities + 1] = {0,  15, 3,  1,  1,  2,  2,  4,  4,  5,
                                                          6,  7,  7,  8,  8,  8,  9,  10, 10, 10,
                                                          11, 11, 12, 12, 12, 13, 14, 14, 14, 16};
constexpr int16_t kInfoPages = 5;
constexpr int16_t kInfoWidth = 395;
constexpr int16_t kInfoHeight = 270;
constexpr int kCaptionWidth = 39;
constexpr int16_t kInfoX = 9;  // where the dialog shows a personality's pages
constexpr int16_t kInfoY = 105;

// Wide enough for the entry to show a whole name: a box 8 x 18 + 40 wide shows 19 characters.
constexpr const char* kMidgardBlanks = "                  ";             // 18
constexpr const char* kAsgardBlanks = "                              ";  // 30

constexpr int kBlinks = 4;
constexpr int kBlinkShownMs = 200;
constexpr int kBlinkGoneMs = 75;

const char* side_caption(int16_t side) {
    return side == -1 ? "BLACK PIECES" : "WHITE PIECES";
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The first 19 characters of a text: what the comparisons see of it.
std::string compared_part(const char* text) {
    return std::string(text).substr(0, kNameCompareLength);
}

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char p, char q) { return lower(p) == lower(q); });
}

// The first personality whose name is the text, in any case; -1 when none is.
int16_t exact_personality(const std::string& copy) {
    for (int16_t i = 0; i < Offered_players(); ++i) {
        if (equal_ignoring_case(compared_part(ai.asgard_name[i]), copy)) {
            return i;
        }
    }
    return -1;
}

// The Asgard player dialog. Outside the classic mode Up and Down put the offered players' names
// into the field in list order, round and round (the cast, then the strong player), so that
// each can be found without knowing the name.
class AsgardBox : public InputInfoWindw {
  public:
    using InputInfoWindw::InputInfoWindw;

  protected:
    bool TakeEvent(const Event& e) override {
        if (!Strong_player_offered() || e.type != 2) {
            return false;
        }
        const auto code = static_cast<uint16_t>(e.key);
        const int step = code == bios_code(Key::Down) ? 1 : code == bios_code(Key::Up) ? -1 : 0;
        if (step == 0) {
            return false;
        }
        const int count = Offered_players();
        const int16_t shown = exact_personality(compared_part(text));
        const int next = shown < 0 ? (step > 0 ? 0 : count - 1) : (shown + step + count) % count;
        SetText(compared_part(ai.asgard_name[next]).c_str());
        return true;
    }
};

std::unique_ptr<InputInfoWindw> open_asgard_dialog(int16_t x, int16_t y, int16_t side,
                                                   const std::string& text) {
    std::unique_ptr<InputInfoWindw> dialog =
        make_or_exit<AsgardBox>("get_name", x, y, side_caption(side),
                                "Asgard player:", kAsgardBlanks, text.c_str(), int16_t{2});
    dialog->DrawWindow();
    return dialog;
}

}  // namespace

std::string info_page_name(int16_t index, int16_t page) {
    char name[32];
    std::snprintf(name, sizeof name, "rsys/skras%d%c.cod", kInfoFileNumbers[index], 'a' + page);
    return name;
}

int16_t nearest_personality(const std::string& typed, int16_t* distance) {
    const std::string copy = compared_part(typed.c_str());
    int16_t best = 0;
    int16_t best_distance = 101;
    for (int16_t i = 0; i < Offered_players(); ++i) {
        const std::string name = compared_part(ai.asgard_name[i]);
        int16_t d = name_distance(name, copy);
        if (d > kMatchThreshold) {
            d = name_distance(main_word(name), main_word(copy));
        }
        if (d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    *distance = best_distance;
    return best;
}

int16_t name_distance(const std::string& a, const std::string& b) {
    const size_t longer = std::max(a.size(), b.size());
    if (longer == 0) {
        // Two empty names (titles only on both sides) are no match.
        return 100;
    }
    // Levenshtein, one row of the table at a time.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const size_t cost = lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1;
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = above;
        }
    }
    return static_cast<int16_t>(row[b.size()] * 100 / longer);
}

std::string main_word(const std::string& name) {
    std::string copy = name;
    while (!copy.empty()) {
        copy.erase(0, std::min(copy.find_first_not_of(kSeparators), copy.size()));
        const size_t n = std::min(copy.find_first_of(kSeparators), copy.size());
        // A title, or the beginning of one ("th", "Ear"), is passed over.
        const bool title =
            std::any_of(std::begin(kTitleWords), std::end(kTitleWords), [&](const char* t) {
                return n <= std::strlen(t) &&
                       equal_ignoring_case(copy.substr(0, n), std::string(t, n));
            });
        if (!title) {
            // The separator right after the word stays with it.
            copy.resize(std::min(n + 1, copy.size()));
            break;
        }
        copy.erase(0, n);
    }
    return copy;
}

int16_t get_midgard_name(int16_t x, int16_t y, char* buffer, int16_t side, const char* proposed) {
    auto dialog = make_or_exit<InputWindw>("get_name", x, y, side_caption(side),
                                           "Midgard player:", kMidgardBlanks, proposed, int16_t{2});
    dialog->DrawWindow();
    const int16_t answer = dialog->Run();
    const std::string text = dialog->text;
    dialog.reset();
    if (answer == kResultCancel) {
        return 1;
    }
    std::memset(buffer, 0, kNameCompareLength + 1);
    if (text.empty()) {
        std::strcpy(buffer, "You");
    } else if (!Long_names_cut()) {
        std::strncpy(buffer, text.c_str(), kNameCompareLength);
    } else {
        // A longer name is cut with "..." wherever it is shown.
        const std::string name = Cut_at_end(text, kNameCompareLength);
        std::strncpy(buffer, name.c_str(), kNameCompareLength);
    }
    return 0;
}

int16_t get_asgard_player(int16_t x, int16_t y, int16_t* index, int16_t side,
                          const char* proposed) {
    std::string text = proposed != nullptr ? proposed : "";
    std::string copy = compared_part(text.c_str());
    std::unique_ptr<InputInfoWindw> dialog = open_asgard_dialog(x, y, side, text);
    int16_t answer = kResultNone;
    for (;;) {
        dialog->SetText(copy.c_str());
        answer = dialog->Run();
        if (answer == kResultCancel) {
            break;
        }
        text = dialog->text;
        copy = compared_part(text.c_str());
        if (copy.empty()) {
            break;
        }
        const int16_t found = exact_personality(copy);
        if (found >= 0 && answer == kResultInfo) {
            dialog.reset();
            asgard_info(kInfoX, kInfoY, found, ai.asgard_name[found]);
            dialog = open_asgard_dialog(x, y, side, text);
            continue;
        }
        if (found >= 0) {
            *index = found;
            break;
        }
        int16_t distance = 0;
        const int16_t closest = nearest_personality(copy, &distance);
        // The typed text blinks: the program has looked it up.
        for (int i = 0; i < kBlinks; ++i) {
            delay(kBlinkShownMs);
            dialog->SetText("");
            delay(kBlinkGoneMs);
            dialog->SetText(text.c_str());
        }
        if (distance > kMatchThreshold) {
            dialog.reset();
            OKmsg("No one of that name found.", kAsgardBlanks, 8, x, y);
            dialog = open_asgard_dialog(x, y, side, text);
        } else {
            // The nearest name is offered; a second OK takes it.
            text = compared_part(ai.asgard_name[closest]);
            copy = text;
        }
    }
    dialog.reset();
    return answer == kResultCancel ? 1 : 0;
}

void asgard_info(int16_t x, int16_t y, int16_t index, const char* name) {
    std::string caption_text = std::string("Asgard Player: ") + name;
    caption_text.resize(std::max<size_t>(caption_text.size(), kCaptionWidth), ' ');
    const std::string blanks(kCaptionWidth, ' ');
    auto window = make_or_exit<CapButLTWindw>("asgard_info_windw", x, y, kInfoWidth, kInfoHeight,
                                              int16_t{1}, int16_t{0}, blanks.c_str(), int16_t{1},
                                              "^PREVIOUS", "^NEXT", "^EXIT INFO");
    int16_t page = 0;
    const std::string first = info_page_name(index, page);
    if (text_to_pane_short(first.c_str(), window.get(), kCodedText) != 0) {
        const std::string message = "Can't open coded file: " + first;
        Fatal_exit(message.c_str(), -1, -1, 1);
    }
    int16_t answer = kResultNone;
    while (answer != kResultExitInfo) {
        const std::string caption =
            caption_text.substr(0, kCaptionWidth - 2) + " " + static_cast<char>('1' + page);
        window->SetCaption(caption.c_str());
        answer = window->Run();
        int16_t next = page;
        if (answer == kResultPrevious && page > 0) {
            --next;
        } else if (answer == kResultNext && page < kInfoPages - 1) {
            ++next;
        }
        // A page that is not there leaves the window as it was: the personality has fewer.
        if (next != page && text_to_pane_short(info_page_name(index, next).c_str(), window.get(),
                                               kCodedText) == 0) {
            page = next;
        }
    }
    window.reset();
    fill_box(x, y, static_cast<int16_t>(x + kInfoWidth), static_cast<int16_t>(y + kInfoHeight), 7);
}

}  // namespace rw
