// The texts and the player's message at the end of a game, and the game's end-of-game check.
#include "game/ending_message.h"

#include <cstdio>
#include <iterator>

#include "ai/ai_state.h"
#include "core/play_mode.h"
#include "files/record.h"
#include "game/control_state.h"
#include "game/game_screens.h"
#include "rules/game_rules.h"

namespace rw {
namespace {

// The texts of old of each ending, in the order of EndReason (the first: a game that goes on).
constexpr EndingTexts kOldTexts[kEndReasons] = {
    {},
    {"White Wins!", "", 7, 121, 137, "White Wins!", "White Wins!\n", ""},
    {"Black Wins!", "", 7, 121, 137, "Black Wins!", "Black Wins!\n", ""},
    {"The game is a draw!", "(Position repeated 3 times).", 7, 84, 137,
     "The game is a draw!  (Position repeated 3 times).", "The game is a draw!  ",
     "(Position repeated 3 times).\n"},
    {"The game is a draw!", "(No legal moves).", 7, 115, 137,
     "The game is a draw!  (No legal moves).", "The game is a draw!  ", "(No legal moves).\n"},
    {"The game is a draw! (Maximum", "number of moves reached).", 7, 84, 137,
     "The game is a draw! (Maximum number of moves reached).", "The game is a draw! (Maximum ",
     "number of moves reached).\n"},
};

// "White wins" or "Black wins".
std::string winner_words(int16_t winner) {
    // Any value other than kWhite reads as black, so it is only reached with a nonzero winner:
    // both callers below use it in the branches where status.winner is not 0.
    return winner == kWhite ? "White wins" : "Black wins";
}

}  // namespace

// Picks the row of kOldTexts by the ending's index. A named winner always gives the king-escaped
// or king-captured row, whatever the reason, so a repetition that white wins shows "White Wins!".
// A draw keeps its own reason's row.
EndingTexts Ending_texts(const GameStatus& status) {
    // The ends of other rule sets that name a winner close as our own wins do.
    const EndReason as = status.winner == kWhite   ? EndReason::kKingEscaped
                         : status.winner == kBlack ? EndReason::kKingCaptured
                                                   : status.reason;
    const auto k = static_cast<size_t>(as);
    // An index past the table yields the default EndingTexts, whose box and record texts are
    // empty.
    return k < std::size(kOldTexts) ? kOldTexts[k] : EndingTexts{};
}

// Builds the sentence from the reason and, after the switch, the line from the person's side. A
// game that goes on returns both strings empty.
EndingMessage Ending_message(const GameStatus& status) {
    EndingMessage m;
    switch (status.reason) {
        case EndReason::kGoingOn:
            return m;
        case EndReason::kKingEscaped:
            // The corner wording is used only for another rule set whose king escapes to a corner;
            // our own rules and edge-escape sets say "escaped to".
            m.sentence =
                Game_rules().escape == Escape::kCorner && !Game_plays_own_rules()
                    ? "White wins: the king reached the corner " + Square_name(status.square) + "."
                    : "White wins: the king escaped to " + Square_name(status.square) + ".";
            break;
        case EndReason::kKingCaptured:
            m.sentence = "Black wins: the king was captured on " + Square_name(status.square) + ".";
            break;
        case EndReason::kRepetition:
            // A winner of 0 is a plain draw by repetition; otherwise the rule set turned the
            // repetition into a win.
            if (status.winner == 0) {
                m.sentence = "Draw: the same position came a third time.";
            } else {
                // The side that brought the position loses under tfr:w and wins under tfr:l.
                const bool mover_loses = Game_rules().repetition == Repetition::kMoverLoses;
                // The mover is the winner's negation under kMoverLoses (the side opposite the
                // winner), and the winner itself otherwise.
                const int16_t mover = mover_loses ? -status.winner : status.winner;
                m.sentence = winner_words(status.winner) + ": " + Colour_name(mover) +
                             " brought the same position a third time" +
                             (mover_loses ? " and loses." : " and wins.");
            }
            break;
        case EndReason::kNoLegalMove:
            m.sentence =
                status.winner == 0
                    ? std::string("Draw: no legal move for ") + Colour_name(status.stuck_side) + "."
                    : winner_words(status.winner) + ": " + Colour_name(status.stuck_side) +
                          " has no legal move.";
            break;
        case EndReason::kMoveLimit:
            // The limit is printed from kHistorySize, so the sentence follows the size of the
            // history table.
            m.sentence = "Draw: " + std::to_string(kHistorySize) + " half-moves.";
            break;
        case EndReason::kEdgeFort:
            m.sentence = "White wins: an edge fort on " + Square_name(status.square) +
                         "; the king cannot be reached.";
            break;
        case EndReason::kSurrounded:
            m.sentence = "Black wins: the defenders are surrounded.";
            break;
    }
    const Params& p = game.params;
    // Only game type 1 with a winner gets a personal line. A winner equal to midgard_colour gives
    // "You win."; otherwise the winning side's name from players is used. Draws leave the line
    // empty.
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

// Greedy wrap at blanks. At width 24, "White wins: the king escaped to f7." fills "White wins: the
// king" (20 characters); adding "escaped" would need 28, so that line is pushed and the text ends
// as a second line, "escaped to f7.". Empty text gives no lines.
std::vector<std::string> Wrapped_lines(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        const size_t end = text.find(' ', i);
        std::string word = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
        i = end == std::string::npos ? text.size() : end + 1;
        // A word longer than width first flushes the current line, then is pushed in width-sized
        // pieces. A 30-character word at width 24 pushes 24 characters and keeps the last 6 as the
        // word.
        while (word.size() > width) {
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, width));
            word = word.substr(width);
        }
        // Two blanks in a row, or a leading blank, give an empty word, which adds nothing.
        if (word.empty()) {
            continue;
        }
        // The 1 counts the blank that would join the word to the line.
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
    if (!Ending_says_how()) {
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
    // Lines go to pane rows 1 to kInfoLines-1, so at most five are written and the rest are
    // dropped. Each wrapped line already fits kPaneLineSize-1 characters.
    for (size_t k = 0; k < lines.size() && k + 1 < kInfoLines; ++k) {
        std::snprintf(control.eval_windw_lines[k + 1], kPaneLineSize, "%s", lines[k].c_str());
    }
    // The pane stops at an empty line: the offer follows the texts.
    if (Ask_mani_offered() && lines.size() + 1 < kInfoLines) {
        std::snprintf(control.eval_windw_lines[lines.size() + 1], kPaneLineSize, "%s",
                      "A: ask Mani about it");
    }
    screens.show_move_panes();
    // The box shows the sentence and the personal line whole, not wrapped.
    screens.OKmsg(m.sentence.c_str(), m.personal.c_str(), 7, -1, -1);
}

GameStatus Check_if_done() {
    const GameStatus status = Check_end_of_game();
    if (status.Over()) {
        GameScreens& screens = game_screens();
        screens.show_to_move();
        screens.show_game_finished();
        screens.show_ending(status);
        // A game without a record (self-play without a saved game, the engine, the referee)
        // writes nothing.
        const EndingTexts t = Ending_texts(status);
        Record_write(t.record_part1);
        // The win rows carry the whole closing line and its line end in record_part1 and leave
        // record_part2 empty; only the draws split it.
        if (*t.record_part2 != '\0') {
            Record_write(t.record_part2);
        }
    }
    // This runs whether or not the game ended, and also when reopen_failed is set, so an earlier
    // failed reopen is tried again.
    if (record.record_file != nullptr || record.reopen_failed) {
        Open_record(0, 0);
    }
    return status;
}

}  // namespace rw
