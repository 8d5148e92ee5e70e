// Where the program reads its data files (rsys/) and where it writes the files it keeps (the
// record, saved and printed games, temporary files): chosen once at start-up.
#pragma once

#include <string>
#include <vector>

namespace rw {

// The folders in use. Until start-up chooses others they are those of a checkout: rsys/ and
// data/ in the current folder (the developer tools and the tests work there).
struct GameFolders {
    std::string rsys = "rsys";  // the data files, only ever read
    std::string data = "data";  // everything the program writes, made on first use
};
extern GameFolders game_folders;

// The places start-up looks at: rsys/ in the current folder, then rsys_places in order (beside
// the executable, the installed data folder); installed_places are the installed data folders,
// into whose folder nothing is ever written; player_data is the player's own data folder
// (empty when the system names none).
struct FolderPlaces {
    std::vector<std::string> rsys_places;
    std::vector<std::string> installed_places;
    std::string player_data;
};

// Chooses the folders: rsys/ from the first place that has it; data/ in the current folder when
// rsys/ was found there (and is not an installed one), otherwise the player's data folder
// (data/ in the current folder when the system names none). False when no place has rsys/;
// the folders are then rsys/ of the current folder and the player's data folder.
bool Choose_game_folders(const FolderPlaces& places, GameFolders* chosen);

// The folder the program writes into ("data" in a checkout).
inline const std::string& Data_dir() {
    return game_folders.data;
}

// The file name in the folder the program writes into: "data/runeward.txt" in a checkout.
std::string Data_path(const std::string& name);

// The path to open for a data file named "rsys/NAME" in the program: NAME in the data folder
// in use. Every other path is returned as it is.
std::string Rsys_path(const std::string& path);

// The name the file dialog proposes for a file called name: the whole path in the player's data
// folder when the program writes there and the path fits the dialog (limit characters);
// otherwise, and whenever the caller asks for the name alone (the default mode's box says where
// the file went), the bare name, which the dialog puts into the folder the program writes into.
std::string Proposed_file_name(const char* name, size_t limit, bool name_alone);

// How a message names the folder of a file the program wrote: the folder as the program named
// it ("data" in a checkout), the home folder (when given) written "~", and one longer than
// room characters by its end after "..." (from a '/' where one is left).
std::string Shown_folder(const std::string& path, const char* home, size_t room);

}  // namespace rw
