// runeward-tool tutorial: turns the tutorial's board diagrams and move lists into the saved
// games rsys/skrtut00.rwg ... skrtut12.rwg.
//
// The source holds one block per position, in order 0, 1, 2, ...:
//   position K          starts the block of position K
//   layout              the initial layout of the board
//   board               followed by one line per row, top row first: the row number, then a
//                       cell per column: B black, W white, K the king, . empty
//   last X-Y            the position shown arose from the move X-Y of the side not to move
//                       (the tool takes the piece back to X and plays the move)
//   from J              starts from position J as written (read back from its file)
//   moves X-Y ...       half-moves played from there, the side to move first
// Every move is checked with the game's rules and played the way the tutorial plays it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "files/record.h"
#include "game/clear_game.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "private_data_folder.h"
#include "tool_command.h"
#include "tutorial/tutorial_moves.h"

namespace rw::tool {
namespace {

constexpr int16_t kTutorialSize = 11;

struct Source {
    std::ifstream in;
    std::string path;
    int line = 0;
    bool failed = false;

    bool next(std::string* text) {
        while (std::getline(in, *text)) {
            ++line;
            const size_t hash = text->find('#');
            if (hash != std::string::npos) {
                text->erase(hash);
            }
            if (text->find_first_not_of(" \t\r") != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool error(const std::string& why) {
        std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, why.c_str());
        failed = true;
        return false;
    }
};

std::string position_file(const std::string& folder, int k) {
    char name[32];
    std::snprintf(name, sizeof name, "/skrtut%02d.rwg", k);
    return folder + name;
}

// A fresh game between two Midgard players on the tutorial's board, nothing on it yet.
void new_game() {
    game.params.board_size = kTutorialSize;
    game.params.game_type = 2;
    game.params.midgard_colour = -1;
    game.params.level[0] = game.params.level[1] = 2;
    Clear_game();
    players.black_personality = 1;
    players.white_personality = 2;
    for (char* name : {players.black_name, players.white_name, players.midgard_name[0],
                       players.midgard_name[1]}) {
        std::strcpy(name, "You");
    }
    Apply_settings();
    control.no_game = 0;
}

bool read_board(Source& src) {
    std::vector<std::string> rows;
    std::string text;
    for (int row = kTutorialSize; row >= 1; --row) {
        if (!src.next(&text)) {
            return src.error("the board ends early");
        }
        std::istringstream cells(text);
        int number = 0;
        cells >> number;
        if (number != row) {
            return src.error("expected the row " + std::to_string(row));
        }
        std::string cell, line;
        while (cells >> cell) {
            if (cell.size() != 1 || std::strchr("BWK.", cell[0]) == nullptr) {
                return src.error("a cell is one of B, W, K and .");
            }
            line += cell;
        }
        if (line.size() != static_cast<size_t>(kTutorialSize)) {
            return src.error("a row has eleven cells");
        }
        rows.push_back(line);
    }
    int kings = 0;
    for (const std::string& r : rows) {
        kings += static_cast<int>(std::count(r.begin(), r.end(), 'K'));
    }
    if (kings != 1) {
        return src.error("the board needs one king");
    }
    std::vector<const char*> pointers;
    for (const std::string& r : rows) {
        pointers.push_back(r.c_str());
    }
    Set_up_position(pointers.data(), kTutorialSize, -1);
    return true;
}

bool play(Source& src, const std::string& text) {
    Move m{};
    if (!Read_move(text.c_str(), &m) || Tutorial_move(m) < 0) {
        return src.error("the move " + text + " is not legal here");
    }
    return true;
}

// The side not to move has just played text: the piece goes back to where it came from, and
// the move is played again so that the history holds it.
bool last_move(Source& src, const std::string& text) {
    Move m{};
    if (!Read_move(text.c_str(), &m) || m.to_row >= kTutorialSize || m.to_col >= kTutorialSize ||
        m.from_row >= kTutorialSize || m.from_col >= kTutorialSize || game.moves_played != 0) {
        return src.error("last needs a move on the board, right after the diagram");
    }
    int16_t& to = game.board[m.to_row][m.to_col];
    int16_t& from = game.board[m.from_row][m.from_col];
    if (to == kEmpty || from != kEmpty) {
        return src.error("last " + text + " needs a piece on its square and an empty start");
    }
    const int16_t piece = to;
    int16_t before[kMaxBoard][kMaxBoard];
    std::memcpy(before, game.board, sizeof before);
    from = piece;
    to = kEmpty;
    if (piece == kKing) {
        game.king_row = m.from_row;
        game.king_col = m.from_col;
    }
    game.side = piece == kBlack ? kBlack : kWhite;
    game.player = piece == kBlack ? 0 : 1;
    game.past_board_top = -1;
    Pack_position();
    if (!play(src, text)) {
        return false;
    }
    if (std::memcmp(before, game.board, sizeof before) != 0) {
        return src.error("last " + text + " captures: the diagram would not be what it shows");
    }
    return true;
}

bool load(Source& src, const std::string& folder, int k) {
    std::string reason;
    const auto saved = Read_saved_game_file(position_file(folder, k), &reason);
    if (saved == nullptr) {
        return src.error("position " + std::to_string(k) + " cannot be read: " + reason);
    }
    Install_saved_game(*saved);
    return true;
}

bool save(Source& src, const std::string& folder, int k) {
    // A position that ends the game (the king taken on page 15) is saved as a finished game.
    if (Game_status(StatusCheck::kWithoutMoves).Over()) {
        game.game_over = 1;
    }
    Open_record(1, 1);
    Write_record_header(players.black_name, players.white_name);
    int16_t status = kSaveFailed;
    Save_game(1, position_file(folder, k).c_str(), 1, 0, &status);
    Close_record();
    return status == kSaveDone || src.error("cannot write " + position_file(folder, k));
}

// Reads one block (its "position" line already read into text); leaves the next block's first
// line in text. Returns false at a fault.
bool build_position(Source& src, const std::string& folder, int k, std::string* text, bool* more) {
    new_game();
    bool placed = false;
    *more = false;
    while (src.next(text)) {
        std::istringstream words(*text);
        std::string word;
        words >> word;
        if (word == "position") {
            *more = true;
            break;
        }
        if (word == "layout") {
            Start_position();
            placed = true;
        } else if (word == "board") {
            placed = read_board(src);
        } else if (word == "from") {
            int j = -1;
            words >> j;
            placed = j >= 0 && j < k ? load(src, folder, j)
                                     : src.error("from needs an earlier position");
        } else if (word == "last" && placed) {
            std::string m;
            words >> m;
            placed = last_move(src, m);
        } else if (word == "moves" && placed) {
            std::string m;
            while (placed && words >> m) {
                placed = play(src, m);
            }
        } else {
            return src.error("unexpected \"" + word + "\"");
        }
        if (!placed) {
            return false;
        }
    }
    if (!placed) {
        return src.error("position " + std::to_string(k) + " has no board");
    }
    return save(src, folder, k);
}

int run_tutorial(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: runeward-tool tutorial SOURCE FOLDER\n");
        return 2;
    }
    Source src;
    src.path = args[0];
    src.in.open(src.path);
    if (!src.in) {
        std::fprintf(stderr, "cannot read %s\n", src.path.c_str());
        return 1;
    }
    // The working record each position's saved game takes its record from is kept apart from
    // the game's own where the tool runs.
    const PrivateDataFolder folder;
    if (!folder.Made()) {
        return 1;
    }
    std::string text;
    bool more = src.next(&text);
    int k = 0;
    while (more) {
        std::istringstream words(text);
        std::string word;
        int number = -1;
        words >> word >> number;
        if (word != "position" || number != k) {
            src.error("expected \"position " + std::to_string(k) + "\"");
            return 1;
        }
        if (!build_position(src, args[1], k, &text, &more)) {
            return 1;
        }
        ++k;
    }
    std::printf("%d tutorial positions written to %s\n", k, args[1].c_str());
    return 0;
}

const RegisterCommand tutorial_command({"tutorial", "SOURCE FOLDER", run_tutorial});

}  // namespace
}  // namespace rw::tool
