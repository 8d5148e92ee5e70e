// runeward-tool sdl-demo: the drawing test card in the SDL2 window, with the pointer shown and
// every key (BIOS code and character-stream values) and mouse press written on the screen.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "tool_command.h"

#if defined(RUNEWARD_HAVE_SDL)
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "test_card.h"
#endif

namespace rw::tool {
namespace {

#if defined(RUNEWARD_HAVE_SDL)

// The log starts at kLogY + 28 with an 11-pixel step. The 20th line sits at kLogY + 28 + 11 * 19 =
// kLogY + 237, above the footer at kLogY + 250.
constexpr int kLogX = 330, kLogY = 200, kLogW = 300, kLogH = 270, kLogLines = 20;

void draw_log(const std::deque<std::string>& log) {
    // The pointer is hidden while the panel is drawn and shown again afterwards.
    mouse.Hide();
    draw_bevel(kLogX, kLogY, kLogW, kLogH, true);
    setcolor(14);
    outtextxy(kLogX + 14, kLogY + 14, "Keys and mouse presses");
    setcolor(15);
    int row = 0;
    for (const std::string& line : log) {
        outtextxy(kLogX + 14, kLogY + 28 + 11 * row, line.c_str());
        ++row;
    }
    setcolor(13);
    outtextxy(kLogX + 14, kLogY + kLogH - 20, "Esc quits, Alt+Enter full screen");
    mouse.Show();
}

// The log keeps only the newest kLogLines entries, dropping the oldest first.
void add(std::deque<std::string>& log, const std::string& line) {
    log.push_back(line);
    while (log.size() > static_cast<size_t>(kLogLines)) {
        log.pop_front();
    }
}

// Keys and a click sent through the window system's queue, for a look without a person.
void send_sample_input() {
    // These keycodes follow SDL's form for keys without a character: the scancode with bit 30 set.
    constexpr int32_t kF1 = 58 | (1 << 30), kF11 = 68 | (1 << 30), kUp = 82 | (1 << 30);
    sdl::send_key(kF1, 0);
    sdl::send_key('a', 0x0040);  // Ctrl+A
    sdl::send_key(kF11, 0);
    sdl::send_key(kUp, 0);
    sdl::send_text("e5-b5");
    sdl::send_key('\r', 0);
    sdl::send_key(8, 0);
    sdl::send_mouse_motion(400, 500);
    sdl::send_mouse_button(400, 500, 1, true);
    sdl::send_mouse_button(400, 500, 1, false);
}

bool write_window(const std::string& path) {
    std::vector<uint32_t> image;
    int w = 0, h = 0;
    // This fails if either reading the window's pixels or writing the PNG fails. On success, the
    // path is printed.
    if (!sdl::read_window(image, w, h) || !headless::write_png(path, image.data(), w, h)) {
        std::fprintf(stderr, "Cannot take the window's picture\n");
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

int run_sdl_demo(const std::vector<std::string>& args) {
    // Giving --shot makes the run hands-free. It sends sample input, stops after one second and
    // saves the window.
    const std::string* shot = option(args, "--shot");
    if (!sdl::start("Runeward drawing test")) {
        std::fprintf(stderr, "Cannot open the window: %s\n", sdl::error().c_str());
        return 1;
    }
    initgraph();
    set_card_palette();
    draw_card_overview();
    std::deque<std::string> log;
    draw_log(log);
    mouse.Reset();
    mouse.SetLimits(0, static_cast<int16_t>(getmaxx()), 0, static_cast<int16_t>(getmaxy()));
    mouse.Show();
    const uint64_t started = now_us();
    if (shot != nullptr) {
        delay(300);  // the window system's own pointer events come first
        send_sample_input();
    }
    bool done = false;
    while (!done && !quit_requested()) {
        // now_us counts microseconds, so 1000000 is the one-second limit for --shot runs.
        if (shot != nullptr && now_us() - started > 1000000) {
            break;
        }
        // Waiting for release makes one press give one log line. continue skips the key check
        // until the next round.
        if (mouse.Poll()) {
            char line[64];
            std::snprintf(line, sizeof line, "mouse %d at %d, %d", mouse.buttons, mouse.x, mouse.y);
            add(log, line);
            draw_log(log);
            mouse.WaitRelease();
            continue;
        }
        if (!kbhit()) {
            continue;
        }
        // The key's BIOS code as it waits in the buffer, then the same key read as the
        // character stream gives it.
        const int code = input.keys[input.key_head];
        // The raw code must be read before getch, which removes the key from the buffer.
        const int first = getch();
        char line[64];
        // A first value of 0 marks a key with no character; its code comes from a second getch.
        if (first == 0) {
            const int second = getch();
            std::snprintf(line, sizeof line, "key %04Xh  stream 0, %02Xh", code & 0xFFFF, second);
        } else {
            std::snprintf(line, sizeof line, "key %04Xh  stream %d '%c'", code & 0xFFFF, first,
                          first >= 32 && first < 127 ? first : ' ');
        }
        add(log, line);
        draw_log(log);
        // A low byte of 27 is Esc, which ends the loop.
        done = (code & 0xFF) == 27;
    }
    if (quit_requested()) {
        std::printf("The window was closed\n");
    }
    // The window's picture is taken before sdl::stop, while the window still exists.
    const bool ok = shot == nullptr || write_window(*shot);
    sdl::stop();
    return ok ? 0 : 1;
}

#else

// In builds without SDL, the command still exists but only reports that SDL is missing.
int run_sdl_demo(const std::vector<std::string>& /*args*/) {
    std::fprintf(stderr, "This runeward-tool was built without SDL2 (RUNEWARD_SDL=OFF)\n");
    return 1;
}

#endif

// The usage text doubles as a description of what --shot does.
const RegisterCommand sdl_demo_command({"sdl-demo",
                                        "[--shot FILE: send sample input, save the window, close]",
                                        run_sdl_demo});

}  // namespace
}  // namespace rw::tool
