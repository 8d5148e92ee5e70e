// Reading the strategy file, the active profiles and the search settings of both sides.
#include "ai/profiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "ai/ai_state.h"
#include "ai/search.h"
#include "core/fatal.h"
#include "files/coded_file.h"
#include "rules/rules.h"

namespace rw {
namespace {

constexpr int kNameLimit = 19;     // characters read for a name line, its line end included
constexpr int kNumbersLimit = 78;  // characters read for a numbers line

// Reads at most limit characters, stopping after a line feed; returns how many were read
// (0 at the end of the file). The text is terminated.
int read_limited(TextLines& text, char* buffer, int limit) {
    int count = 0;
    while (count < limit) {
        const int c = text.Get();
        if (c == EOF) {
            break;
        }
        buffer[count++] = static_cast<char>(c);
        if (c == '\n') {
            break;
        }
    }
    buffer[count] = '\0';
    return count;
}

// Scans up to seventeen decimal numbers; the numbers not found keep their values. Each is held
// to the 16-bit range.
void scan_numbers(const char* text, int16_t* numbers) {
    const char* p = text;
    for (int i = 0; i < kProfileSize; ++i) {
        while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
        }
        bool negative = false;
        if (*p == '-' || *p == '+') {
            negative = *p == '-';
            ++p;
        }
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            return;
        }
        long value = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            value = std::min(value * 10 + (*p - '0'), 100000L);
            ++p;
        }
        value = negative ? -value : value;
        numbers[i] = static_cast<int16_t>(std::clamp(value, -32768L, 32767L));
    }
}

// A personality number outside the table (from a damaged saved game) plays as personality 0.
const int16_t* personality_profile(int16_t index) {
    return index >= 0 && index < kPersonalities ? ai.profile[index] : ai.profile[0];
}

bool computer_plays(int16_t colour) {
    const Params& params = game.params;
    return params.game_type == 0 || (params.game_type == 1 && params.midgard_colour == -colour);
}

}  // namespace

void Read_strategy_file(const char* path) {
    std::string decoded;
    if (!Read_coded_file(path, &decoded)) {
        const std::string message = std::string("Can't open file: ") + path;
        Fatal_exit(message.c_str(), -1, -1, 1);
    }
    TextLines text(std::move(decoded));
    char line[kNumbersLimit + 1];
    for (int k = 0; k < kPersonalities; ++k) {
        // The name line: the last character read (the line end) gives way to the terminator.
        if (text.Read_line(line, kNameLimit) > 0) {
            std::memset(ai.asgard_name[k], 0, kNameSize);
            std::memcpy(ai.asgard_name[k], line,
                        std::min<size_t>(std::strlen(line), kNameSize - 1));
        }
        if (read_limited(text, line, kNumbersLimit) > 0) {
            scan_numbers(line, ai.profile[k]);
        }
    }
    std::memcpy(ai.profile[kMidgardSlot], ai.profile[0], sizeof ai.profile[0]);
    // The strong player's name follows the cast's.
    std::memset(ai.asgard_name[kStrongPlayer], 0, kNameSize);
    std::memcpy(ai.asgard_name[kStrongPlayer], kStrongPlayerName, std::strlen(kStrongPlayerName));
}

void Set_profiles() {
    const int16_t* black = computer_plays(-1) ? personality_profile(players.black_personality)
                                              : ai.profile[kMidgardSlot];
    const int16_t* white = computer_plays(1) ? personality_profile(players.white_personality)
                                             : ai.profile[kMidgardSlot];
    std::memcpy(ai.active_profile[0], black, sizeof ai.active_profile[0]);
    std::memcpy(ai.active_profile[1], white, sizeof ai.active_profile[1]);
}

void New_computer_game(int16_t n, int16_t level) {
    Clear_rules_state();
    Clear_search_state();
    Params& params = game.params;
    params.board_size = n;
    params.game_type = 0;
    params.midgard_colour = -1;
    params.level[0] = params.level[1] = level;
}

void Apply_settings() {
    const Params& params = game.params;
    for (int p = 0; p < 2; ++p) {
        ai.max_depth[p] = params.level[p];
        ai.start_depth[p] = 1;
        game.win_offset[p] = static_cast<int16_t>(std::min(13, 3 * params.level[1]));
    }
    Set_profiles();
}

bool Midgard_to_move() {
    const Params& params = game.params;
    return params.game_type == 2 || (params.game_type == 1 && game.side == params.midgard_colour);
}

}  // namespace rw
