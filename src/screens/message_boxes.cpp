// Message boxes, the quit question and the file-name dialog with its 8.3 check.
#include "screens/message_boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/fatal.h"
#include "core/messages.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/safe_file.h"
#include "game/game_screens.h"
#include "platform/backend.h"
#include "platform/input.h"
#include "screens/fatal_report.h"
#include "toolkit/cap_windows.h"
#include "toolkit/dialogs.h"

namespace rw {
namespace {

constexpr size_t kPathLimit = kFileNameSize - 1;  // what the caller's buffer holds
// The file dialog's place and its lines.
constexpr int16_t kFileDialogX = 85;
constexpr int16_t kFileDialogY = 245;
constexpr const char* kFileDialogLine1 = "Type file name (using DOS ";
constexpr const char* kFileDialogLine2 = "file name conventions).";

// Draws, runs and (through the unique_ptr) deletes a box; answers its result.
template <class T>
int16_t show(std::unique_ptr<T> box) {
    box->DrawWindow();
    return box->Run();
}

// A box of the file dialog stands over it, centred on it and at least as wide (both are as
// high), so that no part of the dialog shows beside the box.
template <class T>
int16_t show_over_file_dialog(std::unique_ptr<T> box) {
    const int16_t dialog_width = message_box_width("", kFileDialogLine1, kFileDialogLine2);
    box->width = std::max(box->width, dialog_width);
    box->x = static_cast<int16_t>(kFileDialogX - (box->width - dialog_width) / 2);
    box->y = kFileDialogY;
    return show(std::move(box));
}

void file_error(const char* line1, const char* line2) {
    show_over_file_dialog(make_or_exit<OKWindw>("err_msg", "ERROR", line1, line2, int16_t{8},
                                                kFileDialogX, kFileDialogY));
}

bool is_separator(char c) {
    return c == '/' || c == '\\';
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

}  // namespace

void OKmsg(const char* line1, const char* line2, int16_t colour, int16_t x, int16_t y) {
    if (x == -1 || y == -1) {
        show(make_or_exit<OKWindw>("OKmsg", "MESSAGE", line1, line2, int16_t{8}));
    } else {
        show(make_or_exit<OKWindw>("OKmsg", "MESSAGE", line1, line2, colour, x, y));
    }
}

void err_msg(const char* line1, const char* line2, int16_t colour) {
    show(make_or_exit<OKWindw>("err_msg", "ERROR", line1, line2, colour));
}

void err_msg(const char* line1, const char* line2, int16_t colour, int16_t x, int16_t y) {
    if (x == -1 || y == -1) {
        err_msg(line1, line2, colour);
    } else {
        show(make_or_exit<OKWindw>("err_msg", "ERROR", line1, line2, colour, x, y));
    }
}

int16_t YesNomsg(const char* line1, const char* line2, int16_t colour, int16_t x, int16_t y) {
    return show(make_or_exit<YesNoWindw>("YesNomsg", "QUERY", line1, line2, colour, x, y));
}

int16_t quitDialog() {
    return show(make_or_exit<YesNoCanWindw>("quitDialog", "QUERY",
                                            "    Do you really want to quit?    ", " ", "^About",
                                            int16_t{8}, int16_t{290}, int16_t{139}));
}

std::string file_name_path(const std::string& typed) {
    const bool names_drive = typed.size() >= 2 && typed[1] == ':';
    const bool absolute = !typed.empty() && is_separator(typed[0]);
    if (names_drive || absolute) {
        return typed;
    }
    return Data_path(typed);
}

int16_t check_dos_name(const char* path) {
    // Only the last part of the path is a DOS name.
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (is_separator(*p)) {
            base = p + 1;
        }
    }
    bool fits = false;
    const char* dot = std::strrchr(base, '.');
    if (dot != nullptr) {
        const size_t name = static_cast<size_t>(dot - base);
        const size_t extension = std::strlen(dot);  // the dot included
        fits = name >= 1 && name <= 8 && extension <= 4;
    } else {
        const size_t name = std::strlen(base);
        fits = name >= 1 && name <= 8;
    }
    if (!fits) {
        file_error("File doesn't match DOS 8.3", "naming convention. Try again.");
        return 0;
    }
    return 1;
}

int file_dialogs_open = 0;

int16_t get_fileName(char* buffer, int16_t mode, const char* title) {
    struct Open {
        Open() { ++file_dialogs_open; }
        ~Open() { --file_dialogs_open; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    } open;
    // A data folder that cannot be made only stops names inside it: those cannot be created.
    Try_make_data_dir();
    dialog_file.created.clear();
    std::unique_ptr<InputWindw> dialog =
        make_or_exit<InputWindw>("get_fileName", kFileDialogX, kFileDialogY, title,
                                 kFileDialogLine1, kFileDialogLine2, buffer, int16_t{2});
    dialog->DrawWindow();
    // Until a name has been tried the buffer keeps the proposed name.
    std::string path = dialog->text;
    int16_t answer = kResultCancel;
    for (;;) {
        // The dialog stays open and keeps the typed text between tries.
        answer = dialog->Run();
        if (answer == kResultCancel) {
            break;
        }
        // The path the typed name stands for: whole, or refused when the caller cannot take
        // it (a shortened name would be another file); then its 8.3 check.
        path = file_name_path(dialog->text);
        if (path.size() > kPathLimit) {
            file_error("File name too long.", "Try a shorter name.");
            continue;
        }
        if (check_dos_name(path.c_str()) == 0) {
            continue;
        }
        if (mode == 1) {
            // Writing: a new file must be creatable, an old one needs a YES.
            if (!file_exists(path)) {
                std::FILE* file = file_ops::Open(path, "wx");
                if (file == nullptr) {
                    file_error("Can't create that file.", "Try another name.");
                    continue;
                }
                file_ops::Close(file);
                dialog_file.created = path;  // the writer removes it if its write fails
            } else if (show_over_file_dialog(make_or_exit<YesNoWindw>(
                           "YesNomsg", "QUERY", "That file already exists.", "Overwrite?",
                           int16_t{8}, kFileDialogX, kFileDialogY)) != kResultYes) {
                continue;
            }
        } else {
            // Reading: the file must be there and open.
            if (!file_exists(path)) {
                file_error("Can't find that file.", "Try another name.");
                continue;
            }
            // A folder opens for reading on some systems, but holds no game.
            std::error_code error;
            std::FILE* file =
                std::filesystem::is_directory(path, error) ? nullptr : file_ops::Open(path, "r");
            if (file == nullptr) {
                file_error("Can't open that file.", "Try another name.");
                continue;
            }
            file_ops::Close(file);
        }
        break;
    }
    // The dialog goes when the function returns.
    copy_text(buffer, kFileNameSize, path.c_str());
    return answer;
}

}  // namespace rw
