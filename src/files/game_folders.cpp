// The folders of the data files and of what the program writes, and the choice at start-up.
#include "files/game_folders.h"

#include <filesystem>
#include <system_error>

#include "core/fitted_text.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCurrentRsys = "rsys";

bool is_folder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool same_folder(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

}  // namespace

GameFolders game_folders;

bool Choose_game_folders(const FolderPlaces& places, GameFolders* chosen) {
    GameFolders folders;
    folders.data = places.player_data.empty() ? "data" : places.player_data;
    bool found = false;
    if (is_folder(kCurrentRsys)) {
        found = true;
        // A checkout (or a folder the player set up): its data/ beside rsys/, as always, unless
        // the current folder is where the game is installed.
        bool installed = false;
        for (const std::string& place : places.installed_places) {
            installed = installed || same_folder(kCurrentRsys, place);
        }
        if (!installed) {
            folders.data = "data";
        }
    } else {
        for (const std::string& place : places.rsys_places) {
            if (is_folder(place)) {
                folders.rsys = place;
                found = true;
                break;
            }
        }
    }
    *chosen = folders;
    return found;
}

std::string Data_path(const std::string& name) {
    return game_folders.data + "/" + name;
}

std::string Rsys_path(const std::string& path) {
    constexpr std::string_view kPrefix = "rsys/";
    if (game_folders.rsys == kCurrentRsys || path.compare(0, kPrefix.size(), kPrefix) != 0) {
        return path;
    }
    return game_folders.rsys + "/" + path.substr(kPrefix.size());
}

std::string Proposed_file_name(const char* name, size_t limit, bool name_alone) {
    if (game_folders.data == "data" || name_alone) {
        return name;
    }
    const std::string whole = Data_path(name);
    return whole.size() <= limit ? whole : name;
}

std::string Shown_folder(const std::string& path, const char* home, size_t room) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const std::string home_folder = home != nullptr ? home : "";
    if (home_folder.size() > 1 && folder.compare(0, home_folder.size(), home_folder) == 0 &&
        (folder.size() == home_folder.size() || folder[home_folder.size()] == '/')) {
        folder = "~" + folder.substr(home_folder.size());
    }
    std::string shown = Cut_at_start(folder, room);
    // A cut folder starts at a whole folder name where one follows.
    if (shown != folder && shown.size() > 3) {
        const size_t slash = shown.find('/', 3);
        if (slash != std::string::npos && slash > 3) {
            shown = "..." + shown.substr(slash);
        }
    }
    return shown;
}

}  // namespace rw
