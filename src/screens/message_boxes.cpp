// Message boxes, the quit question and the file-name dialog with its 8.3 check.
#include "screens/message_boxes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fatal.h"
#include "core/fitted_text.h"
#include "core/messages.h"
#include "core/play_mode.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/safe_file.h"
#include "files/settings_file.h"
#include "game/control_state.h"
#include "game/game_screens.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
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
// Outside the classic mode: plain words, and the list of files.
constexpr const char* kPlainLine1 = "Type a name of up to 8 letters,";
constexpr const char* kPlainLine2 = "a dot and 3 more, or choose one:";
// The quit question's second line over a game, outside the classic mode.
constexpr const char* kQuitKeepsLine = "Your game is kept for next time.";
constexpr int kListRows = 9;
constexpr int kRowHeight = 10;
constexpr int kListTop = 108;                            // below the name field
constexpr int kListHeight = kListRows * kRowHeight + 4;  // the list's field
// The box is as much higher as puts the top of a 160-pixel box over it just below the name
// field, and it ends where the classic one ends.
constexpr int kFileBoxExtra = kListTop - 2;
constexpr int16_t kFileBoxY = kFileDialogY - kFileBoxExtra;

// The geometry of the file dialog on the screen, for the boxes that stand over it.
// (The classic dialog's place unless a file box of the default mode is open.)
struct DialogPlace {
    int16_t x = kFileDialogX;
    int16_t y = kFileDialogY;
    int16_t width = message_box_width("", kFileDialogLine1, kFileDialogLine2);
    int16_t height = 160;
};
DialogPlace file_dialog_place;

// Draws, runs and (through the unique_ptr) deletes a box; answers its result.
template <class T>
int16_t show(std::unique_ptr<T> box) {
    box->DrawWindow();
    return box->Run();
}

// A question, with the keys a player tries where the game offers them.
template <class T, class... Args>
std::unique_ptr<T> make_question(const char* what, Args&&... args) {
    std::unique_ptr<T> box = make_or_exit<T>(what, std::forward<Args>(args)...);
    box->playerKeys = Questions_take_player_keys();
    return box;
}

// A box of the file dialog stands over it, centred on it and at least as wide (both are as
// high), so that no part of the dialog shows beside the box.
// (The file box of the default mode is higher than they are: they cover its lower part, the
// list and the buttons, below the typed name.)
template <class T>
int16_t show_over_file_dialog(std::unique_ptr<T> box) {
    const DialogPlace& dialog = file_dialog_place;
    box->width = std::max(box->width, dialog.width);
    box->x = static_cast<int16_t>(dialog.x - (box->width - dialog.width) / 2);
    box->y = static_cast<int16_t>(dialog.y + dialog.height - box->height);
    return show(std::move(box));
}

bool fits_dos_name(const char* base) {
    const char* dot = std::strrchr(base, '.');
    if (dot != nullptr) {
        const size_t name = static_cast<size_t>(dot - base);
        const size_t extension = std::strlen(dot);  // the dot included
        return name >= 1 && name <= 8 && extension <= 4;
    }
    const size_t name = std::strlen(base);
    return name >= 1 && name <= 8;
}

// The file dialog of the default mode: the name field, and below it the files it can open,
// newest first, chosen with Up, Down, PgUp, PgDn or a click; a choice puts the file's name
// into the field, which can still be typed into.
class FileBox : public InputWindw {
  public:
    FileBox(const char* title, const char* initial, std::vector<std::string> files)
        : InputWindw(kFileDialogX, kFileBoxY, title, kPlainLine1, kPlainLine2, initial, 2),
          files_(std::move(files)) {
        height = static_cast<int16_t>(height + kFileBoxExtra);
        cutFront = true;
    }

    void DrawWindow() override {
        InputWindw::DrawWindow();
        ShowList();
    }

  protected:
    bool TakeEvent(const Event& e) override {
        if (e.type == 1) {
            if (e.x < ListLeft() || e.x > ListRight() || e.y < ListTop() ||
                e.y >= ListTop() + kListRows * kRowHeight) {
                return false;
            }
            mouse.WaitRelease();
            const int row = first_ + (e.y - ListTop()) / kRowHeight;
            if (row < static_cast<int>(files_.size())) {
                Choose(row);
            }
            return true;
        }
        const auto code = static_cast<uint16_t>(e.key);
        const int last = static_cast<int>(files_.size()) - 1;
        if (e.type != 2 || last < 0) {
            return false;
        }
        if (code == bios_code(Key::Down)) {
            Choose(std::min(chosen_ + 1, last));
        } else if (code == bios_code(Key::Up)) {
            Choose(std::max(chosen_ - 1, 0));
        } else if (code == bios_code(Key::PageDown)) {
            Choose(std::min(chosen_ + kListRows, last));
        } else if (code == bios_code(Key::PageUp)) {
            Choose(std::max(chosen_ - kListRows, 0));
        } else {
            return false;
        }
        return true;
    }

  private:
    int ListLeft() const { return x + 15; }
    int ListRight() const { return x + width - 15; }
    int ListTop() const { return y + kListTop + 2; }

    void Choose(int row) {
        chosen_ = row;
        if (chosen_ < first_) {
            first_ = chosen_;
        } else if (chosen_ >= first_ + kListRows) {
            first_ = chosen_ - kListRows + 1;
        }
        ShowList();
        SetText(Proposed_file_name(files_[static_cast<size_t>(chosen_)].c_str(), kPathLimit,
                                   Proposed_name_selected())
                    .c_str());
    }

    void ShowList() {
        mouse.Hide();
        setfillstyle(SOLID_FILL, fieldColour);
        bar(ListLeft(), y + kListTop, ListRight(), y + kListTop + kListHeight - 1);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        if (files_.empty()) {
            setcolor(7);
            outtextxy(ListLeft() + 4, ListTop() + 1, "(no files yet)");
        }
        const size_t room = static_cast<size_t>((ListRight() - ListLeft() - 8) / 8);
        for (int r = 0; r < kListRows; ++r) {
            const int row = first_ + r;
            if (row >= static_cast<int>(files_.size())) {
                break;
            }
            const int top = ListTop() + r * kRowHeight;
            if (row == chosen_) {
                setfillstyle(SOLID_FILL, 13);
                bar(ListLeft() + 2, top, ListRight() - 2, top + kRowHeight - 1);
            }
            setcolor(15);
            outtextxy(ListLeft() + 4, top + 1,
                      Cut_at_end(files_[static_cast<size_t>(row)], room).c_str());
        }
        // More above or below: a mark at the right edge.
        setcolor(14);
        if (first_ > 0) {
            outtextxy(ListRight() - 10, ListTop() + 1, "^");
        }
        if (first_ + kListRows < static_cast<int>(files_.size())) {
            outtextxy(ListRight() - 10, ListTop() + (kListRows - 1) * kRowHeight + 1, "v");
        }
        mouse.Show();
    }

    std::vector<std::string> files_;
    int chosen_ = -1;
    int first_ = 0;
};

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
    return show(make_question<YesNoWindw>("YesNomsg", "QUERY", line1, line2, colour, x, y));
}

int16_t quitDialog() {
    // Outside the classic mode the question says that a game on the board (or set aside by the
    // settings menu or the tutorial) is kept for the next start.
    const bool game_kept = set_aside.name.empty() ? control.no_game == 0 : set_aside.had_game;
    const char* line2 = Questions_spare_kept_games() && game_kept ? kQuitKeepsLine : " ";
    return show(make_question<YesNoCanWindw>("quitDialog", "QUERY",
                                             "    Do you really want to quit?    ", line2, "^About",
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
    if (!fits_dos_name(base)) {
        if (!Plain_file_box()) {
            file_error("File doesn't match DOS 8.3", "naming convention. Try again.");
        } else {
            file_error("A name has up to 8 letters,", "a dot and up to 3. Try again.");
        }
        return 0;
    }
    return 1;
}

int file_dialogs_open = 0;

std::vector<std::string> Files_to_offer(int16_t mode) {
    namespace fs = std::filesystem;
    struct Found {
        std::string name;
        fs::file_time_type when;
    };
    std::vector<Found> found;
    std::error_code error;
    constexpr std::uintmax_t kLargestGame = 4u << 20;  // larger files are no saved games
    constexpr size_t kMostFiles = 500;
    for (fs::directory_iterator it(Data_dir(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code e;
        if (!it->is_regular_file(e) || found.size() >= kMostFiles) {
            continue;
        }
        const std::string name = it->path().filename().string();
        // The program's own files are not offered: the record and the settings.
        if (!fits_dos_name(name.c_str()) || name == kRecordName || name == kSettingsFileName) {
            continue;
        }
        if (mode != 1) {
            // Loading: saved games only, known by their first line.
            std::string decoded;
            if (it->file_size(e) > kLargestGame || e ||
                !Read_coded_file(it->path().string(), &decoded)) {
                continue;
            }
            char first[8];
            TextLines(decoded).Read_line(first, 5);
            if (std::strcmp(first, kSaveTag) != 0) {
                continue;
            }
        }
        found.push_back({name, it->last_write_time(e)});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.when != b.when ? a.when > b.when : a.name < b.name;
    });
    std::vector<std::string> names;
    for (const Found& f : found) {
        names.push_back(f.name);
    }
    return names;
}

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
    std::unique_ptr<InputWindw> dialog;
    if (!Plain_file_box()) {
        dialog = make_or_exit<InputWindw>("get_fileName", kFileDialogX, kFileDialogY, title,
                                          kFileDialogLine1, kFileDialogLine2, buffer, int16_t{2});
    } else {
        dialog = make_or_exit<FileBox>("get_fileName", title, buffer, Files_to_offer(mode));
        // The proposed name is selected: a name typed replaces it.
        dialog->selected = Proposed_name_selected();
    }
    file_dialog_place = {dialog->x, dialog->y, dialog->width, dialog->height};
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
            } else if (show_over_file_dialog(make_question<YesNoWindw>(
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
    file_dialog_place = DialogPlace{};
    copy_text(buffer, kFileNameSize, path.c_str());
    return answer;
}

}  // namespace rw
