// Move and square notation, the sides' names and the initial layouts of the five board sizes.
#include "rules/position.h"
#include "rules/rules.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace rw {
namespace {

// clang-format off
// Rows from row 0 (number 1) upwards; B black, W white, K king, . empty.
const char* const kLayout5[] = {
    ".B.B.",
    "B.W.B",
    ".WKW.",
    "B.W.B",
    ".B.B.",
};

const char* const kLayout7[] = {
    ".BB.BB.",
    "B..W..B",
    "B..W..B",
    ".WWKWW.",
    "B..W..B",
    "B..W..B",
    ".BB.BB.",
};

const char* const kLayout9[] = {
    "...BBB...",
    "....B....",
    "....W....",
    "B...W...B",
    "BBWWKWWBB",
    "B...W...B",
    "....W....",
    "....B....",
    "...BBB...",
};

const char* const kLayout11[] = {
    "...BBBBB...",
    ".....B.....",
    "...........",
    "B....W....B",
    "B...WWW...B",
    "BB.WWKWW.BB",
    "B...WWW...B",
    "B....W....B",
    "...........",
    ".....B.....",
    "...BBBBB...",
};

const char* const kLayout13[] = {
    "...BBBBBBB...",
    "......B......",
    ".............",
    "B.....W.....B",
    "B.....W.....B",
    "B....WWW....B",
    "BB.WWWKWWW.BB",
    "B....WWW....B",
    "B.....W.....B",
    "B.....W.....B",
    ".............",
    "......B......",
    "...BBBBBBB...",
};

// clang-format on

const char* const* layout_for(int n) {
    // Returns null for any size other than the five laid out, so callers must check before reading
    // rows.
    switch (n) {
        case 5:
            return kLayout5;
        case 7:
            return kLayout7;
        case 9:
            return kLayout9;
        case 11:
            return kLayout11;
        case 13:
            return kLayout13;
        default:
            return nullptr;
    }
}

// Every character except B, W and K, the layouts' dot included, becomes an empty cell.
int16_t cell_value(char c) {
    switch (c) {
        case 'B':
            return kBlack;
        case 'W':
            return kWhite;
        case 'K':
            return kKing;
        default:
            return kEmpty;
    }
}

// Reads a square such as "e5" or "m13"; advances *p past it.
bool parse_square(const char** p, int16_t* row, int16_t* col) {
    const char* s = *p;
    // Any letter a to z is taken as a column, whatever the board size; upper case is folded, so
    // "E5" reads as column 4.
    int letter = std::tolower(static_cast<unsigned char>(*s));
    if (letter < 'a' || letter > 'z') {
        return false;
    }
    ++s;
    if (!std::isdigit(static_cast<unsigned char>(*s))) {
        return false;
    }
    int number = 0;
    // At most two digits are read: on a third the loop returns false, so "a100" is refused rather
    // than read as a row.
    for (int digits = 0; std::isdigit(static_cast<unsigned char>(*s)); ++s, ++digits) {
        if (digits == 2) {
            return false;
        }
        number = number * 10 + (*s - '0');
    }
    *col = static_cast<int16_t>(letter - 'a');
    *row = static_cast<int16_t>(number - 1);
    *p = s;
    return true;
}

}  // namespace

std::string Square_name(const Square& s) {
    // Column 10 and row 10 give "k11": the letter is 'a' plus the column, and the number is the
    // row plus one.
    return std::string(1, static_cast<char>('a' + s.col)) + std::to_string(s.row + 1);
}

const char* Colour_name(int16_t side) {
    return side == kBlack ? "black" : "white";
}

char* Format_move(const Move& m, char* out) {
    // The longest move on a 13-square board, such as "m13-m12", is seven characters, well inside
    // kMoveTextSize.
    std::snprintf(out, kMoveTextSize, "%c%d-%c%d", 'a' + m.from_col, m.from_row + 1, 'a' + m.to_col,
                  m.to_row + 1);
    return out;
}

std::string Padded_move(const Move& m) {
    char text[kMoveTextSize];
    std::string out = Format_move(m, text);
    // Rows 0 to 8 print as one digit. Adding a blank for each such row makes every move seven
    // characters wide, from "e5-b5  " to "a10-a11".
    if (m.from_row < 9) {
        out += ' ';
    }
    if (m.to_row < 9) {
        out += ' ';
    }
    return out;
}

bool Read_move(const char* text, Move* m) {
    const char* p = text;
    Move parsed{};
    // The hyphen is read only after the first square parses, and the text must end right after the
    // second square, so trailing blanks are refused. *m is written only on success.
    if (!parse_square(&p, &parsed.from_row, &parsed.from_col) || *p++ != '-' ||
        !parse_square(&p, &parsed.to_row, &parsed.to_col) || *p != '\0') {
        return false;
    }
    *m = parsed;
    return true;
}

void Initial_layout(int16_t n, int16_t board[kMaxBoard][kMaxBoard]) {
    // The whole kMaxBoard square array is cleared first, so cells beyond n stay empty, and an
    // unknown size leaves an all-empty board.
    std::memset(board, 0, sizeof(int16_t) * kMaxBoard * kMaxBoard);
    const char* const* layout = layout_for(n);
    for (int row = 0; layout != nullptr && row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            board[row][col] = cell_value(layout[row][col]);
        }
    }
}

void Set_up_board(int16_t board[kMaxBoard][kMaxBoard], int16_t n) {
    // Unlike Initial_layout, this leaves board untouched for an unknown size and does not clear
    // the cells outside n x n.
    const char* const* layout = layout_for(n);
    if (layout == nullptr) {
        return;
    }
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n; ++col) {
            board[row][col] = cell_value(layout[row][col]);
        }
    }
    // The centre and size index are recomputed from game.params.board_size, not from n.
    Set_board_size(game.params, game.params.board_size);
}

}  // namespace rw
