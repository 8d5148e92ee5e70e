// The message boxes as the lower layers reach them: the screens install the real boxes (with
// the rest of what game control asks of them, game/game_screens.h), tests install scripted
// ones, and until then the stand-in, this class itself, writes to standard error and answers
// NO and CANCEL.
#pragma once

#include <cstdint>

namespace rw {

inline constexpr int kFileNameSize = 80;  // the file-name dialog's buffer

// Result codes of every dialog, message box and paging pane: one numbering for the toolkit's
// windows and the boxes the lower layers ask.
enum DialogResult : int16_t {
    kResultNone = 0,
    kResultOk = 1,
    kResultYes = 2,
    kResultNo = 3,
    kResultCancel = 4,  // also the third button of a three-button question
    kResultInfo = 5,
    kResultPrevious = 6,
    kResultNext = 7,
    kResultExitHelp = 8,
    kResultExitInfo = 9,
    kResultOther = 10,  // an event no button of a paging pane took, where the pane answers them
};

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // A box titled "MESSAGE" with an OK button; x or y -1 centres it (panel colour 8 then).
    virtual void OKmsg(const char* line1, const char* line2, int16_t colour, int16_t x, int16_t y);
    // A box titled "ERROR"; x or y -1 centres it.
    virtual void err_msg(const char* line1, const char* line2, int16_t colour, int16_t x,
                         int16_t y);
    // A question titled "QUERY": kResultYes or kResultNo.
    virtual int16_t YesNomsg(const char* line1, const char* line2, int16_t colour, int16_t x,
                             int16_t y);
    // The file-name dialog: buffer (kFileNameSize bytes) holds the proposed name on entry and
    // the accepted path on return; mode 1 for writing. kResultOk or kResultCancel.
    virtual int16_t get_fileName(char* buffer, int16_t mode, const char* title);
};

// Installs the boxes (nullptr puts back the stand-in).
void set_message_boxes(MessageBoxes* boxes);
MessageBoxes& message_boxes();

}  // namespace rw
