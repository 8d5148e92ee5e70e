// The SDL2 backend: key translation, picture placement and mouse mapping, and a real window on
// a virtual X display whose picture is read back (skipped where no X server can be started).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#if defined(__linux__)
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define RW_LSAN_DISABLE() __lsan_disable()
#define RW_LSAN_ENABLE() __lsan_enable()
#else
#define RW_LSAN_DISABLE()
#define RW_LSAN_ENABLE()
#endif

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"

namespace rw {
namespace {

// SDL key values (stable parts of its ABI) used without including SDL here.
constexpr int32_t kSdlkReturn = '\r';
constexpr int32_t kSdlkEscape = 27;
constexpr int32_t kSdlkBackspace = 8;
constexpr int32_t kScancodeMask = 1 << 30;
constexpr int32_t kSdlkF1 = 58 | kScancodeMask;
constexpr int32_t kSdlkF11 = 68 | kScancodeMask;
constexpr int32_t kSdlkUp = 82 | kScancodeMask;
constexpr int32_t kSdlkDown = 81 | kScancodeMask;
constexpr int32_t kSdlkKp8 = 96 | kScancodeMask;
constexpr int kModLShift = 0x0001;
constexpr int kModLCtrl = 0x0040;
constexpr int kModLAlt = 0x0100;
constexpr int kModNum = 0x1000;

TEST(SdlKeys, KeysGiveTheirBiosCodes) {
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkF1, 0), 0x3B00);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkF1, kModLShift), 0x5400);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkF11, 0), 0x8500);
    EXPECT_EQ(sdl::bios_code_for_sdl_key('a', kModLCtrl), 0x1E01);
    EXPECT_EQ(sdl::bios_code_for_sdl_key('z', kModLCtrl | kModLShift), 0x2C1A);
    EXPECT_EQ(sdl::bios_code_for_sdl_key('x', kModLAlt), 0x2D00);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkReturn, 0), 0x1C0D);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkEscape, 0), 0x011B);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkBackspace, 0), 0x0E08);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkUp, 0), 0x4800);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkDown, 0), 0x5000);
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkKp8, 0), 0x4800);   // keypad without Num Lock
    EXPECT_EQ(sdl::bios_code_for_sdl_key(kSdlkKp8, kModNum), 0);  // with it: a typed '8'
    EXPECT_EQ(sdl::bios_code_for_sdl_key('a', 0), 0);             // typed text comes as text
    EXPECT_EQ(sdl::bios_code_for_sdl_key('a', kModLShift), 0);
}

TEST(SdlPlacement, IntegerScaleCentredWithBars) {
    const sdl::Placement exact = sdl::place(1280, 960);
    EXPECT_EQ(exact.x, 0);
    EXPECT_EQ(exact.y, 0);
    EXPECT_EQ(exact.w, 1280);
    EXPECT_EQ(exact.h, 960);
    const sdl::Placement wide = sdl::place(1920, 1080);  // 2x, bars at all sides
    EXPECT_EQ(wide.w, 1280);
    EXPECT_EQ(wide.h, 960);
    EXPECT_EQ(wide.x, 320);
    EXPECT_EQ(wide.y, 60);
    const sdl::Placement odd = sdl::place(700, 500);
    EXPECT_EQ(odd.w, 640);
    EXPECT_EQ(odd.x, 30);
    EXPECT_EQ(odd.y, 10);
    const sdl::Placement small = sdl::place(320, 400);  // below 1x: shrunk, shape kept
    EXPECT_EQ(small.w, 320);
    EXPECT_EQ(small.h, 240);
    EXPECT_EQ(small.y, 80);
}

TEST(SdlPlacement, MouseMapsBackToScreenPixels) {
    const sdl::Placement p = sdl::place(1920, 1080);
    int x = 0, y = 0;
    sdl::map_to_screen(p, 320, 60, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    sdl::map_to_screen(p, 320 + 2 * 123 + 1, 60 + 2 * 77, &x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 77);
    sdl::map_to_screen(p, 1919, 1079, &x, &y);  // in the bars: clamped to the edge
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    sdl::map_to_screen(p, 0, 0, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

#if defined(__linux__)
// A virtual X display of our own for the length of one test.
class VirtualDisplay {
  public:
    bool start() {
        for (int number = 91; number < 120; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            struct stat st;
            if (stat(socket.c_str(), &st) == 0 || stat(lock.c_str(), &st) == 0) {
                continue;
            }
            const std::string name = ":" + std::to_string(number);
            pid_ = fork();
            if (pid_ == 0) {
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1600x1200x24", "-nolisten",
                       "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid_ < 0) {
                return false;
            }
            for (int i = 0; i < 600; ++i) {  // up to 30 seconds: the machine may be busy
                if (stat(socket.c_str(), &st) == 0) {
                    setenv("DISPLAY", name.c_str(), 1);
                    return true;
                }
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
                        return false;  // no Xvfb on this machine
                    }
                    break;
                }
                usleep(50000);
            }
            stop();
        }
        return false;
    }
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    ~VirtualDisplay() { stop(); }

  private:
    pid_t pid_ = -1;
};

TEST(SdlWindow, ShowsTheScreenScaledOnAVirtualDisplay) {
    VirtualDisplay display;
    if (!display.start()) {
        GTEST_SKIP() << "no X server could be started (Xvfb missing?)";
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);  // the same picture on every machine
    // The system libraries behind SDL (D-Bus, X extensions) keep allocations past their end.
    struct NoLeakCheck {
        NoLeakCheck() { RW_LSAN_DISABLE(); }
        ~NoLeakCheck() { RW_LSAN_ENABLE(); }
    } no_leak_check;
    ASSERT_TRUE(sdl::start("Runeward test")) << sdl::error();
    initgraph();
    setpalette(1, 1);
    setrgbpalette(1, 63, 0, 0);
    setpalette(2, 2);
    setrgbpalette(2, 0, 0, 63);
    setfillstyle(SOLID_FILL, 2);
    bar(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, 1);
    bar(100, 100, 199, 149);
    setcolor(15);
    outtextxy(300, 300, "Runeward");
    delay(50);  // lets the backend pump and present
    std::vector<uint32_t> image;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl::read_window(image, w, h));
    EXPECT_EQ(w, 1280);  // 2x: the 1600 x 1200 desktop has room
    EXPECT_EQ(h, 960);
    std::set<uint32_t> colours(image.begin(), image.end());
    EXPECT_GE(colours.size(), 3u) << "the window shows a blank picture";
    auto at = [&](int x, int y) { return image[static_cast<size_t>(y) * w + x] & 0xFFFFFFu; };
    EXPECT_EQ(at(2 * 150, 2 * 120), 0xFF0000u);
    EXPECT_EQ(at(2 * 150 + 1, 2 * 120 + 1), 0xFF0000u);
    EXPECT_EQ(at(2 * 99 + 1, 2 * 120), 0x0000FFu);
    EXPECT_EQ(at(2 * 200, 2 * 149 + 1), 0x0000FFu);

    // Input as the window system delivers it.
    mouse.Reset();
    mouse.Show();
    sdl::send_key(kSdlkF1, 0);
    sdl::send_key('a', kModLCtrl);
    sdl::send_text("q");
    sdl::send_key(kSdlkReturn, kModLAlt);  // full screen: not a key for the program
    delay(300);
    EXPECT_EQ(ReadKey(), 0x3B00);
    EXPECT_EQ(ReadKey(), 0x1E01);
    EXPECT_EQ(ReadKey(), 0x1071);
    EXPECT_EQ(ReadKey(), 0);
    int ww = 0, wh = 0;
    sdl::read_window(image, ww, wh);
    EXPECT_EQ(ww, 1600);  // the whole virtual desktop
    EXPECT_EQ(wh, 1200);
    sdl::send_key(kSdlkReturn, kModLAlt);  // and back
    delay(300);
    EXPECT_EQ(ReadKey(), 0);
    sdl::read_window(image, ww, wh);
    ASSERT_EQ(ww, 1280) << "the window did not come back from full screen";
    ASSERT_EQ(wh, 960);
    {
        // Window units are the drawable's pixels here: 2 per screen pixel.
        sdl::send_mouse_motion(2 * 123 + 1, 2 * 77);
        sdl::send_mouse_button(2 * 123 + 1, 2 * 77, 1, true);
        sdl::send_mouse_button(2 * 123 + 1, 2 * 77, 1, false);
        delay(20);
        EXPECT_EQ(mouse.Poll(), 1);  // the click is seen though already released
        EXPECT_EQ(mouse.x, 123);
        EXPECT_EQ(mouse.y, 77);
        mouse.WaitRelease();
        EXPECT_EQ(mouse.Poll(), 0);
        sdl::present_now();
        ASSERT_TRUE(sdl::read_window(image, w, h));
        EXPECT_EQ(at(2 * 123, 2 * 77), 0x000000u);  // the pointer's black tip
        EXPECT_EQ(at(2 * 124, 2 * 79), 0xFFFFFFu);  // its white inside
        EXPECT_EQ(getpixel(123, 77), 2);            // the framebuffer keeps its colour
        // The system pointer leaves the window: the program's pointer goes, and comes back
        // with it, at the place it had.
        sdl::send_pointer_leaves();
        delay(20);
        ASSERT_TRUE(sdl::read_window(image, w, h));
        EXPECT_EQ(at(2 * 123, 2 * 77), 0x0000FFu);
        EXPECT_EQ(at(2 * 124, 2 * 79), 0x0000FFu);
        sdl::send_pointer_enters();
        delay(20);
        ASSERT_TRUE(sdl::read_window(image, w, h));
        EXPECT_EQ(at(2 * 123, 2 * 77), 0x000000u);
        EXPECT_EQ(at(2 * 124, 2 * 79), 0xFFFFFFu);
    }
    static bool handled = false;
    set_quit_handler([] { handled = true; });
    EXPECT_FALSE(quit_requested());
    sdl::send_quit();
    delay(20);
    EXPECT_TRUE(quit_requested());
    EXPECT_TRUE(handled);
    set_quit_handler(nullptr);
    clear_quit_request();
    sdl::stop();
}
#endif

}  // namespace
}  // namespace rw
