// The executable's folder and the player's data folder, as the operating system gives them.
#include "platform/system_folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <pwd.h>
#include <unistd.h>
#endif

namespace rw {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The player's home folder: HOME, else the system's user table. A relative path in either is
// not a home folder (it would name a different folder from every working folder) and is passed
// over, as a relative XDG_DATA_HOME is.
std::string home_folder() {
    std::string home = environment("HOME");
    if (!fs::path(home).is_absolute()) {
        home.clear();
    }
#if defined(__unix__) || defined(__APPLE__)
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid());
            entry != nullptr && entry->pw_dir != nullptr && fs::path(entry->pw_dir).is_absolute()) {
            home = entry->pw_dir;
        }
    }
#endif
    return home;
}

}  // namespace

std::string Executable_folder(const char* argv0) {
    std::error_code error;
#if defined(__linux__)
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute()) {
        return self.parent_path().string();
    }
    error.clear();
#endif
    // A name with a folder in it, as the program was started.
    if (argv0 == nullptr || fs::path(argv0).parent_path().empty()) {
        return "";
    }
    const fs::path whole = fs::weakly_canonical(fs::absolute(argv0, error), error);
    return error ? "" : whole.parent_path().string();
}

std::string Player_data_folder(const char* name) {
    // A relative XDG_DATA_HOME is not valid and is passed over, as the desktops do.
    const std::string xdg = environment("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / name).string();
    }
    const std::string home = home_folder();
    if (home.empty()) {
        return "";
    }
    return (fs::path(home) / ".local" / "share" / name).string();
}

}  // namespace rw
