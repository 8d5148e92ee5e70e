// The temporary data folder of a developer command.
#include "private_data_folder.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/game_folders.h"
#include "files/record.h"
#include "game/saved_game.h"

namespace rw::tool {

// Keeps the current data folder in kept_, then points game_folders.data at a fresh temporary
// folder; if none can be made, the data folder is left unchanged and folder_ stays empty.
PrivateDataFolder::PrivateDataFolder() : kept_(game_folders.data) {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "runeward-tool-XXXXXX").string();
    if (error) {
        pattern = "/tmp/runeward-tool-XXXXXX";
    }
    // mkdtemp fills in the XXXXXX of pattern's own buffer, so pattern holds the made folder's name
    // afterwards.
    if (::mkdtemp(pattern.data()) != nullptr) {
        folder_ = pattern;
        game_folders.data = folder_;
    } else {
        std::fprintf(stderr, "cannot make a temporary folder for the game's working record\n");
    }
}

PrivateDataFolder::~PrivateDataFolder() {
    // The data folder is restored first; the folder is removed only if the constructor made it,
    // and removal errors are ignored.
    game_folders.data = kept_;
    if (!folder_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
}

int Save_played_game(const std::string& path) {
    // Status starts as failed, so a save that never sets it counts as failed; the record is closed
    // either way, and the result is 0 or 1.
    int16_t status = kSaveFailed;
    Save_game(1, path.c_str(), 1, 0, &status);
    Close_record();
    if (status != kSaveDone) {
        std::fprintf(stderr, "cannot save the game to %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace rw::tool
