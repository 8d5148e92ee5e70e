// The palette module: DAC runs, fade steps and their rounding, fades observed retrace by
// retrace, and the precondition failures that end the program.
#include <string>
#include <vector>

#include "media/palette.h"
#include "platform/clock.h"
#include "platform/headless_fixture.h"

namespace rw {
namespace {

using test::HeadlessTest;
using PaletteTest = HeadlessTest;

// Builds a palette whose every entry holds the same colour, so a test can tell apart the entries a
// call changed from the ones it left alone.
Palette filled(uint8_t r, uint8_t g, uint8_t b) {
    Palette p{};
    for (Rgb& c : p.entry) {
        c = Rgb{r, g, b};
    }
    return p;
}

bool same(const Rgb& a, const Rgb& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Reads one entry back from the DAC as the headless screen holds it, so tests check what reached
// the hardware rather than a Palette in memory.
Rgb dac(int i) {
    Rgb c{};
    dac_read(i, &c.r, &c.g, &c.b);
    return c;
}

TEST_F(PaletteTest, DacRunsMoveOnlyTheirEntries) {
    // Seeds all 256 DAC entries with 1, 2, 3 so that any entry outside a written run still shows
    // that seed.
    for (int i = 0; i < 256; ++i) {
        dac_write(i, 1, 2, 3);
    }
    Palette p = filled(10, 20, 30);
    // A run of 3 from entry 5 covers entries 5 to 7, so entries 4 and 8 must keep the seed.
    WriteDacRange(&p, 5, 3);
    EXPECT_TRUE(same(dac(4), Rgb{1, 2, 3}));
    EXPECT_TRUE(same(dac(5), Rgb{10, 20, 30}));
    EXPECT_TRUE(same(dac(7), Rgb{10, 20, 30}));
    EXPECT_TRUE(same(dac(8), Rgb{1, 2, 3}));
    Palette q = filled(0, 0, 0);
    // Entries 4 and 5 land at the same indices in q, so q[3] and q[6] keep the zeros from filled.
    ReadDacRange(&q, 4, 2);
    EXPECT_TRUE(same(q[3], Rgb{0, 0, 0}));
    EXPECT_TRUE(same(q[4], Rgb{1, 2, 3}));
    EXPECT_TRUE(same(q[5], Rgb{10, 20, 30}));
    EXPECT_TRUE(same(q[6], Rgb{0, 0, 0}));
    WriteDacRange(&p, 255, 1);  // the last entry alone is a valid run
    EXPECT_TRUE(same(dac(255), Rgb{10, 20, 30}));
}

TEST_F(PaletteTest, EntriesAndRangesChangeMemoryOnly) {
    // The DAC write counter is taken first, because setting an entry or filling a range must
    // change only the Palette in memory and add no writes.
    const uint64_t writes = screen.dac_writes;
    Palette p = filled(0, 0, 0);
    const Rgb red{63, 0, 0};
    SetPaletteEntry(&p, 200, &red);
    const Rgb grey{20, 20, 20};
    // A range of 3 from entry 10 covers entries 10 to 12, which is why entries 9 and 13 are
    // checked as still black.
    FillPaletteRange(&p, 10, 3, &grey);
    EXPECT_TRUE(same(p[200], red));
    EXPECT_TRUE(same(p[9], Rgb{0, 0, 0}));
    EXPECT_TRUE(same(p[10], grey));
    EXPECT_TRUE(same(p[12], grey));
    EXPECT_TRUE(same(p[13], Rgb{0, 0, 0}));
    EXPECT_EQ(screen.dac_writes, writes);
}

TEST(FadeStep, TruncatesTowardZeroBothWays) {
    Palette from = filled(63, 0, 10);
    Palette to = filled(0, 63, 0);
    Palette out = filled(1, 1, 1);
    // The arguments are a start of 2, a length of 3 (entries 2 to 4), 4 steps and step 1. Each
    // channel moves by (to - from) * step / steps, and that division truncates toward zero.
    FadeStep(&from, &to, 2, 3, 4, 1, &out);
    EXPECT_EQ(out[2].r, 48);                  // 63 + (-63 / 4) = 63 - 15
    EXPECT_EQ(out[2].g, 15);                  // 0 + 63 / 4
    EXPECT_EQ(out[2].b, 8);                   // 10 + (-10 / 4) = 10 - 2, not 10 - 3
    EXPECT_TRUE(same(out[1], Rgb{1, 1, 1}));  // outside the run: untouched
    EXPECT_TRUE(same(out[5], Rgb{1, 1, 1}));
    FadeStep(&from, &to, 2, 3, 3, 1, &out);
    EXPECT_EQ(out[3].b, 7);  // 10 + (-10 / 3) = 10 - 3
    FadeStep(&from, &to, 2, 3, 7, 0, &out);
    EXPECT_TRUE(same(out[4], from[4]));
    FadeStep(&from, &to, 2, 3, 7, 7, &out);
    EXPECT_TRUE(same(out[4], to[4]));
}

// Each case pairs a duration with its expected step count. In every listed case the count is
// milliseconds * 60 / 1000, truncated; for example, 80 ms gives 4.8, which becomes 4.
struct FadeCase {
    int milliseconds;
    int steps;
};

class FadeSteps : public HeadlessTest, public ::testing::WithParamInterface<FadeCase> {};

// Each pass waits for a retrace and then writes the run: the writes seen between two
// retraces are one pass, and there are NumSteps + 1 of them.
TEST_P(FadeSteps, OnePassPerRetraceWithBothEnds) {
    const FadeCase c = GetParam();
    Palette from = filled(0, 0, 0);
    Palette to = filled(63, 32, 16);
    // The DAC starts at the start colours, so the colour recorded at the first retrace is already
    // the fade's start.
    WriteDacRange(&from, 0, 16);
    std::vector<uint64_t> writes_at_retrace;
    std::vector<Rgb> colour_at_retrace;
    // The observer runs at each retrace, before that pass writes anything. It records the write
    // counter and entry 3 as they stood after the previous pass.
    set_retrace_observer([&] {
        writes_at_retrace.push_back(screen.dac_writes);
        colour_at_retrace.push_back(dac(3));
    });
    const uint64_t start_writes = screen.dac_writes;
    const uint64_t start_us = now_us();
    FadePalette(&from, &to, 0, 16, static_cast<int16_t>(c.milliseconds));
    set_retrace_observer(nullptr);
    ASSERT_EQ(writes_at_retrace.size(), static_cast<size_t>(c.steps + 1));
    // The first retrace comes before any write, so the counter recorded there equals the counter
    // taken at the start.
    EXPECT_EQ(writes_at_retrace[0], start_writes);
    for (size_t k = 1; k < writes_at_retrace.size(); ++k) {
        EXPECT_EQ(writes_at_retrace[k] - writes_at_retrace[k - 1], 16u) << "pass " << k;
    }
    EXPECT_EQ(screen.dac_writes - start_writes, 16u * (c.steps + 1));
    EXPECT_TRUE(same(dac(15), to[15]));
    // The first pass writes the start colours; the time is that of the retraces.
    if (colour_at_retrace.size() > 1) {
        EXPECT_TRUE(same(colour_at_retrace[1], from[3]));
    }
    // One 60 Hz retrace lasts about 16667 microseconds. The fade must take no longer than steps +
    // 1 retraces and longer than steps retraces.
    EXPECT_LE(now_us() - start_us, (c.steps + 1) * 16667u + 1);
    EXPECT_GT(now_us() - start_us, c.steps * 16666u);
}

INSTANTIATE_TEST_SUITE_P(Durations, FadeSteps,
                         ::testing::Values(FadeCase{25, 1}, FadeCase{50, 3}, FadeCase{80, 4},
                                           FadeCase{100, 6}, FadeCase{250, 15}, FadeCase{350, 21},
                                           FadeCase{400, 24}, FadeCase{500, 30}, FadeCase{750, 45},
                                           FadeCase{1000, 60}, FadeCase{1500, 90},
                                           FadeCase{2000, 120}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) {
                             // Each instance is named after its duration, so the 25 ms case runs
                             // as "25ms".
                             return std::to_string(info.param.milliseconds) + "ms";
                         });

TEST_F(PaletteTest, LongRunsGoInTwoHalvesOnTwoRetracesWithTheTimeHalved) {
    Palette from = filled(0, 0, 0);
    Palette to = filled(40, 40, 40);
    std::vector<uint64_t> at;
    set_retrace_observer([&] { at.push_back(screen.dac_writes); });
    const uint64_t start = screen.dac_writes;
    // A 129-entry run goes out in two pieces, one per retrace, and only half of the 100 ms counts
    // toward steps.
    FadePalette(&from, &to, 0, 129, 100);  // 50 ms counted: 3 steps, 4 passes, 8 retraces
    // The count after the call is appended because the last piece is written after the last
    // retrace. That makes 9 readings, which bound the 8 pieces.
    at.push_back(screen.dac_writes);
    set_retrace_observer(nullptr);
    ASSERT_EQ(at.size(), 9u);
    EXPECT_EQ(at[0], start);
    for (size_t k = 1; k < at.size(); ++k) {
        // The 129 entries split into 64 then 65, so odd gaps hold 64 writes and even gaps hold 65.
        EXPECT_EQ(at[k] - at[k - 1], k % 2 ? 64u : 65u) << k;
    }
    EXPECT_TRUE(same(dac(128), to[128]));
    at.clear();
    set_retrace_observer([&] { at.push_back(screen.dac_writes); });
    // With 128 entries the run stays whole: 100 ms gives 6 steps, so there are 7 passes and 7
    // retraces.
    FadePalette(&from, &to, 0, 128, 100);  // 128 entries: one piece per pass, 6 steps
    set_retrace_observer(nullptr);
    EXPECT_EQ(at.size(), 7u);
}

TEST_F(PaletteTest, TwentyFiveMillisecondsGivesStartThenEnd) {
    Palette from = filled(10, 10, 10);
    Palette to = filled(50, 50, 50);
    std::vector<Rgb> seen;
    set_retrace_observer([&] { seen.push_back(dac(0)); });
    FadePalette(&from, &to, 0, 16, 25);
    // This reading after the call captures what the last pass wrote. seen[0] comes from before any
    // write and is not checked.
    seen.push_back(dac(0));
    set_retrace_observer(nullptr);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(same(seen[1], from[0]));
    EXPECT_TRUE(same(seen[2], to[0]));
}

// The default start shows a display. Starting again with display turned off must make VgaPresent
// answer 0.
TEST(VgaPresent, AnswersWhetherTheDisplayCanBeShown) {
    headless::start();
    EXPECT_EQ(VgaPresent(), 1);
    headless::Config config;
    config.display = false;
    headless::start(config);
    EXPECT_EQ(VgaPresent(), 0);
    headless::stop();
}

// ---- Precondition failures ----

std::string failure(const std::string& condition) {
    // Escapes every regular-expression metacharacter in the condition, so that text such as "0 <=
    // Start && Start <= 255" is matched literally by the death-test pattern.
    std::string escaped;
    for (char c : condition) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            escaped += '\\';
        }
        escaped += c;
    }
    // The doubled backslashes become single escaped backslashes in the regular expression. Any
    // line number is accepted, and the abort message must follow on the next line.
    return "Assertion failed: " + escaped +
           ", file SOURCE\\\\EXPLSRC\\\\PALETTE, line [0-9]+\nAbnormal program termination";
}

// The name becomes the test's suffix. call must be a plain function pointer, so the lambdas that
// fill it cannot capture anything.
struct Precondition {
    const char* name;
    const char* condition;
    void (*call)();
};

// These palettes and colours live at namespace scope because the capture-free lambdas in the
// Precondition table can reach them only there.
Palette a{};
Palette b{};
const Rgb ok{1, 2, 3};
// Each of these colours has one channel at 64, just past the Rgb->r, Rgb->g or Rgb->b < 64 check
// it is meant to trip.
const Rgb bad_r{64, 0, 0};
const Rgb bad_g{0, 64, 0};
const Rgb bad_b{0, 0, 64};

class Preconditions : public ::testing::TestWithParam<Precondition> {};

TEST_P(Preconditions, FailWithTheirTextAndAbort) {
    const Precondition& p = GetParam();
    // The call runs in a child process. Its stderr must match the assert text for this condition,
    // followed by the abort message.
    EXPECT_DEATH(p.call(), failure(p.condition));
}

INSTANTIATE_TEST_SUITE_P(
    PaletteModule, Preconditions,
    ::testing::Values(
        Precondition{"ReadNull", "Palette != NULL", [] { ReadDacRange(nullptr, -1, 0); }},
        Precondition{"ReadStart", "0 <= Start && Start <= 255", [] { ReadDacRange(&a, -1, 0); }},
        Precondition{"ReadStart256", "0 <= Start && Start <= 255",
                     [] { ReadDacRange(&a, 256, 1); }},
        Precondition{"ReadLength", "Length > 0", [] { ReadDacRange(&a, 0, 0); }},
        Precondition{"ReadEnd", "Start + Length <= 256", [] { ReadDacRange(&a, 255, 2); }},
        Precondition{"WriteNull", "Palette != NULL", [] { WriteDacRange(nullptr, 0, 1); }},
        Precondition{"WriteEnd", "Start + Length <= 256", [] { WriteDacRange(&a, 200, 57); }},
        Precondition{"EntryNull", "Palette != NULL", [] { SetPaletteEntry(nullptr, 0, &ok); }},
        Precondition{"EntryIndex", "0 <= Index && Index <= 255",
                     [] { SetPaletteEntry(&a, 256, &ok); }},
        Precondition{"EntryRgbNull", "Rgb != NULL", [] { SetPaletteEntry(&a, 0, nullptr); }},
        Precondition{"EntryRed", "Rgb->r < 64", [] { SetPaletteEntry(&a, 0, &bad_r); }},
        Precondition{"EntryGreen", "Rgb->g < 64", [] { SetPaletteEntry(&a, 0, &bad_g); }},
        Precondition{"EntryBlue", "Rgb->b < 64", [] { SetPaletteEntry(&a, 0, &bad_b); }},
        Precondition{"FillLength", "Length > 0", [] { FillPaletteRange(&a, 0, -1, &ok); }},
        Precondition{"FillRgbNull", "Rgb != NULL", [] { FillPaletteRange(&a, 0, 1, nullptr); }},
        Precondition{"FillBlue", "Rgb->b < 64", [] { FillPaletteRange(&a, 0, 16, &bad_b); }},
        Precondition{"StepStartNull", "StartPalette != NULL",
                     [] { FadeStep(nullptr, &b, 0, 16, 4, 1, &a); }},
        Precondition{"StepEndNull", "EndPalette != NULL",
                     [] { FadeStep(&a, nullptr, 0, 16, 4, 1, &a); }},
        Precondition{"StepSteps", "NumSteps > 0", [] { FadeStep(&a, &b, 0, 16, 0, 0, &a); }},
        Precondition{"StepCurrent", "0 <= CurrentStep && CurrentStep <= NumSteps",
                     [] { FadeStep(&a, &b, 0, 16, 4, 5, &a); }},
        Precondition{"StepNegative", "0 <= CurrentStep && CurrentStep <= NumSteps",
                     [] { FadeStep(&a, &b, 0, 16, 4, -1, &a); }},
        Precondition{"StepOutNull", "FadeStepPalette != NULL",
                     [] { FadeStep(&a, &b, 0, 16, 4, 1, nullptr); }},
        Precondition{"FadeStartNull", "StartPalette != NULL",
                     [] { FadePalette(nullptr, &b, 0, 16, 100); }},
        Precondition{"FadeEnd", "Start + Length <= 256", [] { FadePalette(&a, &b, 250, 7, 100); }},
        Precondition{"FadeTime", "Milliseconds > 0", [] { FadePalette(&a, &b, 0, 16, 0); }},
        // Too short to give a single 60 Hz step: refused by the fade step's own check.
        Precondition{"FadeTooShort", "NumSteps > 0", [] { FadePalette(&a, &b, 0, 16, 16); }},
        Precondition{"FadeLongTooShort", "NumSteps > 0", [] { FadePalette(&a, &b, 0, 200, 33); }}),
    [](const ::testing::TestParamInfo<Precondition>& info) {
        // Test instances take the case's own name, such as ReadNull, instead of an index.
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace rw
