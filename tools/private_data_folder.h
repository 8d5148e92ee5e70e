// A temporary folder of its own that a developer command makes the game write into, so that the
// game's working record and other files where the command runs are never touched; and the saving
// of the game played there.
#pragma once

#include <string>

namespace rw::tool {

// Makes a new temporary folder and points the game's data folder at it for as long as the object
// lives; then puts the data folder back and removes the temporary one with what it holds. Made()
// is false when no folder could be made (said on standard error; the data folder is then left
// as it was).
class PrivateDataFolder {
  public:
    PrivateDataFolder();
    ~PrivateDataFolder();
    PrivateDataFolder(const PrivateDataFolder&) = delete;
    PrivateDataFolder& operator=(const PrivateDataFolder&) = delete;
    bool Made() const { return !folder_.empty(); }

  private:
    std::string kept_;
    std::string folder_;
};

// Saves the game in play, with the working record the command wrote in its folder, to path as a
// saved game, and closes the record: 0, or 1 said on standard error where it cannot be saved.
int Save_game_closing_record(const std::string& path);

}  // namespace rw::tool
