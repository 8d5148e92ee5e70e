// The typed-move reader.
#include "game/typed_move.h"

#include "rules/game_rules.h"
#include "rules/rules.h"

namespace rw {
namespace {

// Values kept while scanning: beyond the board either way, without overflowing anything.
constexpr long kNumberLimit = 100000;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One "%d": blanks, an optional sign and at least one digit. A number too large for an int is
// kept at the limit, which no board reaches.
bool scan_number(const char** p, long* value) {
    const char* s = *p;
    while (is_blank(*s)) {
        ++s;
    }
    bool negative = false;
    if (*s == '+' || *s == '-') {
        negative = *s == '-';
        ++s;
    }
    if (*s < '0' || *s > '9') {
        return false;
    }
    long n = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        n = n * 10 + (*s - '0');
        if (n > kNumberLimit) {
            n = kNumberLimit;
        }
    }
    *value = negative ? -n : n;
    *p = s;
    return true;
}

// The board place of a letter: 'a' or 'A' is 0; anything else lands off the board.
int16_t column_of(int letter) {
    if (letter >= 'A' && letter <= 'Z') {
        letter += 'a' - 'A';
    }
    return static_cast<int16_t>(letter - 'a');
}

int16_t row_of(long number) {
    return number >= 1 && number <= kMaxBoard ? static_cast<int16_t>(number - 1) : int16_t{-1};
}

}  // namespace

int16_t Parse_move(const char* text, Move* move) {
    // The letters start as 255 and the numbers as 0, so that missing parts are illegal.
    int from_letter = 255;
    int to_letter = 255;
    long from_number = 0;
    long to_number = 0;
    const char* p = text;
    do {
        if (*p == '\0') {
            break;
        }
        from_letter = static_cast<unsigned char>(*p++);
        if (!scan_number(&p, &from_number) || *p == '\0') {
            break;
        }
        ++p;  // the separator, whatever it is
        if (*p == '\0') {
            break;
        }
        to_letter = static_cast<unsigned char>(*p++);
        scan_number(&p, &to_number);
    } while (false);
    *move =
        Move{row_of(from_number), column_of(from_letter), row_of(to_number), column_of(to_letter)};
    return Check_game_move(*move) == 1 ? 0 : 1;
}

}  // namespace rw
