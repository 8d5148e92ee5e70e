// The message boxes as the lower layers reach them: the screens install the real boxes, tests
// install scripted ones, and until then a stand-in writes to standard error.
#pragma once

#include <cstdint>

namespace rw {

inline constexpr int kFileNameSize = 80;  // the file-name dialog's buffer

// Answers of the boxes.
inline constexpr int16_t kAnswerOk = 1;
inline constexpr int16_t kAnswerYes = 2;
inline constexpr int16_t kAnswerNo = 3;
inline constexpr int16_t kAnswerCancel = 4;

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // A box titled "MESSAGE" with an OK button; x or y -1 centres it (panel colour 8 then).
    virtual void OKmsg(const char* line1, const char* line2, int16_t colour, int16_t x,
                       int16_t y) = 0;
    // A box titled "ERROR"; x or y -1 centres it.
    virtual void err_msg(const char* line1, const char* line2, int16_t colour, int16_t x,
                         int16_t y) = 0;
    // A question titled "QUERY": kAnswerYes or kAnswerNo.
    virtual int16_t YesNomsg(const char* line1, const char* line2, int16_t colour, int16_t x,
                             int16_t y) = 0;
    // The file-name dialog: buffer (kFileNameSize bytes) holds the proposed name on entry and
    // the accepted path on return; mode 1 for writing. kAnswerOk or kAnswerCancel.
    virtual int16_t get_fileName(char* buffer, int16_t mode, const char* title) = 0;
};

// Installs the boxes (nullptr puts back the stand-in, which answers NO and CANCEL).
void set_message_boxes(MessageBoxes* boxes);
MessageBoxes& message_boxes();

}  // namespace rw
