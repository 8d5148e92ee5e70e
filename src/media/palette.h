// The palette module: copies of the DAC colour table, runs moved to and from the DAC, fades
// paced by the 60 Hz retrace, and the display test. Preconditions end the program.
#pragma once

#include <cstdint>

namespace rw {

struct Rgb {
    uint8_t r, g, b;  // 0..63 each
};

// 256 colours in DAC order; entry k stands for DAC entry k.
struct Palette {
    Rgb entry[256];
    Rgb& operator[](int k) { return entry[k]; }
    const Rgb& operator[](int k) const { return entry[k]; }
};
static_assert(sizeof(Palette) == 768);

void ReadDacRange(Palette* palette, int16_t Start, int16_t Length);         // DAC -> palette run
void WriteDacRange(const Palette* palette, int16_t Start, int16_t Length);  // palette -> DAC
void SetPaletteEntry(Palette* palette, int16_t Index, const Rgb* rgb);      // memory only
void FillPaletteRange(Palette* palette, int16_t Start, int16_t Length, const Rgb* rgb);
// The run's colours at step CurrentStep of NumSteps (truncating toward zero).
void FadeStep(const Palette* StartPalette, const Palette* EndPalette, int16_t Start, int16_t Length,
              int32_t NumSteps, int32_t CurrentStep, Palette* FadeStepPalette);
// Fades the DAC's run from StartPalette to EndPalette, one step per retrace; returns with the
// DAC holding EndPalette.
void FadePalette(const Palette* StartPalette, const Palette* EndPalette, int16_t Start,
                 int16_t Length, int16_t Milliseconds);
void WaitVerticalRetrace();  // returns at the next retrace (1/60 s tick)
int16_t VgaPresent();        // 1 when the 640 x 480 16-colour display can be shown

}  // namespace rw
