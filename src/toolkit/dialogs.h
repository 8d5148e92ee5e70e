// The modal dialogs: OKWindw, YesNoWindw, YesNoCanWindw, InputWindw and InputInfoWindw.
// Each is drawn once (saving the screen under it), run until a button answers, then deleted,
// which puts the screen back.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/cap_windows.h"

namespace rw {

// A message with an OK button: 1 on OK, Enter, Ctrl+O or Esc.
class OKWindw : public CapTWindw {
  public:
    OKWindw(const char* caption, const char* line1, const char* line2, int16_t panel);
    OKWindw(const char* caption, const char* line1, const char* line2, int16_t panel, int16_t x,
            int16_t y);
    ~OKWindw() override;

    void DrawWindow() override;
    int16_t Run() override;

    std::unique_ptr<Button> okButton;
};

// A question: 2 on YES, 3 on NO or Esc.
class YesNoWindw : public CapTWindw {
  public:
    YesNoWindw(const char* caption, const char* line1, const char* line2, int16_t panel);
    YesNoWindw(const char* caption, const char* line1, const char* line2, int16_t panel, int16_t x,
               int16_t y);
    ~YesNoWindw() override;

    void DrawWindow() override;
    int16_t Run() override;

    std::unique_ptr<Button> yesButton;
    std::unique_ptr<Button> noButton;
    // Set before Run: the question also takes plain Y and N, and Enter for the highlighted
    // answer, ringed in colour 15 (YES at first; the arrows and Tab move the ring).
    bool playerKeys = false;
};

// A question with a third button of the caller's label: 2 YES, 3 NO, 4 the third; Esc means
// nothing here.
class YesNoCanWindw : public CapTWindw {
  public:
    static constexpr size_t kThirdLabelSize = 20;  // 19 characters and the end

    // A third label of 20 or more characters ends the program.
    YesNoCanWindw(const char* caption, const char* line1, const char* line2, const char* thirdLabel,
                  int16_t panel, int16_t x, int16_t y);
    ~YesNoCanWindw() override;

    void DrawWindow() override;
    int16_t Run() override;

    std::unique_ptr<Button> yesButton;
    std::unique_ptr<Button> noButton;
    std::unique_ptr<Button> thirdButton;
    char thirdLabel[kThirdLabelSize];
    // As YesNoWindw's; the third button is one of the answers Enter can give.
    bool playerKeys = false;
};

// A one-line text entry: 1 on OK (or Enter), 4 on CANCEL (or Esc). mode 1 has OK alone.
class InputWindw : public CapTWindw {
  public:
    static constexpr int kMaxText = 80;

    InputWindw(const char* caption, const char* line1, const char* line2, const char* initial,
               int16_t mode);
    InputWindw(int16_t x, int16_t y, const char* caption, const char* line1, const char* line2,
               const char* initial, int16_t mode);
    ~InputWindw() override;

    void DrawWindow() override;
    int16_t Run() override;
    // Replaces the text (at most 80 characters) and shows it.
    virtual void SetText(const char* newText);

    std::unique_ptr<Button> okButton;
    std::unique_ptr<Button> cancelButton;
    char text[kMaxText + 1];
    int16_t okOffset;
    int16_t cancelOffset = 0;
    int16_t mode;
    // A text longer than the field shows its end after "..." (the file box outside the classic
    // mode) rather than its end alone.
    bool cutFront = false;
    // The text is shown selected (on the highlight colour): the next character typed replaces
    // it, Backspace empties the field. SetText and any edit end the selection.
    bool selected = false;

  protected:
    int16_t RunWith(Button* infoButton);
    // An event the buttons did not take, offered to a derived dialog before it edits the text:
    // true when it used the event.
    virtual bool TakeEvent(const Event& e);
    void ShowText();
    // Edits the text with one typed character.
    void Edit(int8_t ch);
};

// A text entry with an INFO button as well (5 on INFO or F1).
class InputInfoWindw : public InputWindw {
  public:
    InputInfoWindw(int16_t x, int16_t y, const char* caption, const char* line1, const char* line2,
                   const char* initial, int16_t mode);
    ~InputInfoWindw() override;

    void DrawWindow() override;
    int16_t Run() override;

    std::unique_ptr<Button> infoButton;
};

}  // namespace rw
