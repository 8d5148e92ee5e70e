// What the operating system says about folders: where the running program is, and the player's
// own folder for a program's data.
#pragma once

#include <string>

namespace rw {

// The folder of the running executable (argv0 helps where the system does not say); empty when
// it cannot be found.
std::string Executable_folder(const char* argv0);

// The player's data folder for the program called name: $XDG_DATA_HOME/name where that is an
// absolute path, else ~/.local/share/name with the home folder from HOME where that is an
// absolute path, else from the system's user table; empty when neither names an absolute home
// folder. Relative paths are passed over alike. Nothing is made here.
std::string Player_data_folder(const char* name);

}  // namespace rw
