// Every test program starts in the classic mode: the screens, texts and input replays the tests
// hold are the game as it first was. A test of an addition asks for the default mode with
// ScopedPlayMode(false).
#include "core/play_mode.h"

namespace {

const bool classic_for_tests = (rw::Set_classic_mode(true), true);

}  // namespace
