// The player's message at the end of a game.
#include "game/ending_message.h"

#include <cstdio>

#include "ai/ai_state.h"
#include "core/play_mode.h"
#include "game/control_state.h"
#include "game/game_notes.h"
#include "game/game_screens.h"

namespace rw {
namespace {

std::string square_name(const Square& s) {
    return std::string(1, static_cast<char>('a' + s.col)) + std::to_string(s.row + 1);
}

const char* side_name(int16_t side) {
    return side == kBlack ? "black" : "white";
}

}  // namespace

EndingMessage Ending_message(const GameStatus& status) {
    EndingMessage m;
    switch (status.reason) {
        case EndReason::kGoingOn:
            return m;
        case EndReason::kKingEscaped:
            m.sentence = "White wins: the king escaped to " + square_name(status.square) + ".";
            break;
        case EndReason::kKingCaptured:
            m.sentence = "Black wins: the king was captured on " + square_name(status.square) + ".";
            break;
        case EndReason::kRepetition:
            m.sentence = "Draw: the same position came a third time.";
            break;
        case EndReason::kNoLegalMove:
            m.sentence =
                std::string("Draw: no legal move for ") + side_name(status.stuck_side) + ".";
            break;
        case EndReason::kMoveLimit:
            m.sentence = "Draw: " + std::to_string(kHistorySize) + " half-moves.";
            break;
    }
    const Params& p = game.params;
    if (p.game_type == 1 && status.winner != 0) {
        if (status.winner == p.midgard_colour) {
            m.personal = "You win.";
        } else {
            const char* name = status.winner == kWhite ? players.white_name : players.black_name;
            m.personal = std::string(name) + " wins.";
        }
    }
    return m;
}

std::vector<std::string> Wrapped_lines(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text.find(' ', i);
        std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? text.size() : end + 1;
        while (word.size() > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, width));
            word = word.substr(width);
        }
        if (word.empty()) {
            continue;
        }
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void Show_ending(const GameStatus& status, const EndingTexts& t) {
    GameScreens& screens = game_screens();
    if (Classic_mode()) {
        screens.OKmsg(t.box_line1, t.box_line2, t.box_colour, t.box_x, t.box_y);
        return;
    }
    const EndingMessage m = Ending_message(status);
    // The pane keeps "Game finished." on its first line; the sentence and the person's line
    // follow, each from a line of its own.
    std::vector<std::string> lines = Wrapped_lines(m.sentence, kPaneLineSize - 1);
    for (const std::string& line : Wrapped_lines(m.personal, kPaneLineSize - 1)) {
        lines.push_back(line);
    }
    for (size_t k = 0; k < lines.size() && k + 1 < kInfoLines; ++k) {
        std::snprintf(control.eval_windw_lines[k + 1], kPaneLineSize, "%s", lines[k].c_str());
    }
    // The pane stops at an empty line: the offer follows the texts.
    if (Ask_mani_offered() && lines.size() + 1 < kInfoLines) {
        std::snprintf(control.eval_windw_lines[lines.size() + 1], kPaneLineSize, "%s",
                      "A: ask Mani about it");
    }
    screens.show_move_panes();
    screens.OKmsg(m.sentence.c_str(), m.personal.c_str(), 7, -1, -1);
}

}  // namespace rw
