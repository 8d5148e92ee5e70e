// runeward-tool selfplay: a computer-against-computer game without a screen, move by move.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "ai/ai_state.h"
#include "files/coded_file.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "game/selfplay.h"
#include "private_data_folder.h"
#include "tool_command.h"

namespace rw::tool {
namespace {

// Highest thinking level the settings allow for sizes 5, 7, 9, 11 and 13.
constexpr int kHighestLevel[5] = {8, 7, 6, 5, 4};

// Reads seventeen numbers "u0 ... u16"; false (with a message) when the text is not that.
bool parse_profile(const std::string& text, const char* name, int16_t* profile) {
    std::istringstream in(text);
    long value = 0;
    int count = 0;
    while (in >> value) {
        if (count == kProfileSize || value < -32768 || value > 32767) {
            count = -1;
            break;
        }
        profile[count++] = static_cast<int16_t>(value);
    }
    if (count != kProfileSize || !in.eof()) {
        std::fprintf(stderr, "%s needs seventeen numbers from -32768 to 32767 in quotes\n", name);
        return false;
    }
    return true;
}

// With --save the game keeps its working record (in a folder of its own, so that the game's
// working record where the tool runs is left alone) and move list, which the game's move step
// writes, and is written at the end with the game's own saved-game writer.
void start_record() {
    control.no_game = 0;
    Open_record(1, 1);
    Write_record_header(players.black_name, players.white_name);
}

int save_game(const std::string& path) {
    // A side without a legal move ended the game: the record gets the draw's closing line.
    if (game.game_over == 1 && Ended_game_status().reason == EndReason::kNoLegalMove) {
        Record_write((Closing_line() + "\n").c_str());
        Open_record(0, 0);
    }
    return Save_played_game(path);
}

int run_selfplay(const std::vector<std::string>& args) {
    long size = 0;
    long level = 0;
    long black = 0;
    long white = 0;
    long seed = 0;
    long max_half_moves = 0;
    if (!int_option(args, "--size", 13, &size) || !int_option(args, "--level", 1, &level) ||
        !int_option(args, "--black", -1, &black) || !int_option(args, "--white", -1, &white) ||
        !int_option(args, "--seed", 1, &seed) ||
        !int_option(args, "--max-half-moves", kHistorySize, &max_half_moves)) {
        return 2;
    }
    if (size < 5 || size > 13 || size % 2 == 0) {
        std::fprintf(stderr, "--size must be 5, 7, 9, 11 or 13\n");
        return 2;
    }
    const int highest = kHighestLevel[(size - 5) / 2];
    if (level < 1 || level > highest) {
        std::fprintf(stderr, "--level must be 1 ... %d on a %ld x %ld board\n", highest, size,
                     size);
        return 2;
    }
    if ((option(args, "--black") && (black < 0 || black >= kPersonalities)) ||
        (option(args, "--white") && (white < 0 || white >= kPersonalities))) {
        std::fprintf(stderr, "--black and --white take a personality 0 ... %d\n",
                     kPersonalities - 1);
        return 2;
    }
    if (seed < 0 || seed > 0xFFFFFFFFL || max_half_moves < 0) {
        std::fprintf(stderr, "--seed and --max-half-moves take numbers from 0\n");
        return 2;
    }
    SelfPlayOptions options;
    options.size = static_cast<int16_t>(size);
    options.level = static_cast<int16_t>(level);
    options.black = static_cast<int16_t>(black);
    options.white = static_cast<int16_t>(white);
    options.seed = static_cast<uint32_t>(seed);
    options.max_half_moves = static_cast<int>(max_half_moves);
    if (const std::string* text = option(args, "--black-profile")) {
        if (!parse_profile(*text, "--black-profile", options.black_profile)) {
            return 2;
        }
        options.black_profile_given = true;
    }
    if (const std::string* text = option(args, "--white-profile")) {
        if (!parse_profile(*text, "--white-profile", options.white_profile)) {
            return 2;
        }
        options.white_profile_given = true;
    }
    const std::string* save_path = option(args, "--save");
    std::optional<PrivateDataFolder> folder;
    if (save_path != nullptr) {
        if (!folder.emplace().Made()) {
            return 1;
        }
        options.on_start = start_record;
    }
    Self_play(options, stdout);
    if (save_path != nullptr) {
        return save_game(*save_path);
    }
    return 0;
}

const RegisterCommand selfplay_command(
    {"selfplay",
     "--size N --level L [--black K] [--white K] [--black-profile \"u0 ... u16\"] "
     "[--white-profile \"u0 ... u16\"] [--seed S] [--max-half-moves M] [--save FILE]",
     run_selfplay});

}  // namespace
}  // namespace rw::tool
