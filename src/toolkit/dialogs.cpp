// The dialogs' buttons, their modal loops and the text entry.
#include "toolkit/dialogs.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"

#include "platform/graphics.h"
#include "toolkit/asked_keys.h"

namespace rw {
namespace {

constexpr int kEscape = 27;
// A selected text stands on the colour the lists mark their chosen line with.
constexpr int kSelectedColour = 13;

// Only the low byte of key is compared, so any key code whose low byte is 27 counts as Esc. An
// event of any type but 2 never does.
bool is_escape(const Event& e) {
    return e.type == 2 && (e.key & 0xFF) == kEscape;
}

// The keys a player tries in a question (when the caller offers them): plain Y and N, Enter for
// the highlighted answer, and the arrows and Tab to move the highlight.
enum class QuestionKey { kNone, kYes, kNo, kEnter, kNext, kPrevious };

// The low byte is matched first, against the letters, 13 and 9. Only when it matches none of them
// is the whole 16-bit code compared with the BIOS codes of Right and Left. An event of another
// type, or a key matching nothing, gives kNone, and Take then answers 0.
QuestionKey question_key(const Event& e) {
    if (e.type != 2) {
        return QuestionKey::kNone;
    }
    const auto code = static_cast<uint16_t>(e.key);
    switch (code & 0xFF) {
        case 'y':
        case 'Y':
            return QuestionKey::kYes;
        case 'n':
        case 'N':
            return QuestionKey::kNo;
        case 13:
            return QuestionKey::kEnter;
        case 9:
            return QuestionKey::kNext;
        default:
            break;
    }
    if (code == bios_code(Key::Right)) {
        return QuestionKey::kNext;
    }
    if (code == bios_code(Key::Left)) {
        return QuestionKey::kPrevious;
    }
    return QuestionKey::kNone;
}

// The mark round the highlighted answer: a ring two pixels outside the button, in colour 15, or
// in the panel's colour to take it away.
void mark_answer(const Button& button, int colour) {
    mouse.Hide();
    setcolor(colour);
    // The ring's corners lie three pixels beyond each side of the button. For a button at x 100 of
    // width 64, the ring's columns are 97 and 167.
    const int left = button.x - 3;
    const int top = button.y - 3;
    const int right = button.x + button.width + 3;
    const int bottom = button.y + button.height + 3;
    line(left, top, right, top);
    line(right, top, right, bottom);
    line(right, bottom, left, bottom);
    line(left, bottom, left, top);
    mouse.Show();
}

// Runs a question's buttons in order (their codes beside them): clicks and the buttons' own
// keys, then, when player_keys, the player's keys with the first answer highlighted. Answers
// the code chosen, or 0 for an event that chose nothing.
class Question {
  public:
    // The pairs are copied in the caller's order. The first answer is the one Y gives and the one
    // ringed at the start; the second is the one N gives. With player_keys, Take reads the first
    // two entries, so at least two answers are needed then. Drawing the ring here lets Mark always
    // erase a ring that is really there.
    Question(std::initializer_list<std::pair<Button*, int16_t>> answers, int16_t panel,
             bool player_keys)
        : answers_(answers), panel_(panel), player_keys_(player_keys) {
        if (player_keys_) {
            mark_answer(*answers_[0].first, kMarkColour);
        }
    }

    int16_t Take(const Event& e) {
        // Every button's HitTest runs in the answers' order, and the first non-zero one wins. Only
        // an event that no button took is read as a player key.
        for (const auto& [button, code] : answers_) {
            if (button->HitTest(e) != 0) {
                return code;
            }
        }
        if (!player_keys_) {
            return 0;
        }
        const int16_t yes = answers_[0].second;
        const int16_t no = answers_[1].second;
        // Y and N answer the first and second entries whichever answer is ringed. Like Enter, they
        // call Click on that button before its code is returned.
        switch (question_key(e)) {
            case QuestionKey::kYes:
                answers_[0].first->Click();
                return yes;
            case QuestionKey::kNo:
                answers_[1].first->Click();
                return no;
            case QuestionKey::kEnter:
                // Enter gives the ringed answer, which may be the third one.
                answers_[marked_].first->Click();
                return answers_[marked_].second;
            case QuestionKey::kNext:
                // Tab and Right wrap past the last answer. With three answers and marked_ 2, (2 +
                // 1) % 3 ringed the first.
                Mark((marked_ + 1) % answers_.size());
                return 0;
            case QuestionKey::kPrevious:
                // Adding the size before subtracting keeps the unsigned index from going below
                // zero. With three answers and marked_ 0, (0 + 3 - 1) % 3 = 2.
                Mark((marked_ + answers_.size() - 1) % answers_.size());
                return 0;
            case QuestionKey::kNone:
                break;
        }
        return 0;
    }

  private:
    static constexpr int kMarkColour = 15;

    // The old ring is drawn over in the panel's colour before the new one is drawn. answer must be
    // below answers_.size().
    void Mark(size_t answer) {
        mark_answer(*answers_[marked_].first, panel_);
        marked_ = answer;
        mark_answer(*answers_[marked_].first, kMarkColour);
    }

    // The pointers belong to the dialog's unique_ptrs. Each Run builds its Question locally, after
    // DrawWindow has made the buttons.
    std::vector<std::pair<Button*, int16_t>> answers_;
    int16_t panel_;
    bool player_keys_;
    size_t marked_ = 0;
};

}  // namespace

// ---- OKWindw ----

OKWindw::OKWindw(const char* caption_, const char* line1_, const char* line2_, int16_t panel)
    : CapTWindw(caption_, line1_, line2_) {
    panelColour = panel;
}

OKWindw::OKWindw(const char* caption_, const char* line1_, const char* line2_, int16_t panel,
                 int16_t x_, int16_t y_)
    : CapTWindw(x_, y_, caption_, line1_, line2_) {
    panelColour = panel;
}

// The buttons go before the window puts the screen back.
OKWindw::~OKWindw() {
    okButton.reset();
}

void OKWindw::DrawWindow() {
    CapTWindw::DrawWindow();
    // OK starts 32 pixels left of the centre column. In a window at x 100 of width 300, c is 250
    // and OK's left edge is 218.
    const int c = x + width / 2;
    okButton =
        MakeButton(static_cast<int16_t>(c - 32), static_cast<int16_t>(y + height - 52), "^OK");
    okButton->DrawWindow();
}

// DrawWindow must run first, since it creates okButton. A hit on OK and an Esc both end the loop
// with kResultOk. The BoxAsking object lives until Run returns.
int16_t OKWindw::Run() {
    result = kResultNone;
    const BoxAsking asking(false);
    while (result == kResultNone) {
        WaitEvent(event);
        if (okButton->HitTest(event) != 0 || is_escape(event)) {
            result = kResultOk;
        }
    }
    return result;
}

// ---- YesNoWindw ----

YesNoWindw::YesNoWindw(const char* caption_, const char* line1_, const char* line2_, int16_t panel)
    : CapTWindw(caption_, line1_, line2_) {
    panelColour = panel;
}

YesNoWindw::YesNoWindw(const char* caption_, const char* line1_, const char* line2_, int16_t panel,
                       int16_t x_, int16_t y_)
    : CapTWindw(x_, y_, caption_, line1_, line2_) {
    panelColour = panel;
}

// The buttons go in the reverse of the order DrawWindow made them.
YesNoWindw::~YesNoWindw() {
    noButton.reset();
    yesButton.reset();
}

void YesNoWindw::DrawWindow() {
    CapTWindw::DrawWindow();
    const int c = x + width / 2;
    const auto top = static_cast<int16_t>(y + height - 52);
    // YES starts 70 pixels left of the centre, and NO 6 pixels right of it. For c 250, those are
    // 180 and 256.
    yesButton = MakeButton(static_cast<int16_t>(c - 70), top, "^YES");
    noButton = MakeButton(static_cast<int16_t>(c + 6), top, "^NO");
    yesButton->DrawWindow();
    noButton->DrawWindow();
}

int16_t YesNoWindw::Run() {
    result = kResultNone;
    const BoxAsking asking(true);
    // Built after DrawWindow, so both button pointers exist. With playerKeys, YES is ringed before
    // the first event.
    Question question({{yesButton.get(), kResultYes}, {noButton.get(), kResultNo}}, panelColour,
                      playerKeys);
    while (result == kResultNone) {
        WaitEvent(event);
        // Take's 0, for an event that chose nothing, must equal kResultNone for the loop to keep
        // waiting.
        result = question.Take(event);
        // Esc becomes NO only when neither a button nor a player key answered the same event.
        if (result == kResultNone && is_escape(event)) {
            result = kResultNo;
        }
    }
    return result;
}

// ---- YesNoCanWindw ----

YesNoCanWindw::YesNoCanWindw(const char* caption_, const char* line1_, const char* line2_,
                             const char* thirdLabel_, int16_t panel, int16_t x_, int16_t y_)
    : CapTWindw(x_, y_, caption_, line1_, line2_) {
    panelColour = panel;
    // A label of 19 characters fits with its terminator; 20 or more calls window_error. A null
    // label skips the check.
    if (thirdLabel_ != nullptr && std::strlen(thirdLabel_) >= kThirdLabelSize) {
        window_error("Cancel button text is too long.");
    }
    copy_text(thirdLabel, sizeof thirdLabel, thirdLabel_);
}

YesNoCanWindw::~YesNoCanWindw() {
    thirdButton.reset();
    noButton.reset();
    yesButton.reset();
}

void YesNoCanWindw::DrawWindow() {
    CapTWindw::DrawWindow();
    // The three buttons spread evenly; the third is as wide as its label (the '^' counted).
    const int thirdWidth = 8 * static_cast<int>(std::strlen(thirdLabel)) + 10;
    // For the label "^CANCEL" (7 characters), thirdWidth is 66. In a window 400 wide, gap = (400 -
    // 66 - 128 - 20) / 4 = 46, so the buttons start at x + 56, x + 166 and x + 276.
    const int gap = (width - thirdWidth - 2 * 64 - 20) / 4;
    const int x1 = x + gap + 10;
    const int x2 = x1 + 64 + gap;
    const int x3 = x2 + 64 + gap;
    const auto top = static_cast<int16_t>(y + height - 52);
    yesButton = MakeButton(static_cast<int16_t>(x1), top, "^YES");
    noButton = MakeButton(static_cast<int16_t>(x2), top, "^NO");
    // Unlike YES and NO, the third button is sized here: thirdWidth wide and 32 high, from its
    // copied label.
    thirdButton = make_part<Button>(memoryMessage, static_cast<int16_t>(x3), top,
                                    static_cast<int16_t>(thirdWidth), int16_t{32}, thirdLabel);
    yesButton->DrawWindow();
    noButton->DrawWindow();
    thirdButton->DrawWindow();
}

int16_t YesNoCanWindw::Run() {
    result = kResultNone;
    const BoxAsking asking(true);
    Question question({{yesButton.get(), kResultYes},
                       {noButton.get(), kResultNo},
                       {thirdButton.get(), kResultCancel}},
                      panelColour, playerKeys);
    // Esc is not tested, so only a button or a player key ends this loop.
    while (result == kResultNone) {
        WaitEvent(event);
        result = question.Take(event);
    }
    return result;
}

// ---- InputWindw ----

InputWindw::InputWindw(const char* caption_, const char* line1_, const char* line2_,
                       const char* initial, int16_t mode_)
    : CapTWindw(caption_, line1_, line2_), okOffset(mode_ == 1 ? 32 : 70), mode(mode_) {
    // okOffset was chosen above. In mode 1 it is 32, placing a lone OK as OKWindw does; otherwise
    // it is 70, where YesNoWindw puts YES, leaving room for CANCEL.
    copy_text(text, sizeof text, initial);
}

InputWindw::InputWindw(int16_t x_, int16_t y_, const char* caption_, const char* line1_,
                       const char* line2_, const char* initial, int16_t mode_)
    : CapTWindw(x_, y_, caption_, line1_, line2_), okOffset(mode_ == 1 ? 32 : 70), mode(mode_) {
    copy_text(text, sizeof text, initial);
}

InputWindw::~InputWindw() {
    cancelButton.reset();
    okButton.reset();
}

void InputWindw::DrawWindow() {
    CapTWindw::DrawWindow();
    const int c = x + width / 2;
    const auto top = static_cast<int16_t>(y + height - 52);
    okButton = MakeButton(static_cast<int16_t>(c - okOffset), top, "^OK");
    okButton->DrawWindow();
    if (mode != 1) {
        // With cancelOffset 0, CANCEL sits where YesNoWindw puts NO. In mode 1, cancelButton stays
        // null, which RunWith checks before its hit test.
        cancelButton = MakeButton(static_cast<int16_t>(c + cancelOffset + 6), top, "^CANCEL");
        cancelButton->DrawWindow();
    }
    // The empty entry field.
    mouse.Hide();
    setfillstyle(SOLID_FILL, fieldColour);
    // This band is the one ShowText repaints each time it writes the text.
    bar(x + 15, y + 85, x + width - 15, y + 99);
    mouse.Show();
}

int16_t InputWindw::Run() {
    return RunWith(nullptr);
}

int16_t InputWindw::RunWith(Button* infoButton) {
    // Step 1.
    result = kResultNone;
    const BoxAsking asking(false);
    ShowText();
    // Step 2. Buttons first (Enter and Esc are theirs); any other key edits the text.
    while (result == kResultNone) {
        WaitEvent(event);
        // The hit tests run before any editing, so a key a button answers never reaches the text.
        if (okButton->HitTest(event) != 0) {
            result = kResultOk;
        } else if (cancelButton && cancelButton->HitTest(event) != 0) {
            result = kResultCancel;
        } else if (infoButton != nullptr && infoButton->HitTest(event) != 0) {
            result = kResultInfo;
        } else if (TakeEvent(event)) {
            continue;
        } else if (event.type == 2) {
            // Only events of type 2 edit the text, with the key's low byte as a signed character.
            Edit(static_cast<int8_t>(event.key & 0xFF));
        }
    }
    return result;
}

bool InputWindw::TakeEvent(const Event&) {
    // The base dialog takes no events, so every unclaimed event goes on to Edit.
    return false;
}

void InputWindw::Edit(int8_t ch) {
    // Only a printable character or Backspace ends the selection; any other key leaves it. With
    // "abc" selected, typing x leaves "x". Backspace leaves an empty field and redraws it.
    if (selected && ((ch >= 32 && ch <= 126) || ch == 8)) {
        // A selected text goes as a whole.
        selected = false;
        text[0] = '\0';
        if (ch == 8) {
            ShowText();
            return;
        }
    }
    const size_t length = std::strlen(text);
    // The length must stay below kMaxText so the terminator still fits. At 80 characters, further
    // printable keys are ignored.
    if (ch >= 32 && ch <= 126 && length < kMaxText) {
        text[length] = static_cast<char>(ch);
        text[length + 1] = '\0';
    } else if (ch == 8 && length > 0) {
        // Backspace on an empty text falls to the return, so nothing is redrawn.
        text[length - 1] = '\0';
    } else {
        // Characters of 128 and above are negative here and never entered.
        return;
    }
    ShowText();
}

void InputWindw::ShowText() {
    // As many characters as fit; a longer text shows its end.
    const size_t visible = static_cast<size_t>((width - 30) / 8);
    const size_t length = std::strlen(text);
    mouse.Hide();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setfillstyle(SOLID_FILL, fieldColour);
    bar(x + 15, y + 85, x + width - 15, y + 99);
    std::string shown = text;
    // With 33 visible and a 50-character text, cutFront shows "..." and the last 30 characters.
    // Without cutFront, it shows the last 33. At visible 3 or below, the plain tail is shown
    // instead.
    if (length > visible && cutFront && visible > 3) {
        shown = std::string("...") + (text + (length - (visible - 3)));
    } else if (length > visible) {
        shown = text + (length - visible);
    }
    if (selected && !shown.empty()) {
        setfillstyle(SOLID_FILL, kSelectedColour);
        // The highlight is as wide as the shown text, 8 pixels a character, not the whole field.
        bar(x + 15, y + 86, x + 15 + 8 * static_cast<int>(shown.size()), y + 97);
    }
    setcolor(selected ? 15 : fieldTextColour);
    outtextxy(x + 15, y + 88, shown.c_str());
    mouse.Show();
}

void InputWindw::SetText(const char* newText) {
    copy_text(text, sizeof text, newText);
    selected = false;
    ShowText();
}

// ---- InputInfoWindw ----

InputInfoWindw::InputInfoWindw(int16_t x_, int16_t y_, const char* caption_, const char* line1_,
                               const char* line2_, const char* initial, int16_t mode_)
    : InputWindw(x_, y_, caption_, line1_, line2_, initial, mode_) {}

InputInfoWindw::~InputInfoWindw() {
    infoButton.reset();
}

void InputInfoWindw::DrawWindow() {
    // Room for INFO to the right of OK (and CANCEL).
    if (mode == 1) {
        // These must be set before InputWindw::DrawWindow reads them. In the other mode, OK starts
        // at c - 105, CANCEL at c - 32 and INFO at c + 41, each 73 pixels apart.
        okOffset = 70;
    } else {
        okOffset = 105;
        cancelOffset = -38;
    }
    InputWindw::DrawWindow();
    const int c = x + width / 2;
    infoButton = MakeButton(static_cast<int16_t>(mode == 1 ? c + 6 : c + 41),
                            static_cast<int16_t>(y + height - 52), "^INFO");
    infoButton->DrawWindow();
}

int16_t InputInfoWindw::Run() {
    // Passing the INFO button lets RunWith's third hit test answer kResultInfo.
    return RunWith(infoButton.get());
}

}  // namespace rw
