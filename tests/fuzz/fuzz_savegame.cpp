// Fuzz target: the saved-game reader on any decoded text, and installing what it accepts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "game/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto saved = std::make_unique<rw::SavedGame>();
    std::FILE* text = std::tmpfile();
    if (text == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, text);
    std::rewind(text);
    std::string reason;
    if (rw::Read_saved_game(text, saved.get(), &reason)) {
        rw::Install_saved_game(*saved);
        if (saved->no_game == 0) {
            rw::Closing_line();
        }
    }
    std::fclose(text);
    return 0;
}
