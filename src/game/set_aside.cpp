// The game set aside while the settings menu or the tutorial runs.
#include "game/set_aside.h"

#include <vector>

#include "core/messages.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/safe_file.h"
#include "game/control_state.h"
#include "game/saved_game.h"

namespace rw {

// Shared by every function below; an empty name means nothing is set aside, and
// Drop_set_aside_game and End_set_aside return at once then.
SetAsideGame set_aside;

namespace {

// Nulls the stream after closing it, so a later call (Bring_back_game, then Drop or End) never
// closes it twice.
void close_stream() {
    if (set_aside.stream != nullptr) {
        file_ops::Close(set_aside.stream);
        set_aside.stream = nullptr;
    }
}

}  // namespace

bool Set_aside_game(std::string* name) {
    // Without a temporary file in data/ nothing is set aside; the caller says so.
    if (!Try_make_temp_name(name)) {
        name->clear();
        return false;
    }
    int16_t status = kSaveFailed;
    // Form 1 takes the temporary name, force 1 saves even with no game on the board, and keep_open
    // 1 hands back the file open for reading.
    std::FILE* stream = Save_game(1, name->c_str(), 1, 1, &status);
    // A failed save leaves nothing behind: any returned stream is closed and the temporary file is
    // deleted from data/.
    if (status != kSaveDone) {
        if (stream != nullptr) {
            file_ops::Close(stream);
        }
        Delete_file(*name, 0);
        return false;
    }
    set_aside.name = *name;
    set_aside.stream = stream;
    // Taken now, before the screen changes the board; Copy_set_aside_game copies nothing without
    // it.
    set_aside.had_game = control.no_game == 0;
    return true;
}

bool Bring_back_game() {
    close_stream();
    // The name stays set, so End_set_aside or Drop_set_aside_game can still delete the file
    // afterwards.
    return Load_game(1, set_aside.name.c_str(), 1) == 1;
}

bool Reopen_set_aside_game() {
    set_aside.stream = file_ops::Open(set_aside.name, "rb");
    return set_aside.stream != nullptr;
}

void Drop_set_aside_game(int16_t report) {
    if (set_aside.name.empty()) {
        return;
    }
    close_stream();
    Delete_file(set_aside.name, report);
    set_aside = SetAsideGame{};
}

void End_set_aside(bool brought_back) {
    if (set_aside.name.empty()) {
        return;
    }
    if (brought_back) {
        Drop_set_aside_game(1);
        return;
    }
    close_stream();
    // Built before the reset below, which clears the name it quotes.
    const std::string where = "It is kept in the file " + set_aside.name;
    set_aside = SetAsideGame{};
    control.no_game = 1;
    message_boxes().err_msg("The game in progress could not be brought back.", where.c_str(), 8, -1,
                            -1);
}

bool Copy_set_aside_game(const std::string& path) {
    if (set_aside.name.empty() || !set_aside.had_game) {
        return false;
    }
    std::FILE* in = file_ops::Open(set_aside.name, "rb");
    if (in == nullptr) {
        return false;
    }
    std::vector<char> bytes;
    char buffer[4096];
    // The whole file is read into memory first, so a failed read stops before anything is written
    // at path.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    const bool read = std::ferror(in) == 0;
    file_ops::Close(in);
    SafeFile out;
    if (!read || !out.Begin(path)) {
        return false;
    }
    if (!Write_bytes(out.stream(), bytes.data(), bytes.size())) {
        out.Abandon();
        return false;
    }
    return out.Finish();
}

}  // namespace rw
