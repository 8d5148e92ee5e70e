// A temporary folder of its own that a developer command makes the game write into, so that the
// game's working record and other files where the command runs are never touched.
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

}  // namespace rw::tool
