// The controls of the settings screen's player areas: Text_Field (a framed line of text),
// Radio_Button_Pair (two exclusive square buttons) and gr_player_def (one side's player).
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/windw.h"

namespace rw {

class Text_Field {
  public:
    Text_Field(int16_t x, int16_t y, int16_t chars);
    Text_Field(const Text_Field&) = delete;
    Text_Field& operator=(const Text_Field&) = delete;

    void DrawFrame();  // in colour 9
    // Keeps a copy of the text and draws the field.
    void SetText(const char* newText, int16_t highlighted);
    // The text in colour 13 when highlighted, else 8, on colour 7; a long text is not cut.
    void Draw(int16_t highlighted);

    int16_t x;
    int16_t y;
    int16_t chars;
    std::unique_ptr<char[]> text;
    int16_t width;  // 8 x chars + 2
    int16_t height = 20;
};

class Radio_Button_Pair {
  public:
    // Both buttons answer key (a character-stream value); state 1 selects the first.
    Radio_Button_Pair(int16_t x, int16_t y, int16_t state, const char* label1, const char* label2,
                      const char* label3, int16_t key);
    Radio_Button_Pair(const Radio_Button_Pair&) = delete;
    Radio_Button_Pair& operator=(const Radio_Button_Pair&) = delete;

    void Draw();  // the selected button is shown pressed
    void Toggle();
    // 1 when the unselected button was pressed (by mouse or key): it becomes the selected one.
    int16_t Poll();

    int16_t x;
    int16_t y;
    int16_t state;
    int16_t size = 20;
    std::unique_ptr<char[]> label1;
    std::unique_ptr<char[]> label2;
    std::unique_ptr<char[]> label3;
    std::unique_ptr<Button> button1;
    std::unique_ptr<Button> button2;
};

// Poll codes of gr_player_def.
inline constexpr int16_t kPlayerKindChanged = 1;
inline constexpr int16_t kChoosePlayer = 2;
inline constexpr int16_t kEnterName = 3;

class gr_player_def {
  public:
    static constexpr size_t kNameSize = 20;  // 19 characters and the end

    // type 1: the computer (Asgard) plays this side, 0: a person (Midgard). The widget answers
    // the function keys Fn, F(n + 1) and F(n + 2).
    gr_player_def(int16_t x, int16_t y, int16_t type, const char* midgard, const char* asgard,
                  int16_t n);
    gr_player_def(const gr_player_def&) = delete;
    gr_player_def& operator=(const gr_player_def&) = delete;

    void Draw();
    void SetAsgardName(const char* name);
    void SetMidgardName(const char* name);
    void Toggle();
    // 2 choose a computer player, 3 enter a name, 1 the player kind changed, 0 nothing.
    int16_t Poll();

    int16_t x;
    int16_t y;
    int16_t type;
    char midgardName[kNameSize];
    char asgardName[kNameSize];
    int16_t fkey;
    std::unique_ptr<Radio_Button_Pair> player_type;
    std::unique_ptr<Text_Field> asgard_field;
    std::unique_ptr<Text_Field> midgard_field;
    std::unique_ptr<Button> chooseButton;
    std::unique_ptr<Button> enterButton;

  private:
    void DrawFields();
};

}  // namespace rw
