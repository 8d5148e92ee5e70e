// The stand-in message boxes used before the screens exist and in the tools.
#include "core/messages.h"

#include <cstdio>

namespace rw {
namespace {

// A plain MessageBoxes, so its calls reach the base methods below: lines go to standard error,
// questions answer NO, file names answer CANCEL.
MessageBoxes stand_in;
// Never null: it starts at stand_in and set_message_boxes puts stand_in back for nullptr, so
// message_boxes() dereferences it without a check.
MessageBoxes* installed = &stand_in;

}  // namespace

void MessageBoxes::OKmsg(const char* line1, const char* line2, int16_t, int16_t, int16_t) {
    std::fprintf(stderr, "%s %s\n", line1, line2);
}

void MessageBoxes::err_msg(const char* line1, const char* line2, int16_t, int16_t, int16_t) {
    std::fprintf(stderr, "Error: %s %s\n", line1, line2);
}

int16_t MessageBoxes::YesNomsg(const char* line1, const char* line2, int16_t, int16_t, int16_t) {
    std::fprintf(stderr, "%s %s (answered NO)\n", line1, line2);
    return kResultNo;
}

// The buffer is left as it came in, so after CANCEL a caller must not read it as a chosen path.
int16_t MessageBoxes::get_fileName(char*, int16_t, const char*) {
    return kResultCancel;
}

void set_message_boxes(MessageBoxes* boxes) {
    installed = boxes != nullptr ? boxes : &stand_in;
}

MessageBoxes& message_boxes() {
    return *installed;
}

}  // namespace rw
