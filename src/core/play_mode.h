// Which game is played: the default mode, with the additions listed in
// docs/CHANGES-FROM-DOS.md under "Additions for the player", or the classic mode, which gives
// the game exactly as it first was: the same screens, texts and behaviour. The mode is chosen
// once at start-up (--classic, or classic=1 in the settings file) and read wherever an addition
// is drawn or taken. The rules and the computer players are the same in both.
#pragma once

namespace rw {

bool Classic_mode();
void Set_classic_mode(bool classic);

// Sets the mode for one scope and puts back the one before (for tests).
class ScopedPlayMode {
  public:
    explicit ScopedPlayMode(bool classic) : before_(Classic_mode()) { Set_classic_mode(classic); }
    ~ScopedPlayMode() { Set_classic_mode(before_); }
    ScopedPlayMode(const ScopedPlayMode&) = delete;
    ScopedPlayMode& operator=(const ScopedPlayMode&) = delete;

  private:
    bool before_;
};

}  // namespace rw
