// The self-play game loop.
#include "game/selfplay.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ai/profiles.h"
#include "ai/search.h"
#include "game/make_move.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace rw {
namespace {

// The word the self-play output ends with for a game that has ended: the winner's colour, or
// the draw's kind.
std::string outcome_of(const GameStatus& status) {
    if (!status.Over()) {
        return "unfinished";
    }
    if (status.winner != 0) {
        return Colour_name(status.winner);
    }
    return status.reason == EndReason::kRepetition  ? "draw-repetition"
           : status.reason == EndReason::kMoveLimit ? "draw-" + std::to_string(kHistorySize)
                                                    : "draw-nomoves";
}

// A personality drawn as for a first game: 1 ... 28, never `other`.
int16_t draw_personality(int16_t other) {
    int16_t k;
    do {
        k = static_cast<int16_t>(
            1 + ((kPersonalities - 1) * static_cast<int32_t>(Random_number())) / 32768);
    } while (k == other);
    return k;
}

void copy_name(char* to, size_t size, int16_t personality) {
    std::memset(to, 0, size);
    const char* name = ai.asgard_name[personality];
    std::memcpy(to, name, std::min(strnlen(name, kNameSize), size - 1));
}

}  // namespace

void Self_play(const SelfPlayOptions& options, std::FILE* out) {
    New_computer_game(options.size, options.level);

    const bool need_file = !options.black_profile_given || !options.white_profile_given;
    if (need_file) {
        Read_strategy_file();
    }
    // A side plays its given personality, or the given profile (personality 0 then stands in for
    // the name), or one drawn as for a first game: white's first, then black's unlike white's (a
    // drawn personality is never 0). Only what a side plays with is drawn, and the game's own
    // random numbers start from the seed again after the drawing, so giving a side what the seed
    // draws for it plays the same game.
    Seed_random(options.seed);
    players.white_personality = options.white >= 0            ? options.white
                                : options.white_profile_given ? 0
                                                              : draw_personality(-1);
    players.black_personality = options.black >= 0 ? options.black
                                : options.black_profile_given
                                    ? 0
                                    : draw_personality(players.white_personality);
    Seed_random(options.seed);
    copy_name(players.black_name, sizeof players.black_name, players.black_personality);
    copy_name(players.white_name, sizeof players.white_name, players.white_personality);
    Apply_settings();
    if (options.black_profile_given) {
        std::memcpy(ai.active_profile[0], options.black_profile, sizeof ai.active_profile[0]);
    }
    if (options.white_profile_given) {
        std::memcpy(ai.active_profile[1], options.white_profile, sizeof ai.active_profile[1]);
    }

    Start_position();
    if (options.on_start != nullptr) {
        options.on_start();
    }
    Check_end_of_game();
    GameStatus status;
    while (!game.game_over && game.moves_played < options.max_half_moves) {
        const Move m = calculate();
        if (m == no_move) {
            game.game_over = 1;
            status = No_legal_move_status(game.side);
            break;
        }
        const int16_t score = ai.score[0];
        const int16_t pv_end = ai.pv_end[0];
        const int16_t captured = Make_move(m, 0, 0);
        char text[kMoveTextSize];
        std::fprintf(out, "%d %s %d %d %d\n", game.moves_played, Format_move(m, text), captured,
                     score, pv_end);
    }
    if (game.game_over && !status.Over()) {
        status = Game_status(StatusCheck::kWithoutMoves);
    }
    std::fprintf(out, "RESULT %s\n", game.game_over ? outcome_of(status).c_str() : "unfinished");
}

std::string Self_play_text(const SelfPlayOptions& options) {
    std::FILE* out = std::tmpfile();
    if (out == nullptr) {
        return "no temporary file for the game's lines\n";
    }
    Self_play(options, out);
    std::rewind(out);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
        text += buffer;
    }
    std::fclose(out);
    return text;
}

}  // namespace rw
