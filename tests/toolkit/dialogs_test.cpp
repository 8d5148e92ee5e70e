// The dialogs: their buttons, answers to keys and clicks, Esc, and the text entry.
#include "toolkit/dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/play_mode.h"
#include "platform/keys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

using test::read_text;
namespace hl = headless;

// Wraps bios_code_ctrl_letter so the answer tables below can write a Ctrl+letter key as ctrl('Y').
uint16_t ctrl(char letter) {
    return bios_code_ctrl_letter(letter);
}

class DialogTest : public test::HeadlessTest {};

// ---- Message dialogs ----

struct AnswerCase {
    // Becomes the test's suffix through the naming lambda passed to INSTANTIATE_TEST_SUITE_P, so
    // each name must be a valid, unique identifier.
    const char* name;
    // Headless steps queued by script() before Run, which takes them in order as it polls for keys
    // and the mouse.
    std::vector<hl::Step> input;
    // What Run must return once the queued steps are used up.
    int16_t result;
};

class OKAnswers : public test::HeadlessTest, public ::testing::WithParamInterface<AnswerCase> {};

// Centred 180-pixel box: x 230, y 164; OK at (288, 272).
TEST_P(OKAnswers, ClosesWithOne) {
    // A 180-wide box at x 230 has its middle at 230 + 90 = 320; the click case at (320, 288) lands
    // 32 right of and 16 below the OK button's corner.
    OKWindw box("MESSAGE", "Hello", "", 8);
    box.DrawWindow();
    EXPECT_EQ(box.okButton->x, 288);
    EXPECT_EQ(box.okButton->y, 272);
    script(GetParam().input);
    // Every case expects kResultOk, so the "Ignored" cases only show that those steps do not end
    // the box early and do not block the key that follows. (240, 200) lies inside the box but
    // above the OK row at 272.
    EXPECT_EQ(box.Run(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OKAnswers,
    ::testing::Values(
        AnswerCase{"Enter", {hl::key(Key::Enter)}, kResultOk},
        AnswerCase{"CtrlO", {hl::key(ctrl('O'))}, kResultOk},
        AnswerCase{"Escape", {hl::key(Key::Escape)}, kResultOk},
        AnswerCase{"Click", test::held_click(320, 288), kResultOk},
        AnswerCase{
            "OtherKeysIgnored", {hl::chr('o'), hl::key(Key::F1), hl::key(Key::Enter)}, kResultOk},
        AnswerCase{"ClickBesideIgnored",
                   {hl::move(240, 200), hl::press(), hl::release(), hl::key(Key::Escape)},
                   kResultOk}),
    [](const auto& info) { return std::string(info.param.name); });

class YesNoAnswers : public test::HeadlessTest, public ::testing::WithParamInterface<AnswerCase> {};

// Centred 180-pixel box: YES at (250, 272), NO at (326, 272).
TEST_P(YesNoAnswers, AnswersYesOrNo) {
    YesNoWindw box("QUERY", "Overwrite?", "", 7);
    box.DrawWindow();
    // YES and NO are 76 apart. ClickYes at (280, 290) is 30 right of and 18 below YES's corner;
    // ClickNo at (350, 290) is 24 right of NO's corner.
    EXPECT_EQ(box.yesButton->x, 250);
    EXPECT_EQ(box.noButton->x, 326);
    EXPECT_EQ(getpixel(230 + 11, 164 + 80), 7);  // the panel colour given
    script(GetParam().input);
    EXPECT_EQ(box.Run(), GetParam().result);
}

// Without playerKeys, plain y and Enter do not answer, so Ctrl+Y follows to end the box with Yes.
INSTANTIATE_TEST_SUITE_P(
    Answers, YesNoAnswers,
    ::testing::Values(AnswerCase{"CtrlY", {hl::key(ctrl('Y'))}, kResultYes},
                      AnswerCase{"ClickYes", test::held_click(280, 290), kResultYes},
                      AnswerCase{"CtrlN", {hl::key(ctrl('N'))}, kResultNo},
                      AnswerCase{"ClickNo", test::held_click(350, 290), kResultNo},
                      AnswerCase{"EscapeIsNo", {hl::key(Key::Escape)}, kResultNo},
                      AnswerCase{"PlainYAndEnterIgnored",
                                 {hl::chr('y'), hl::key(Key::Enter), hl::key(ctrl('Y'))},
                                 kResultYes}),
    [](const auto& info) { return std::string(info.param.name); });

// A question offered the player's keys takes plain Y and N, and Enter for the highlighted answer
// (YES at first; the arrows and Tab move the highlight, a ring in colour 15 round the button).
class PlayerQuestionKeys : public test::HeadlessTest,
                           public ::testing::WithParamInterface<AnswerCase> {};

// The two TEST_Ps share one list of values, so each case runs against both the two-button and the
// three-button question.
TEST_P(PlayerQuestionKeys, YesNoTakesThem) {
    YesNoWindw box("QUERY", "Overwrite?", "", 7);
    box.playerKeys = true;
    box.DrawWindow();
    script(GetParam().input);
    EXPECT_EQ(box.Run(), GetParam().result);
}

TEST_P(PlayerQuestionKeys, TheQuitQuestionTakesThem) {
    YesNoCanWindw box("QUERY", "    Do you really want to quit?    ", " ", "^About", 8, 290, 139);
    box.playerKeys = true;
    box.DrawWindow();
    script(GetParam().input);
    EXPECT_EQ(box.Run(), GetParam().result);
}

// Enter answers whichever button is highlighted. Right or Tab moves the highlight from YES to NO,
// and Left moves it back.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlayerQuestionKeys,
    ::testing::Values(
        AnswerCase{"PlainY", {hl::chr('y')}, kResultYes},
        AnswerCase{"CapitalY", {hl::chr('Y')}, kResultYes},
        AnswerCase{"PlainN", {hl::chr('n')}, kResultNo},
        AnswerCase{"CapitalN", {hl::chr('N')}, kResultNo},
        AnswerCase{"EnterIsTheHighlightedYes", {hl::key(Key::Enter)}, kResultYes},
        AnswerCase{"RightThenEnterIsNo", {hl::key(Key::Right), hl::key(Key::Enter)}, kResultNo},
        AnswerCase{"TabThenEnterIsNo", {hl::key(Key::Tab), hl::key(Key::Enter)}, kResultNo},
        AnswerCase{"RightThenLeftIsYesAgain",
                   {hl::key(Key::Right), hl::key(Key::Left), hl::key(Key::Enter)},
                   kResultYes},
        AnswerCase{"CtrlKeysAndClicksStill", {hl::key(ctrl('N'))}, kResultNo},
        AnswerCase{
            "OtherLettersIgnored", {hl::chr('x'), hl::chr('q'), hl::key(ctrl('Y'))}, kResultYes}),
    [](const auto& info) { return std::string(info.param.name); });

// The highlight: drawn round YES when the question opens, moved to NO by Right; a question
// without the player's keys draws none and lets plain Y pass, whatever the play mode.
TEST_F(DialogTest, TheHighlightedAnswerIsRingedOnlyWithThePlayersKeys) {
    // The ring counts as present only if all four probe pixels are colour 15. Each probe lies 3
    // pixels outside one side of the button: left at (x − 3, y + 10), right at (x + width + 3, y +
    // 10), top at (x + 10, y − 3) and bottom at (x + 10, y + height + 3).
    auto ring_at = [](const Button& b) {
        return getpixel(b.x - 3, b.y + 10) == 15 && getpixel(b.x + b.width + 3, b.y + 10) == 15 &&
               getpixel(b.x + 10, b.y - 3) == 15 && getpixel(b.x + 10, b.y + b.height + 3) == 15;
    };
    // In both play modes, a question without playerKeys ignores plain y and Enter. Only Ctrl+N
    // answers it, and YES is never ringed.
    for (const bool classic_mode : {true, false}) {
        ScopedPlayMode mode(classic_mode);
        YesNoWindw plain("QUERY", "Overwrite?", "", 7);
        plain.DrawWindow();
        script({hl::chr('y'), hl::key(Key::Enter), hl::key(ctrl('N'))});
        EXPECT_EQ(plain.Run(), kResultNo);
        EXPECT_FALSE(ring_at(*plain.yesButton));
    }
    YesNoWindw box("QUERY", "Overwrite?", "", 7);
    box.playerKeys = true;
    box.DrawWindow();
    bool yes_first = false;
    bool no_after_right = false;
    // hl::call runs its lambda from inside Run's polling, so the rings are sampled while the box
    // is live. hl::until waits for the ring to move to NO before the flag is set and Enter answers
    // the highlighted No. The flags are captured by reference so the checks after Run can see
    // them.
    script({hl::call([&] { yes_first = ring_at(*box.yesButton) && !ring_at(*box.noButton); }),
            hl::key(Key::Right),
            hl::until([&] { return ring_at(*box.noButton) && !ring_at(*box.yesButton); }),
            hl::call([&] { no_after_right = true; }), hl::key(Key::Enter)});
    EXPECT_EQ(box.Run(), kResultNo);
    EXPECT_TRUE(yes_first);
    EXPECT_TRUE(no_after_right);
}

class QuitAnswers : public test::HeadlessTest, public ::testing::WithParamInterface<AnswerCase> {};

// The quit question at (290, 139), 320 wide: gap 28, buttons at 328, 420 and 512.
TEST_P(QuitAnswers, ThreeButtonsAndNoEscape) {
    // In a 320-wide box at x 290, the buttons stand 38, 130 and 222 in, 92 apart. The 58-wide
    // third button ends at 570, 40 short of the right edge at 610, and its row is 139 + 108 = 247.
    // ClickAbout at (540, 260) falls 28 right of and 13 below its corner.
    YesNoCanWindw box("QUERY", "    Do you really want to quit?    ", " ", "^About", 8, 290, 139);
    box.DrawWindow();
    EXPECT_EQ(box.width, 320);
    EXPECT_EQ(box.yesButton->x, 328);
    EXPECT_EQ(box.noButton->x, 420);
    EXPECT_EQ(box.thirdButton->x, 512);
    EXPECT_EQ(box.thirdButton->width, 58);
    EXPECT_EQ(box.thirdButton->y, 139 + 108);
    script(GetParam().input);
    EXPECT_EQ(box.Run(), GetParam().result);
}

// Escape does not answer the three-button box, so Ctrl+N follows to end it.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitAnswers,
    ::testing::Values(
        AnswerCase{"CtrlY", {hl::key(ctrl('Y'))}, kResultYes},
        AnswerCase{"CtrlN", {hl::key(ctrl('N'))}, kResultNo},
        AnswerCase{"CtrlAIsAbout", {hl::key(ctrl('A'))}, kResultCancel},
        AnswerCase{"ClickAbout", test::held_click(540, 260), kResultCancel},
        AnswerCase{"EscapeMeansNothing", {hl::key(Key::Escape), hl::key(ctrl('N'))}, kResultNo}),
    [](const auto& info) { return std::string(info.param.name); });

// The third label is 20 characters counting the caret (one ^ and the 19 letters A to S).
// Constructing the box alone ends the process with exit code 1; the dot in the expected message is
// escaped because the pattern is a regex.
TEST(DialogDeath, ThirdLabelOfTwentyCharactersEndsTheProgram) {
    EXPECT_EXIT(YesNoCanWindw("QUERY", "a", "b", "^ABCDEFGHIJKLMNOPQRS", 8, 0, 0),
                ::testing::ExitedWithCode(1), "Cancel button text is too long\\.");
}

// fill_pattern gives the screen known pixels, and the copy taken here is compared after the inner
// scope ends. The unique_ptr destroys the box at the closing brace, so the destructor must restore
// everything the box covered.
TEST_F(DialogTest, DeletedDialogPutsTheScreenBack) {
    test::fill_pattern();
    const test::Pixels before = screen.pixels;
    {
        auto box = std::make_unique<YesNoWindw>("QUERY", "Current game destroyed if",
                                                "New Game started. Continue?", 8, 85, 245);
        box->DrawWindow();
        // The click lands 30 right of and 15 below YES's corner, wherever the box was placed.
        script(test::held_click(box->yesButton->x + 30, box->yesButton->y + 15));
        EXPECT_EQ(box->Run(), kResultYes);
    }
    EXPECT_EQ(screen.pixels, before);
}

// ---- Text entry ----

// A 280-pixel entry box at (100, 100): 31 characters fit; the field text stands at (115, 188).
constexpr const char* kThirtyCharacters = "012345678901234567890123456789";
// Field text x is the box's x plus 15: 100 + 15 = 115.
constexpr int kFieldX = 115;
// The field spans y + 85 to y + 99 (185 to 199), and its text stands 3 rows below the top, at 188.
constexpr int kFieldY = 188;

class EntryTest : public test::HeadlessTest {
  protected:
    // Mode 2 gives OK and Cancel; mode 1 gives OK alone (see
    // ModeOneHasOnlyOkAndEscapeDoesNothing). The box is drawn before it is returned, so tests can
    // read the screen before calling Run.
    std::unique_ptr<InputWindw> make(const char* initial, int16_t mode = 2) {
        auto box =
            std::make_unique<InputWindw>(100, 100, "NAME", kThirtyCharacters, "", initial, mode);
        EXPECT_EQ(box->width, 280);
        box->DrawWindow();
        return box;
    }
    // Reads length characters in colour 15 from the start of the field.
    static std::string field(int length) { return read_text(kFieldX, kFieldY, length, 15); }
};

// The box's middle is 100 + 280 / 2 = 240; OK stands 70 left of it and Cancel 6 right. The initial
// text is not drawn yet: it appears only once Run starts, as the next test shows.
TEST_F(EntryTest, ButtonsAndEmptyFieldWhenDrawn) {
    auto box = make("initial");
    EXPECT_EQ(box->okButton->x, 240 - 70);
    EXPECT_EQ(box->cancelButton->x, 240 + 6);
    // (365, 199) is the field's opposite corner: 100 + 280 − 15 and 100 + 99.
    EXPECT_EQ(getpixel(115, 185), 1);  // the field (x + 15, y + 85)-(x + w - 15, y + 99)
    EXPECT_EQ(getpixel(365, 199), 1);
    EXPECT_EQ(field(7), "       ");
}

TEST_F(EntryTest, RunShowsTheInitialTextAndEscapeCancelsKeepingIt) {
    auto box = make("runeward.rwg");
    script(hl::key(Key::Escape));
    EXPECT_EQ(box->Run(), kResultCancel);
    EXPECT_STREQ(box->text, "runeward.rwg");
    EXPECT_EQ(field(12), "runeward.rwg");
}

TEST_F(EntryTest, TypingAppendsAndBackspaceRemoves) {
    auto box = make("");
    // Backspace on an empty field is a no-op. After a, b, c and two Backspaces only "a" is left,
    // then x, space and ~ give "ax ~". field(5) reads a blank where the removed characters had
    // been.
    script({hl::key(Key::Backspace), hl::chr('a'), hl::chr('b'), hl::chr('c'),
            hl::key(Key::Backspace), hl::key(Key::Backspace), hl::chr('x'), hl::chr(' '),
            hl::chr('~'), hl::key(Key::Enter)});
    EXPECT_EQ(box->Run(), kResultOk);
    EXPECT_STREQ(box->text, "ax ~");
    EXPECT_EQ(field(5), "ax ~ ");
}

// 30 characters plus "A" make 31, which fit whole. "B" makes 32, and the view drops the leading
// '0', showing characters 2 to 32. The full text still holds all 32.
TEST_F(EntryTest, ThirtyOneCharactersShowWholeAndTheThirtySecondScrolls) {
    auto box = make("");
    test::ScreenWatch watch;
    script(hl::text(std::string(kThirtyCharacters) + "A"));
    // The wait gives Run time to draw the 31-character field, so the ScreenWatch records it before
    // B arrives.
    script({hl::wait(10), hl::chr('B'), hl::key(Key::Enter)});
    EXPECT_EQ(box->Run(), kResultOk);
    EXPECT_TRUE(watch.saw_text(kFieldX, kFieldY, std::string(kThirtyCharacters) + "A", 15));
    EXPECT_EQ(field(31), "12345678901234567890123456789AB");
    EXPECT_EQ(std::strlen(box->text), 32u);
}

// Ninety characters are typed, but input beyond 80 is dropped.
TEST_F(EntryTest, TheTextStopsAtEightyCharacters) {
    auto box = make("");
    const std::string typed =
        std::string(kThirtyCharacters) + kThirtyCharacters + kThirtyCharacters;
    script(hl::text(typed));
    script(hl::key(Key::Enter));
    EXPECT_EQ(box->Run(), kResultOk);
    EXPECT_EQ(std::string(box->text), typed.substr(0, 80));
}

// None of these keys reaches the text, whether it is a code of 128 or above, Tab, a function key
// or a Ctrl letter.
TEST_F(EntryTest, CharactersOf128AndAboveAndControlKeysAreIgnored) {
    auto box = make("ok");
    script({hl::key(uint16_t{0x1082}), hl::key(uint16_t{0x00E9}), hl::key(uint16_t{0x00FF}),
            hl::key(Key::Tab), hl::key(Key::F5), hl::key(ctrl('Z')), hl::key(Key::Enter)});
    EXPECT_EQ(box->Run(), kResultOk);
    EXPECT_STREQ(box->text, "ok");
}

// The same box can be run again after a cancel. The second Run is answered by Ctrl+C alone.
TEST_F(EntryTest, CancelByClickAndByCtrlC) {
    auto box = make("x");
    script(test::held_click(box->cancelButton->x + 10, box->cancelButton->y + 10));
    EXPECT_EQ(box->Run(), kResultCancel);
    script(hl::key(ctrl('C')));
    EXPECT_EQ(box->Run(), kResultCancel);
}

// SetText draws the new text at once, before Run, and typing then appends to it.
TEST_F(EntryTest, SetTextReplacesAndShowsIt) {
    auto box = make("old");
    box->SetText("a new text");
    EXPECT_EQ(field(10), "a new text");
    script({hl::chr('!'), hl::key(Key::Enter)});
    EXPECT_EQ(box->Run(), kResultOk);
    EXPECT_STREQ(box->text, "a new text!");
}

// With one button, OK moves to 240 − 32, cancelButton stays null and Escape is ignored.
TEST_F(EntryTest, ModeOneHasOnlyOkAndEscapeDoesNothing) {
    auto box = make("", 1);
    EXPECT_EQ(box->okButton->x, 240 - 32);
    EXPECT_EQ(box->cancelButton, nullptr);
    script({hl::key(Key::Escape), hl::chr('z'), hl::key(Key::Enter)});
    EXPECT_EQ(box->Run(), kResultOk);
    EXPECT_STREQ(box->text, "z");
}

TEST_F(EntryTest, InfoDialogButtonsAndF1) {
    InputInfoWindw box(100, 100, "NAME", kThirtyCharacters, "", "", 2);
    box.DrawWindow();
    EXPECT_EQ(box.okButton->x, 240 - 105);
    EXPECT_EQ(box.cancelButton->x, 240 - 32);
    EXPECT_EQ(box.infoButton->x, 240 + 41);
    script(hl::key(Key::F1));
    EXPECT_EQ(box.Run(), kResultInfo);
    script(hl::key(ctrl('I')));
    EXPECT_EQ(box.Run(), kResultInfo);
    script(hl::key(Key::Escape));
    EXPECT_EQ(box.Run(), kResultCancel);

    InputInfoWindw single(100, 100, "NAME", kThirtyCharacters, "", "", 1);
    single.DrawWindow();
    EXPECT_EQ(single.okButton->x, 240 - 70);
    EXPECT_EQ(single.infoButton->x, 240 + 6);
    script(hl::key(Key::Enter));
    EXPECT_EQ(single.Run(), kResultOk);
}

}  // namespace
}  // namespace rw
