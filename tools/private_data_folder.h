// A temporary folder of its own that a developer command makes the game write into, so that the
// game's working record and other files where the command runs are never touched, and the saving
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

// Saves the game on the board at path with the game's own saved-game writer, then closes its
// working record; 0, or 1 with "cannot save the game to PATH" on standard error.
int Save_played_game(const std::string& path);

}  // namespace rw::tool
