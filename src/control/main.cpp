// The game's entry point.
#include <cstdio>

int main() {
    std::puts("Runeward: the game screens are still being built; nothing to show yet.");
    return 0;
}
