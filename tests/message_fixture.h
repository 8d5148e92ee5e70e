// Test helper: message boxes that record what they were asked to show and answer from a script.
#pragma once

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/messages.h"

namespace rw::test {

// Each box is recorded as "line1|line2|colour|x,y" ("ERROR " before an error box's line1,
// "QUERY " before a question's). Questions answer from yes_no_answers (NO when it runs out);
// the file-name dialog takes its path from file_names (CANCEL when it runs out). Base is the
// class of boxes recorded: MessageBoxes, or the game's screens, which are boxes too.
template <typename Base>
class RecordingBoxesOf : public Base {
  public:
    void OKmsg(const char* line1, const char* line2, int16_t colour, int16_t x,
               int16_t y) override {
        note("", line1, line2, colour, x, y);
    }
    void err_msg(const char* line1, const char* line2, int16_t colour, int16_t x,
                 int16_t y) override {
        note("ERROR ", line1, line2, colour, x, y);
    }
    int16_t YesNomsg(const char* line1, const char* line2, int16_t colour, int16_t x,
                     int16_t y) override {
        note("QUERY ", line1, line2, colour, x, y);
        if (yes_no_answers.empty()) {
            return kResultNo;
        }
        const int16_t answer = yes_no_answers.front();
        yes_no_answers.pop_front();
        return answer;
    }
    int16_t get_fileName(char* buffer, int16_t mode, const char* title) override {
        messages.push_back(std::string("FILE ") + title + "|" + buffer + "|" +
                           std::to_string(mode));
        if (file_names.empty()) {
            return kResultCancel;
        }
        std::strncpy(buffer, file_names.front().c_str(), kFileNameSize - 1);
        buffer[kFileNameSize - 1] = '\0';
        file_names.pop_front();
        return kResultOk;
    }

    std::vector<std::string> messages;
    std::deque<int16_t> yes_no_answers;
    std::deque<std::string> file_names;

  private:
    void note(const char* kind, const char* line1, const char* line2, int16_t colour, int16_t x,
              int16_t y) {
        messages.push_back(std::string(kind) + line1 + "|" + line2 + "|" + std::to_string(colour) +
                           "|" + std::to_string(x) + "," + std::to_string(y));
    }
};

using RecordingBoxes = RecordingBoxesOf<MessageBoxes>;

}  // namespace rw::test
