// Print_game: the record, byte for byte, in a file of the user's choice.
#include "game/print_game.h"

#include <cstdio>

#include "core/messages.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/safe_file.h"
#include "game/control_state.h"

namespace rw {

void Print_game() {
    MessageBoxes& boxes = message_boxes();
    if (control.no_game == 1) {
        boxes.OKmsg("No game to print.", "", 8, 116, 245);
        return;
    }
    char path[kFileNameSize];
    std::snprintf(path, sizeof path, "%s",
                  Proposed_file_name(kDefaultPrintName, kFileNameSize - 1).c_str());
    if (boxes.get_fileName(path, 1, "PRINT FILE NAME") == kResultCancel) {
        return;
    }
    // Written whole or not at all: a failed print leaves an earlier file of that name as it was.
    SafeFile out;
    if (!out.Begin(path)) {
        Release_dialog_file(path, false);
        boxes.err_msg("Can't open file to print to.", "", 8, -1, -1);
        return;
    }
    if (record.record_file != nullptr) {
        std::rewind(record.record_file);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, record.record_file)) > 0;) {
            Write_bytes(out.stream(), buffer, n);
        }
    }
    const bool written = out.Finish();
    // A failed print takes away the empty file the dialog made for it.
    Release_dialog_file(path, written);
    if (!written) {
        boxes.err_msg("Can't write file to print to.", "", 8, -1, -1);
    }
    Open_record(0, 1);
}

}  // namespace rw
