// Replay helpers for the settings menu, player selection and the tutorial: waiting for their
// screens and dialogs, typing into the name dialogs, and names to type from the cast the program
// reads.
#pragma once

#include <cctype>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "replay_fixture.h"
#include "screens/player_select.h"

namespace rw::test {

// Holds the script until the settings menu is up.
inline hl::Step settings_up() {
    return wait_for_text(407 + 113 - 72, 44 + 12, "GAME SETTINGS MENU", 13);
}

// Where the settings menu writes its items: the left of their text, and the top of item n
// (1 for the first).
inline constexpr int kItemX = 407 + 14;
inline int item_y(int item) {
    return 44 + 24 + 11 * (item - 1);
}

// The dialogs the panels open.
inline constexpr int kAsgardX = 70;
inline constexpr int kAsgardY = 150;
inline hl::Step asgard_dialog_up() {
    return wait_for_text(kAsgardX + 140 - 56, kAsgardY + 56, "Asgard player:", 14);
}
inline hl::Step midgard_dialog_up() {
    return wait_for_text(114 + 92 - 60, 150 + 56, "Midgard player:", 14);
}
// The text in the Asgard dialog's field.
inline std::string asgard_text() {
    return text_at(kAsgardX + 15, kAsgardY + 88, 31, 15);
}
// Replaces the dialog's text: Backspace over what is there, then the new text.
inline std::vector<hl::Step> retype(const std::string& text) {
    std::vector<hl::Step> s;
    for (int i = 0; i < 25; ++i) {
        s.push_back(hl::key(Key::Backspace));
    }
    add(s, type_text(text));
    return s;
}

// Names to type, chosen from the cast the program reads: one exact (in mixed case), one with a
// letter wrong, one that only its main word finds (after "the earl"), and one far from all.
struct TypedNames {
    int16_t exact = -1;
    std::string exact_typed;
    int16_t misspelt = -1;
    std::string misspelt_typed;
    int16_t titled = -1;
    std::string titled_typed;
    std::string nobody = "Qzxwqzxw Vyk";
};

inline bool is_a_name(const std::string& typed) {
    for (int i = 0; i < kPersonalities; ++i) {
        if (name_distance(ai.asgard_name[i], typed) == 0) {
            return true;
        }
    }
    return false;
}

inline TypedNames pick_names() {
    TypedNames n;
    n.exact = 5;
    for (char c : std::string(ai.asgard_name[n.exact])) {
        n.exact_typed += static_cast<char>(std::isupper(static_cast<unsigned char>(c))
                                               ? std::tolower(static_cast<unsigned char>(c))
                                               : std::toupper(static_cast<unsigned char>(c)));
    }
    int16_t d = 0;
    for (int16_t i = 0; i < kPersonalities && n.misspelt < 0; ++i) {
        std::string typed = ai.asgard_name[i];
        if (typed.size() < 8 || i == n.exact ||
            !std::isalpha(static_cast<unsigned char>(typed[2]))) {
            continue;
        }
        typed[2] = typed[2] == 'x' ? 'q' : 'x';
        if (!is_a_name(typed) && nearest_personality(typed, &d) == i && d <= kMatchThreshold) {
            n.misspelt = i;
            n.misspelt_typed = typed;
        }
    }
    for (int16_t i = 0; i < kPersonalities && n.titled < 0; ++i) {
        std::string word = main_word(ai.asgard_name[i]);
        while (!word.empty() && std::string(" ,-").find(word.back()) != std::string::npos) {
            word.pop_back();
        }
        const std::string typed = "the earl " + word;
        bool whole_too_far = true;
        for (int q = 0; q < kPersonalities; ++q) {
            whole_too_far =
                whole_too_far && name_distance(ai.asgard_name[q], typed) > kMatchThreshold;
        }
        if (!word.empty() && whole_too_far && nearest_personality(typed, &d) == i && i != n.exact &&
            i != n.misspelt) {
            n.titled = i;
            n.titled_typed = typed;
        }
    }
    return n;
}

// Holds the script until the tutorial's menu is up.
inline hl::Step tutorial_up() {
    return wait_for_text(410 + 110 - 52, 44 + 12, "TUTORIAL MENU", 13);
}

}  // namespace rw::test
