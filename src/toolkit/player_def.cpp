// Text fields, radio button pairs and the player-definition widget of the settings screen.
#include "toolkit/player_def.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/fatal.h"
#include "platform/graphics.h"

namespace rw {
namespace {

// A heap copy of text; a failed allocation is reported for the named object.
std::unique_ptr<char[]> heap_copy(const char* text, const char* object_name) {
    // A null text is copied as an empty string, so the field and the labels always hold a
    // terminated buffer.
    const char* source = text != nullptr ? text : "";
    const size_t length = std::strlen(source);
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    // A failed allocation goes to Out_of_memory with the object's name.
    if (!copy) {
        Out_of_memory(object_name);
    }
    std::memcpy(copy.get(), source, length + 1);
    return copy;
}

void label_text_style() {
    setcolor(14);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
}

// Character-stream value of function key F1 .. F12 (the scan code after the 0).
int16_t function_key_value(int number) {
    // F1 to F10 map to 0x3B to 0x44, and F11 and F12 to 0x85 and 0x86, the values map_key in the
    // menu also reads. For example, number 3 gives 0x3D.
    return static_cast<int16_t>(number <= 10 ? 0x3A + number : 0x85 + (number - 11));
}

}  // namespace

// ---- Text_Field ----

Text_Field::Text_Field(int16_t x_, int16_t y_, int16_t chars_)
    : x(x_), y(y_), chars(chars_), width(static_cast<int16_t>(8 * chars_ + 2)) {}

// The frame is one closed outline from the corner (x, y), width pixels wide. Its width was set to
// 8 per character plus 2, so 19 characters make 154.
void Text_Field::DrawFrame() {
    mouse.Hide();
    setcolor(9);
    moveto(x, y);
    lineto(x + width, y);
    lineto(x + width, y + height);
    lineto(x, y + height);
    lineto(x, y);
    mouse.Show();
}

// The old copy is freed when text is replaced, so the caller's string need not outlive the field.
void Text_Field::SetText(const char* newText, int16_t highlighted) {
    text = heap_copy(newText, "text Text_Field");
    Draw(highlighted);
}

void Text_Field::Draw(int16_t highlighted) {
    mouse.Hide();
    setfillstyle(SOLID_FILL, 7);
    // The clear stays two pixels inside the frame, so DrawFrame's outline survives. With no text
    // set, the field is left blank.
    bar(x + 2, y + 2, x + width - 2, y + height - 2);
    if (text) {
        setcolor(highlighted != 0 ? 13 : 8);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        // From x + 2, so that a text of the field's length stays inside its frame (from x + 4
        // the last character's right stem fell on the frame's line).
        outtextxy(x + 2, y + 6, text.get());
    }
    mouse.Show();
}

// ---- Radio_Button_Pair ----

Radio_Button_Pair::Radio_Button_Pair(int16_t x_, int16_t y_, int16_t state_, const char* label1_,
                                     const char* label2_, const char* label3_, int16_t key)
    : x(x_), y(y_), state(state_) {
    // The labels are copied to the heap and owned here. The second button sits size + 10 pixels
    // below the first.
    label1 = heap_copy(label1_, "label1 Radio_Button_Pair");
    label2 = heap_copy(label2_, "label2 Radio_Button_Pair");
    label3 = heap_copy(label3_, "label3 Radio_Button_Pair");
    button1 = make_or_exit<Button>("Radio_Button_Pair: butn1", x, y, size, size, "");
    button2 = make_or_exit<Button>("Radio_Button_Pair: butn2", x,
                                   static_cast<int16_t>(y + size + 10), size, size, "");
    // One key for both: only the unselected button (not drawn pressed) answers it.
    button1->SetHotKey(key);
    button2->SetHotKey(key);
}

void Radio_Button_Pair::Draw() {
    button1->DrawWindow();
    button2->DrawWindow();
    (state == 1 ? button1 : button2)->DrawPressed();
    mouse.Hide();
    label_text_style();
    outtextxy(x + size + 5, y + 6, label1.get());
    outtextxy(x + size + 5, y + size + 16, label2.get());
    // label3 sits further right, halfway between the two rows.
    outtextxy(x + size + 55, y + (size + 10) / 2 + 6, label3.get());
    mouse.Show();
}

void Radio_Button_Pair::Toggle() {
    // Any state other than 0 becomes 0, so a state of 2 toggles to 0, not 1.
    state = state == 0 ? 1 : 0;
    button1->DrawWindow();
    button2->DrawWindow();
    (state == 1 ? button1 : button2)->DrawPressed();
}

int16_t Radio_Button_Pair::Poll() {
    // The selected button is drawn pressed and ignores its own poll.
    if (button1->Poll(0) != 0) {
        button2->DrawWindow();
        state = 1;
        return 1;
    }
    if (button2->Poll(0) != 0) {
        button1->DrawWindow();
        state = 0;
        return 1;
    }
    return 0;
}

// ---- gr_player_def ----

gr_player_def::gr_player_def(int16_t x_, int16_t y_, int16_t type_, const char* midgard,
                             const char* asgard, int16_t n)
    : x(x_), y(y_), type(type_), fkey(n) {
    // The names are kept so that Draw, and the setters below, can pass them to the fields again.
    copy_text(midgardName, sizeof midgardName, midgard);
    copy_text(asgardName, sizeof asgardName, asgard);
    chooseButton = make_or_exit<Button>("choose button", static_cast<int16_t>(x + 280),
                                        static_cast<int16_t>(y + 4), int16_t{20}, int16_t{20}, "");
    // The radio pair answers F(n), "choose" F(n + 1) and "enter" F(n + 2). With n 1, these are F1,
    // F2 and F3, values 0x3B, 0x3C and 0x3D.
    chooseButton->SetHotKey(function_key_value(n + 1));
    enterButton = make_or_exit<Button>("enter button", static_cast<int16_t>(x + 280),
                                       static_cast<int16_t>(y + 34), int16_t{20}, int16_t{20}, "");
    enterButton->SetHotKey(function_key_value(n + 2));
    char key_label[16];
    std::snprintf(key_label, sizeof key_label, "(F%d)", n);
    player_type = make_or_exit<Radio_Button_Pair>(
        "player_type Radio_Button_Pair", static_cast<int16_t>(x + 4), static_cast<int16_t>(y + 4),
        type, "Asgard", "Midgard", key_label, function_key_value(n));
    // Each 19-character field is 154 pixels wide, so from x + 121 it ends at x + 275, before the
    // buttons at x + 280.
    asgard_field =
        make_or_exit<Text_Field>("asgard_field Text_Field", static_cast<int16_t>(x + 121),
                                 static_cast<int16_t>(y + 4), int16_t{19});
    midgard_field =
        make_or_exit<Text_Field>("midgard_field Text_Field", static_cast<int16_t>(x + 121),
                                 static_cast<int16_t>(y + 34), int16_t{19});
}

void gr_player_def::Draw() {
    chooseButton->DrawWindow();
    enterButton->DrawWindow();
    player_type->Draw();
    asgard_field->DrawFrame();
    midgard_field->DrawFrame();
    // Type 0 highlights the Midgard name, and type 1 the Asgard name. Type 1 matches the pair's
    // first button, the one labelled Asgard.
    midgard_field->SetText(midgardName, type == 0 ? 1 : 0);
    asgard_field->SetText(asgardName, type == 1 ? 1 : 0);
    char line[24];
    mouse.Hide();
    label_text_style();
    outtextxy(x + 305, y + 6, "Choose a");
    std::snprintf(line, sizeof line, "player (F%d)", fkey + 1);
    outtextxy(x + 305, y + 16, line);
    outtextxy(x + 305, y + 36, "Enter your");
    std::snprintf(line, sizeof line, "name (F%d)", fkey + 2);
    outtextxy(x + 305, y + 46, line);
    mouse.Show();
}

void gr_player_def::SetAsgardName(const char* name) {
    copy_text(asgardName, sizeof asgardName, name);
    asgard_field->SetText(asgardName, type == 1 ? 1 : 0);
}

void gr_player_def::SetMidgardName(const char* name) {
    copy_text(midgardName, sizeof midgardName, name);
    midgard_field->SetText(midgardName, type == 0 ? 1 : 0);
}

void gr_player_def::DrawFields() {
    // Both fields are repainted from their stored text, so only the highlight changes.
    asgard_field->Draw(type == 1 ? 1 : 0);
    midgard_field->Draw(type == 0 ? 1 : 0);
}

void gr_player_def::Toggle() {
    // The pair and type flip together to stay in step.
    player_type->Toggle();
    type = type == 0 ? 1 : 0;
    DrawFields();
}

int16_t gr_player_def::Poll() {
    if (chooseButton->Poll(1) != 0) {
        return kChoosePlayer;
    }
    if (enterButton->Poll(1) != 0) {
        return kEnterName;
    }
    // The pair has already set its own state and drawn its buttons, so only type is flipped here
    // to match. The button polls come first, so an event that answers "choose" or "enter" never
    // reaches the pair.
    if (player_type->Poll() != 0) {
        type = type == 0 ? 1 : 0;
        DrawFields();
        return kPlayerKindChanged;
    }
    return 0;
}

}  // namespace rw
