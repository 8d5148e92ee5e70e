// The title sequence: the splash faded in by stages, its pause, the introduction pages,
// "Contacting Asgard", and the figure flash.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "core/fatal.h"
#include "core/play_mode.h"
#include "media/image_file.h"
#include "media/palette.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "screens/pictures.h"
#include "screens/start_up.h"
#include "toolkit/windw.h"

namespace rw {
namespace {

constexpr int kEsc = 27;
constexpr int kTitlePauseSeconds = 8;

void set_entry(Palette& palette, int index, uint8_t r, uint8_t g, uint8_t b) {
    const Rgb rgb{r, g, b};
    SetPaletteEntry(&palette, static_cast<int16_t>(index), &rgb);
}

void fade(const Palette& from, const Palette& to, int16_t milliseconds) {
    FadePalette(&from, &to, 0, 16, milliseconds);
}

// A colour one stage of the splash's fade sets.
struct Entry {
    int index;
    uint8_t r, g, b;
};

constexpr Entry kRedAndWhite[] = {{6, 45, 0, 0}, {1, 0, 0, 0}, {15, 63, 63, 63}};
constexpr Entry kGreenAndGrey[] = {{5, 0, 40, 0}, {9, 0, 40, 0}, {2, 43, 43, 43}};
constexpr Entry kSlateWhileOneAndNineGoBlack[] = {
    {7, 22, 22, 33}, {8, 25, 25, 40}, {1, 0, 0, 0}, {9, 0, 0, 0}};
constexpr Entry kColourThreeLit[] = {{3, 43, 43, 43}};

// A stage of the splash's fade: from one palette to the next, in so many milliseconds.
struct FadeStage {
    const Palette* from;
    Palette* to;
    std::span<const Entry> changes;
    int16_t milliseconds;
};

// The palette on the screen now, with one stage's changes.
void next_stage(Palette& palette, std::span<const Entry> changes) {
    ReadDacRange(&palette, 0, 16);
    for (const Entry& entry : changes) {
        set_entry(palette, entry.index, entry.r, entry.g, entry.b);
    }
}

// Reads one waiting key, if any: true for Esc; any other key is dropped.
bool esc_pressed() {
    if (kbhit() == 0) {
        return false;
    }
    int c = getch();
    if (c == 0) {
        getch();  // the second half of an extended key
        return false;
    }
    return c == kEsc;
}

// Throws away every key waiting in the character stream; true if one was Esc.
bool drain_keys() {
    bool esc = false;
    while (kbhit() != 0) {
        int c = getch();
        if (c == 0) {
            getch();
        } else if (c == kEsc) {
            esc = true;
        }
    }
    return esc;
}

// Slate, the background colour the figure hides in.
void hide_figure_colours(Palette& palette) {
    set_entry(palette, 3, 22, 22, 33);
    set_entry(palette, 2, 22, 22, 33);
    set_entry(palette, 5, 22, 22, 33);
}

}  // namespace

int16_t title_sequence() {
    fill_box(0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()), 1);
    drain_keys();
    if (splash_screen() == 1) {
        return 1;
    }
    // The pause: until a button, a key or the clock has passed eight seconds.
    const int64_t t0 = time_of_day();
    while (mouse.Poll() == 0 && kbhit() == 0 && time_of_day() <= t0 + kTitlePauseSeconds) {
    }
    return drain_keys() ? 1 : 0;
}

int16_t splash_screen() {
    // The picture goes up in black.
    WriteDacRange(&black_palette, 0, 16);
    show_pcx_screen(kSplashPicture, 0);
    WriteDacRange(&black_palette, 0, 16);
    if (esc_pressed()) {
        return 1;
    }
    // The colours come up by stages, each faded in from the one before; Esc ends the fade
    // between stages.
    const FadeStage stages[] = {
        {&black_palette, &fade_a, kRedAndWhite, 1500},
        {&fade_a, &fade_b, kGreenAndGrey, 2000},
        {&fade_b, &fade_a, kSlateWhileOneAndNineGoBlack, 1000},
    };
    for (const FadeStage& stage : stages) {
        next_stage(*stage.to, stage.changes);
        fade(*stage.from, *stage.to, stage.milliseconds);
        if (esc_pressed()) {
            return 1;
        }
    }
    // Colour 3 lights up, goes dark and lights up again.
    next_stage(fade_b, kColourThreeLit);
    fade(fade_a, fade_b, 80);
    fade(fade_b, fade_a, 100);
    fade(fade_a, fade_b, 80);
    if (esc_pressed()) {
        return 1;
    }
    return 0;
}

int16_t intro_pages() {
    show_pcx_screen(kTextScreenPicture, 1);
    draw_image_at(260, 125, kIntroImage);
    std::unique_ptr<Button> continueButn(new (std::nothrow) Button(550, 430, 74, 32, "^Continue"));
    if (!continueButn) {
        Out_of_memory("continueButn");
    }
    continueButn->DrawWindow();
    int16_t result = 0;
    for (const char* page : kIntroPages) {
        fill_box(120, 175, static_cast<int16_t>(getmaxx()), 420, 7);
        if (text_to_screen(page, 120, 175, kCodedText) != 0) {
            const std::string text = std::string("Can't open coded file: ") + page;
            Fatal_exit(text.c_str(), -1, -1, 1);
        }
        Event event{};
        for (;;) {
            WaitEvent(event);
            if (event.type == 2 && (event.key & 0xFF) == kEsc) {
                result = 1;
                break;
            }
            if (continueButn->HitTest(event) != 0) {
                break;
            }
        }
        if (result == 1) {
            break;
        }
    }
    return result;
}

namespace {

// The scene's waits: in the classic mode a plain delay; otherwise a wait by the clock, in steps
// of ten milliseconds, that Esc ends (other keys are dropped, as in the splash). True on Esc.
bool wait_or_skip(int milliseconds) {
    if (!Asgard_scene_skippable()) {
        delay(milliseconds);
        return false;
    }
    const uint64_t end = now_us() + static_cast<uint64_t>(milliseconds) * 1000;
    for (uint64_t now = now_us(); now < end; now = now_us()) {
        if (esc_pressed()) {
            return true;
        }
        delay(static_cast<int>(std::min<uint64_t>(10, (end - now + 999) / 1000)));
    }
    return esc_pressed();
}

}  // namespace

void contacting_asgard(int16_t /*esc*/) {
    show_pcx_screen(kTextScreenPicture, 1);
    mouse.Hide();
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(200, 225, "Contacting Asgard.......");
    mouse.Show();
    for (int i = 0; i < 15; ++i) {
        fill_box(static_cast<int16_t>(200 + 10 * i), 240, static_cast<int16_t>(207 + 10 * i), 250,
                 11);
        if (wait_or_skip(130)) {
            // The options menu follows in the base colours.
            restore_base_palette();
            return;
        }
    }
    lewis_flash(1);
    mouse.Hide();
    setcolor(15);
    outtextxy(200, 270, "Communication established.");
    mouse.Show();
    wait_or_skip(1500);
}

void lewis_flash(int16_t mode) {
    if (mode == 1) {
        restore_base_palette();
        ReadDacRange(&fade_b, 0, 16);
        set_entry(fade_b, 3, 0, 0, 0);
        set_entry(fade_b, 5, 63, 63, 63);
        ReadDacRange(&fade_a, 0, 16);
        hide_figure_colours(fade_a);
        WriteDacRange(&fade_a, 0, 16);
        draw_image_at(453, 155, kFigureImage);
        fade(fade_a, fade_b, 400);
        fade(fade_b, fade_a, 250);
        fade(fade_a, fade_b, 350);
    } else if (mode == 2) {
        ReadDacRange(&fade_b, 0, 16);
        ReadDacRange(&fade_a, 0, 16);
        hide_figure_colours(fade_a);
        fade(fade_b, fade_a, 500);
        fade(fade_a, fade_b, 400);
        fade(fade_b, fade_a, 250);
        fade(fade_a, fade_b, 250);
    }
}

}  // namespace rw
