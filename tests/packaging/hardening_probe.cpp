// A small program built with the hardening flags of the game's own builds (and nothing else),
// for hardening_check.sh: a character array on the stack takes the stack protector's guard, and
// a formatted write into it of a size known only at run time goes through the fortified
// function.
#include <cstdio>

int main(int argc, char** argv) {
    char line[32];
    std::snprintf(line, sizeof line, "%d %s", argc, argc > 0 ? argv[0] : "");
    return std::puts(line) < 0;
}
