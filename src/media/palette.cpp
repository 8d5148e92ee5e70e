// The palette module: DAC runs, palette entries, fade steps and fades paced by the retrace.
#include "media/palette.h"

#include <cstdio>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/graphics.h"

namespace rw {

namespace {

// A failed precondition ends the program as the run-time's assert does, naming this module.
[[noreturn]] void assertion_failed(const char* condition, int line) {
    // Both lines are flushed before abort, so the message reaches stderr even when the stream is
    // buffered; abort then ends the program without running exit handlers or destructors.
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", condition,
                 "SOURCE\\EXPLSRC\\PALETTE", line);
    std::fprintf(stderr, "Abnormal program termination\n");
    std::fflush(stderr);
    std::abort();
}

// The do-while(0) makes the macro one statement, so it sits safely after an unbraced if; __LINE__
// expands where the macro is used, so the message names the failing check's own line.
#define PALETTE_CHECK(condition, text)        \
    do {                                      \
        if (!(condition)) {                   \
            assertion_failed(text, __LINE__); \
        }                                     \
    } while (0)

// A run must lie inside entries 0..255: Start 200 with Length 56 ends at entry 255 and passes,
// while Length 57 fails the third check; Length 0 is refused too.
void check_run(int16_t Start, int16_t Length) {
    PALETTE_CHECK(0 <= Start && Start <= 255, "0 <= Start && Start <= 255");
    PALETTE_CHECK(Length > 0, "Length > 0");
    PALETTE_CHECK(Start + Length <= 256, "Start + Length <= 256");
}

// Each component is a 6-bit DAC level, so 63 is the brightest and 64 or more ends the program.
void check_rgb(const Rgb* rgb) {
    PALETTE_CHECK(rgb != nullptr, "Rgb != NULL");
    PALETTE_CHECK(rgb->r < 64, "Rgb->r < 64");
    PALETTE_CHECK(rgb->g < 64, "Rgb->g < 64");
    PALETTE_CHECK(rgb->b < 64, "Rgb->b < 64");
}

// The working palette of a running fade.
Palette fade_work;

}  // namespace

void ReadDacRange(Palette* palette, int16_t Start, int16_t Length) {
    PALETTE_CHECK(palette != nullptr, "Palette != NULL");
    check_run(Start, Length);
    // The index is an int, so Start + Length (at most 256 once checked) cannot wrap an int16_t.
    for (int i = Start; i < Start + Length; ++i) {
        Rgb& c = (*palette)[i];
        dac_read(i, &c.r, &c.g, &c.b);
    }
}

void WriteDacRange(const Palette* palette, int16_t Start, int16_t Length) {
    PALETTE_CHECK(palette != nullptr, "Palette != NULL");
    check_run(Start, Length);
    for (int i = Start; i < Start + Length; ++i) {
        const Rgb& c = (*palette)[i];
        dac_write(i, c.r, c.g, c.b);
    }
}

// Only the copy in memory changes; WriteDacRange must follow before the colour shows on screen.
void SetPaletteEntry(Palette* palette, int16_t Index, const Rgb* rgb) {
    PALETTE_CHECK(palette != nullptr, "Palette != NULL");
    PALETTE_CHECK(0 <= Index && Index <= 255, "0 <= Index && Index <= 255");
    check_rgb(rgb);
    (*palette)[Index] = *rgb;
}

void FillPaletteRange(Palette* palette, int16_t Start, int16_t Length, const Rgb* rgb) {
    PALETTE_CHECK(palette != nullptr, "Palette != NULL");
    check_run(Start, Length);
    check_rgb(rgb);
    for (int i = Start; i < Start + Length; ++i) {
        (*palette)[i] = *rgb;
    }
}

void FadeStep(const Palette* StartPalette, const Palette* EndPalette, int16_t Start, int16_t Length,
              int32_t NumSteps, int32_t CurrentStep, Palette* FadeStepPalette) {
    PALETTE_CHECK(StartPalette != nullptr, "StartPalette != NULL");
    PALETTE_CHECK(EndPalette != nullptr, "EndPalette != NULL");
    check_run(Start, Length);
    PALETTE_CHECK(NumSteps > 0, "NumSteps > 0");
    PALETTE_CHECK(0 <= CurrentStep && CurrentStep <= NumSteps,
                  "0 <= CurrentStep && CurrentStep <= NumSteps");
    PALETTE_CHECK(FadeStepPalette != nullptr, "FadeStepPalette != NULL");
    auto step = [&](uint8_t from, uint8_t to) {
        const int32_t d = static_cast<int32_t>(to) - static_cast<int32_t>(from);
        // Step 0 gives from and step NumSteps gives to exactly. From 10 to 0 over 3 steps, step 1
        // gives 10 + (-10 / 3) = 10 - 3 = 7 and step 2 gives 10 - 6 = 4.
        return static_cast<uint8_t>(from + (CurrentStep * d) / NumSteps);  // truncates to 0
    };
    for (int i = Start; i < Start + Length; ++i) {
        const Rgb& a = (*StartPalette)[i];
        const Rgb& b = (*EndPalette)[i];
        (*FadeStepPalette)[i] = Rgb{step(a.r, b.r), step(a.g, b.g), step(a.b, b.b)};
    }
}

void FadePalette(const Palette* StartPalette, const Palette* EndPalette, int16_t Start,
                 int16_t Length, int16_t Milliseconds) {
    // Step 1: preconditions.
    PALETTE_CHECK(StartPalette != nullptr, "StartPalette != NULL");
    PALETTE_CHECK(EndPalette != nullptr, "EndPalette != NULL");
    check_run(Start, Length);
    PALETTE_CHECK(Milliseconds > 0, "Milliseconds > 0");
    // Step 2: a long run goes to the DAC in two halves, each on its own retrace.
    int32_t ms = Milliseconds;
    // A run longer than 128 entries costs two retraces per step, so halving the time keeps the
    // whole fade near Milliseconds: 1000 ms over 256 entries gives 30 steps, 31 passes and 62
    // retraces.
    if (Length > 128) {
        ms /= 2;
    }
    // Step 3: one step per 60 Hz frame.
    const int32_t num_steps = (60 * ms) / 1000;
    // Step 4: both ends included.
    for (int32_t current = 0; current <= num_steps; ++current) {
        // Only the run's entries of fade_work are set, and only those are written to the DAC.
        FadeStep(StartPalette, EndPalette, Start, Length, num_steps, current, &fade_work);
        if (Length <= 128) {
            WaitVerticalRetrace();
            WriteDacRange(&fade_work, Start, Length);
        } else {
            // An odd run gives its extra entry to the second half: Length 255 splits into 127 and
            // 128.
            const int16_t first = static_cast<int16_t>(Length / 2);
            WaitVerticalRetrace();
            WriteDacRange(&fade_work, Start, first);
            WaitVerticalRetrace();
            WriteDacRange(&fade_work, static_cast<int16_t>(Start + first),
                          static_cast<int16_t>(Length - first));
        }
    }
}

void WaitVerticalRetrace() {
    // The clock's wait also counts the retrace and calls any retrace observer.
    wait_retrace();
}

int16_t VgaPresent() {
    // The built-in backend always reports a display.
    return backend().display_present() ? 1 : 0;
}

}  // namespace rw
