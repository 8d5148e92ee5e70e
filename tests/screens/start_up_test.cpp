// Start-up and the title sequence on virtual time: the base palette, the no-mouse message, the
// splash's stages and its pause, Esc and clicks, the introduction pages, "Contacting Asgard"
// and the figure flash.
#include "screens/start_up.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/play_mode.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "stand_in_rsys.h"
#include "toolkit/screen_probe.h"

namespace rw {
namespace {

namespace hl = headless;
using test::read_text;

using Colour = std::array<int, 3>;

Colour dac(int i) {
    return {screen.dac[i][0], screen.dac[i][1], screen.dac[i][2]};
}

double seconds() {
    return static_cast<double>(now_us()) / 1e6;
}

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override { start(true); }
    void TearDown() override {
        dir_.reset();
        hl::stop();
    }
    void start(bool with_mouse) {
        hl::Config config;
        config.mouse = with_mouse;
        config.idle_limit_ms = 20000;  // the title pause waits eight seconds for nothing
        hl::start(config);
        dir_ = std::make_unique<test::StandInWorkDir>();
    }
    std::unique_ptr<test::StandInWorkDir> dir_;
};

TEST_F(StartUpTest, StartGraphicsSetsTheBasePaletteAndShowsThePointer) {
    EXPECT_EQ(start_graphics(), 1);
    const Colour expected[16] = {{0, 0, 0},    {0, 0, 0},    {43, 43, 43}, {43, 43, 43},
                                 {33, 22, 22}, {33, 22, 22}, {33, 22, 22}, {22, 22, 33},
                                 {25, 25, 40}, {55, 24, 2},  {58, 30, 6},  {63, 34, 10},
                                 {63, 45, 0},  {60, 7, 26},  {56, 56, 6},  {63, 63, 63}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(dac(i), expected[i]) << i;
        EXPECT_EQ(screen.palette_register[i], i);
        EXPECT_EQ(base_palette[i].r, expected[i][0]);
        EXPECT_EQ(black_palette[i].g, 0);
    }
    EXPECT_TRUE(mouse.Visible());
    EXPECT_EQ(input.limit_x2, 639);
    EXPECT_EQ(input.limit_y2, 479);
}

TEST_F(StartUpTest, WithoutAMouseACentredMessageSaysSoAndTheKeyboardClosesIt) {
    TearDown();
    start(false);
    test::ScreenWatch watch;
    hl::script(hl::key(Key::Enter));
    start_graphics();
    // The box is 8 * 32 + 40 wide, centred, at y 164.
    const std::string line = "No Mouse Found. Use keyboard";
    EXPECT_TRUE(watch.saw_text(320 - 4 * static_cast<int>(line.size()), 164 + 56, line, 14));
    EXPECT_EQ(hl::script_left(), 0u);
}

TEST(StartUpDeath, WithoutADisplayTheProgramEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            hl::Config config;
            config.display = false;
            hl::start(config);
            start_graphics();
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(StartUpTest, SplashStagesAndThePauseRunOnTheClock) {
    start_graphics();
    // Record the DAC at every retrace, to see the stages come in.
    std::vector<std::array<Colour, 16>> frames;
    set_retrace_observer([&] {
        std::array<Colour, 16> f;
        for (int i = 0; i < 16; ++i) {
            f[i] = dac(i);
        }
        frames.push_back(f);
    });
    EXPECT_EQ(title_sequence(), 0);
    set_retrace_observer(nullptr);
    // About 4.8 seconds of fades, then the pause until the clock has passed t0 + 8.
    EXPECT_NEAR(seconds(), 13.0, 0.05);
    // The splash picture is on the screen: band k in colour k.
    EXPECT_EQ(getpixel(5, 100), 0);
    EXPECT_EQ(getpixel(40 * 9 + 5, 100), 9);
    // Stage by stage: red and white first, the slate background third, and colour 3 flashing.
    ASSERT_FALSE(frames.empty());
    // Each fade takes one frame per 1/60 s and one more for its end (91, 121 and 61 frames); a
    // frame records the colours the one before it wrote.
    const auto end_of_stage = [&](size_t stage) {
        return frames.at(std::array<size_t, 3>{91, 212, 273}[stage]);
    };
    EXPECT_EQ(frames.front()[15], (Colour{0, 0, 0}));
    EXPECT_EQ(end_of_stage(0)[6], (Colour{45, 0, 0}));
    EXPECT_EQ(end_of_stage(0)[15], (Colour{63, 63, 63}));
    EXPECT_EQ(end_of_stage(0)[5], (Colour{0, 0, 0}));
    EXPECT_EQ(end_of_stage(1)[5], (Colour{0, 40, 0}));
    EXPECT_EQ(end_of_stage(1)[2], (Colour{43, 43, 43}));
    EXPECT_EQ(end_of_stage(1)[7], (Colour{0, 0, 0}));
    EXPECT_EQ(end_of_stage(2)[7], (Colour{22, 22, 33}));
    EXPECT_EQ(end_of_stage(2)[9], (Colour{0, 0, 0}));
    EXPECT_EQ(end_of_stage(2)[3], (Colour{0, 0, 0}));
    EXPECT_EQ(dac(3), (Colour{43, 43, 43}));
    // Colours 0, 4 and 10 to 14 stay black throughout.
    for (const auto& f : frames) {
        for (int i : {0, 4, 10, 11, 12, 13, 14}) {
            ASSERT_EQ(f[i], (Colour{0, 0, 0})) << i;
        }
    }
}

TEST_F(StartUpTest, EscDuringTheSplashKeepsItsColoursAndSkipsThePause) {
    start_graphics();
    hl::script({hl::wait(2000), hl::key(Key::Escape)});
    EXPECT_EQ(title_sequence(), 1);
    // Seen at the check after the second stage, 3.5 seconds in.
    EXPECT_NEAR(seconds(), 3.55, 0.1);
    EXPECT_EQ(dac(5), (Colour{0, 40, 0}));
    EXPECT_EQ(dac(7), (Colour{0, 0, 0}));
}

TEST_F(StartUpTest, AClickEndsThePauseWithoutCountingAsEsc) {
    start_graphics();
    hl::script(hl::wait(6000));
    hl::script(test::held_click(300, 300));
    EXPECT_EQ(title_sequence(), 0);
    EXPECT_NEAR(seconds(), 6.0, 0.1);
}

TEST_F(StartUpTest, AKeyEndsThePauseAndEscThereCounts) {
    start_graphics();
    hl::script({hl::wait(7000), hl::key(Key::Escape)});
    EXPECT_EQ(title_sequence(), 1);
    EXPECT_NEAR(seconds(), 7.0, 0.1);
}

TEST_F(StartUpTest, IntroductionPagesFollowTheContinueButton) {
    start_graphics();
    test::ScreenWatch watch;
    // Continue by a click, then by Ctrl+C, then by a click.
    hl::script(test::held_click(580, 445));
    hl::script(hl::key(bios_code_ctrl_letter('c')));
    hl::script(test::held_click(580, 445));
    EXPECT_EQ(intro_pages(), 0);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(watch.saw_text(120, 175, "Introduction page " + std::to_string(k), 15)) << k;
    }
    EXPECT_TRUE(watch.saw_text(120, 186, "Second line", 15));
    // The picture behind, the image and the button.
    EXPECT_EQ(getpixel(5, 5), 8);
    EXPECT_EQ(getpixel(265, 130), 13);
    EXPECT_EQ(read_text(550 + 37 - 32, 442, 8, 1), "Continue");
}

TEST_F(StartUpTest, EscOnTheFirstPageSkipsTheOthers) {
    start_graphics();
    test::ScreenWatch watch;
    hl::script(hl::key(Key::Escape));
    EXPECT_EQ(intro_pages(), 1);
    EXPECT_TRUE(watch.saw_text(120, 175, "Introduction page 1", 15));
    EXPECT_FALSE(watch.saw_text(120, 175, "Introduction page 2", 15));
}

TEST(StartUpDeath, AMissingIntroductionPageEndsTheProgramNamingIt) {
    EXPECT_EXIT(
        {
            hl::start();
            test::StandInWorkDir dir;
            std::filesystem::remove("rsys/skrintr2.cod");
            start_graphics();
            hl::script(hl::key(Key::Enter));
            hl::script(test::held_click(580, 445));
            intro_pages();
        },
        ::testing::ExitedWithCode(1), "Can't open coded file: rsys/skrintr2.cod");
}

TEST_F(StartUpTest, ContactingAsgardShowsItsProgressAndTheFigure) {
    start_graphics();
    const double start = seconds();
    contacting_asgard(0);
    EXPECT_EQ(read_text(200, 225, 24, 15), "Contacting Asgard.......");
    EXPECT_EQ(read_text(200, 270, 26, 15), "Communication established.");
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(getpixel(200 + 10 * i, 240), 11) << i;
        EXPECT_EQ(getpixel(207 + 10 * i, 250), 11) << i;
        EXPECT_EQ(getpixel(208 + 10 * i, 245), 8) << i;
    }
    // The figure stands at (453, 155), colour 3 black and 5 white at the end.
    EXPECT_EQ(getpixel(460, 160), 5);
    EXPECT_EQ(dac(3), (Colour{0, 0, 0}));
    EXPECT_EQ(dac(5), (Colour{63, 63, 63}));
    // 15 blocks of 130 ms, the flash's second, and a second and a half to read.
    EXPECT_NEAR(seconds() - start, 1.95 + 1.0 + 1.5, 0.15);
}

// In the default mode Esc ends the scene where it is, in the base colours; the classic mode
// plays it whole and leaves the key to the options menu.
TEST_F(StartUpTest, EscSkipsContactingAsgardOnlyInTheDefaultMode) {
    start_graphics();
    {
        ScopedPlayMode mode(false);
        hl::script({hl::wait(500), hl::key(Key::Escape)});
        const double start = seconds();
        contacting_asgard(0);
        EXPECT_LT(seconds() - start, 1.0);
        EXPECT_EQ(read_text(200, 225, 24, 15), "Contacting Asgard.......");
        EXPECT_EQ(getpixel(200, 240), 11);       // the first block
        EXPECT_EQ(getpixel(200 + 140, 240), 8);  // not the last
        EXPECT_NE(read_text(200, 270, 26, 15), "Communication established.");
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(dac(i), (Colour{base_palette[i].r, base_palette[i].g, base_palette[i].b}))
                << i;
        }
        // Esc while the last line is read ends that wait too.
        hl::script({hl::wait(3500), hl::key(Key::Escape)});
        const double again = seconds();
        contacting_asgard(0);
        EXPECT_EQ(read_text(200, 270, 26, 15), "Communication established.");
        EXPECT_NEAR(seconds() - again, 3.5, 0.15);
    }
    hl::script(hl::key(Key::Escape));
    const double start = seconds();
    contacting_asgard(0);
    EXPECT_EQ(read_text(200, 270, 26, 15), "Communication established.");
    EXPECT_NEAR(seconds() - start, 1.95 + 1.0 + 1.5, 0.15);
    EXPECT_NE(kbhit(), 0);
}

TEST_F(StartUpTest, TheFlashBlinksTheFigureAndLeavesItVisible) {
    start_graphics();
    lewis_flash(1);
    const Colour three = dac(3), five = dac(5), two = dac(2);
    bool vanished = false;
    set_retrace_observer([&] {
        vanished = vanished || (dac(5) == Colour{22, 22, 33} && dac(2) == Colour{22, 22, 33});
    });
    const double start = seconds();
    lewis_flash(2);
    set_retrace_observer(nullptr);
    EXPECT_TRUE(vanished);
    EXPECT_NEAR(seconds() - start, 1.4, 0.1);
    EXPECT_EQ(dac(3), three);
    EXPECT_EQ(dac(5), five);
    EXPECT_EQ(dac(2), two);
    // Other modes do nothing.
    const uint64_t writes = screen.dac_writes;
    lewis_flash(3);
    EXPECT_EQ(screen.dac_writes, writes);
}

}  // namespace
}  // namespace rw
