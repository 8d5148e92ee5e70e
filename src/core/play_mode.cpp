// The mode chosen at start-up.
#include "core/play_mode.h"

namespace rw {
namespace {

bool classic_mode = false;

}  // namespace

bool Classic_mode() {
    return classic_mode;
}

void Set_classic_mode(bool classic) {
    classic_mode = classic;
}

}  // namespace rw
