// The SDL2 backend: window, sharp integer scaling with black bars, Alt+Enter full screen,
// keyboard and mouse turned into the program's input, frames paced at 60 a second at most.
#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/backend.h"
#include "platform/frame_pacing.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"

namespace rw::sdl {

namespace {

// These let the unique_ptr members free each SDL object with its matching destroy call.
struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// Polls within this time of the last one skip the event pump (the search polls very often).
// The search's input check looks at the window system at most this often; in between it costs a
// clock read. A key or a click is seen within about a millisecond.
constexpr uint64_t kFastPumpGapUs = 1000;
// A poll that finds nothing waits for the window system to have something: 1 ms while the
// player is busy, up to 10 ms once nothing has happened for a while. An event ends the wait at
// once either way, so this only saves the wake-ups of an idle program.
constexpr uint64_t kBusyIdleUs = 1000;
// The longer idle wait, used once no event has come for kQuietAfterUs.
constexpr uint64_t kQuietIdleUs = 10000;
constexpr uint64_t kQuietAfterUs = 100000;

// There is one instance, the_backend: open installs it as the program's backend and close removes
// it. SDL events come in through pump and handle and are fed to the input calls; frames go out
// through render, which turns the screen into a texture scaled into the window.
class SdlBackend final : public Backend {
  public:
    bool open(const char* title);
    void close();
    bool is_open() const { return window_ != nullptr; }
    void pump() override;
    void pump_fast() override;
    void idle() override;
    uint64_t now_us() override;
    void wait_until_us(uint64_t when) override;
    int64_t time_of_day() override { return static_cast<int64_t>(std::time(nullptr)); }
    bool display_present() override { return true; }
    void render(bool show);
    bool read(std::vector<uint32_t>& argb, int& width, int& height);
    // SDL's message from the last failed open.
    std::string error;

  private:
    void handle(const SDL_Event& event);
    void map_mouse(int wx, int wy);

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    // The ARGB copy of the screen that render fills and uploads to the texture.
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(kScreenWidth * kScreenHeight);
    // The point now_us counts from, taken when the backend is constructed.
    std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
    // When pump last ran; pump_fast measures its gap from here.
    uint64_t last_pump_us_ = 0;
    uint64_t last_event_us_ = 0;  // when the window system last had something for us
    FramePacer pacer_;
    // Set by window changes that need a new frame even when the screen itself has not changed.
    bool redraw_ = true;
    bool full_screen_ = false;
    // The window size before full screen, put back on leaving it.
    int windowed_w_ = kScreenWidth;
    int windowed_h_ = kScreenHeight;
};

SdlBackend the_backend;

// A second open returns true at once. Each failure after the video subsystem starts undoes what
// was already made, so a failed open leaves no window and no installed backend.
bool SdlBackend::open(const char* title) {
    if (is_open()) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Nearest-pixel scaling keeps the enlarged pixels sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    int scale = 1;
    SDL_Rect usable;
    // The window starts at twice the screen size only if the usable display area fits that plus 16
    // pixels across and 48 down; if the bounds cannot be read it stays at scale 1.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * kScreenWidth + 16 &&
        usable.h >= 2 * kScreenHeight + 48) {
        scale = 2;
    }
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   kScreenWidth * scale, kScreenHeight * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_SetWindowMinimumSize(window_.get(), kScreenWidth / 2, kScreenHeight / 2);
    // Falls back to a software renderer when no accelerated one can be made.
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (renderer_) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight));
    }
    if (!renderer_ || !texture_) {
        error = SDL_GetError();
        // close() also destroys the window and quits the video subsystem started above.
        close();
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
    // Typed characters then arrive as text events, which handle() turns into key codes.
    SDL_StartTextInput();
    redraw_ = true;
    full_screen_ = false;
    pacer_.Reset();
    // From here on every input read and wait goes through this backend.
    set_backend(this);
    return true;
}

void SdlBackend::close() {
    // Only uninstalls itself if it is the installed backend, so closing this one cannot remove
    // another.
    if (&backend() == this) {
        set_backend(nullptr);
    }
    texture_.reset();
    renderer_.reset();
    if (window_) {
        window_.reset();
        // The video subsystem is quit only when a window was made, matching open; SDL as a whole
        // shuts down only when no subsystem is left running.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

// Microseconds since epoch_, on a steady clock so the count never goes backwards.
uint64_t SdlBackend::now_us() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - epoch_)
                                     .count());
}

// Example: a window 640 wide whose drawable is 1280 pixels turns a motion at x 100 into drawable
// pixel 200, which map_to_screen then maps through the current placement.
void SdlBackend::map_mouse(int wx, int wy) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    // Window coordinates to drawable pixels (they differ on high-density displays).
    const int px = ww > 0 ? static_cast<int>(static_cast<int64_t>(wx) * ow / ww) : wx;
    const int py = wh > 0 ? static_cast<int>(static_cast<int64_t>(wy) * oh / wh) : wy;
    int sx = 0, sy = 0;
    // Positions over the black bars are clamped to the nearest screen edge by map_to_screen.
    map_to_screen(place(ow, oh), px, py, &sx, &sy);
    move_pointer(sx, sy);
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            request_quit();
            break;
        case SDL_WINDOWEVENT:
            // The program's pointer is drawn only while the system pointer is over the window;
            // outside it would stay at the edge it left by.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                pointer_in_window(false);
            } else if (event.window.event == SDL_WINDOWEVENT_ENTER) {
                pointer_in_window(true);
            }
            // Every window event asks for a new frame, since the window may have been resized,
            // uncovered or switched in or out of full screen.
            redraw_ = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode sym = event.key.keysym.sym;
            const Uint16 mod = event.key.keysym.mod;
            // Alt+Enter toggles full screen and never reaches the program as a key.
            if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT)) {
                full_screen_ = !full_screen_;
                if (full_screen_) {
                    SDL_GetWindowSize(window_.get(), &windowed_w_, &windowed_h_);
                    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
                } else {
                    // Back to the size it had (not every window system restores it).
                    SDL_SetWindowFullscreen(window_.get(), 0);
                    SDL_SetWindowSize(window_.get(), windowed_w_, windowed_h_);
                }
                redraw_ = true;
                break;
            }
            // Keys with no code here, such as letters typed without Ctrl or Alt, give 0 and come
            // in through the text event instead.
            if (const uint16_t code = bios_code_for_sdl_key(sym, mod); code != 0) {
                push_key(code);
            }
            break;
        }
        case SDL_TEXTINPUT:
            // Text typed with Ctrl or left Alt held is dropped because the key event already
            // queued its code; text typed with right Alt passes.
            if (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) {
                break;  // already given as a Ctrl or Alt key
            }
            for (const char* p = event.text.text; *p != '\0'; ++p) {
                // Only printable ASCII is queued; every byte of a multi-byte UTF-8 character falls
                // outside this range and is skipped.
                if (*p >= 32 && *p <= 126) {
                    push_key(bios_code_for_char(*p));
                }
            }
            break;
        case SDL_MOUSEMOTION:
            map_mouse(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The pointer moves to where the button event happened before the button is recorded,
            // so a Poll sees the click at that spot.
            map_mouse(event.button.x, event.button.y);
            // Other buttons give mask 0, which press_buttons and release_buttons leave without
            // effect.
            const int mask = event.button.button == SDL_BUTTON_LEFT     ? 1
                             : event.button.button == SDL_BUTTON_RIGHT  ? 2
                             : event.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                        : 0;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                press_buttons(mask);
            } else {
                release_buttons(mask);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            // SDL counts a turn away from the player as positive.
            const int notches =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y;
            // turn_wheel adds the notches to the count and holds it within its bounds until
            // TakeWheel reads it.
            turn_wheel(notches);
            break;
        }
        default:
            break;
    }
}

// Builds the frame with the pointer, uploads it and draws it centred over black at the placement's
// size; with show false the caller presents, which lets read capture the frame first.
void SdlBackend::render(bool show) {
    present(frame_.data(), true);
    SDL_UpdateTexture(texture_.get(), nullptr, frame_.data(), kScreenWidth * 4);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    const Placement p = place(ow, oh);
    const SDL_Rect dst{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dst);
    if (show) {
        SDL_RenderPresent(renderer_.get());
    }
}

void SdlBackend::pump() {
    if (!is_open()) {
        return;
    }
    SDL_Event event;
    bool had_event = false;
    while (SDL_PollEvent(&event)) {
        handle(event);
        had_event = true;
    }
    const uint64_t now = now_us();
    last_pump_us_ = now;
    if (had_event) {
        last_event_us_ = now;
    }
    // The pacer decides whether a frame is due now, so a screen that changes at every poll is
    // still shown no faster than the pacer allows.
    if (pacer_.Present_due(now, screen.changed || redraw_)) {
        render(true);
        redraw_ = false;
    }
}

// Skips the whole pump when the last one was under kFastPumpGapUs ago, so a call then costs one
// clock read.
void SdlBackend::pump_fast() {
    if (now_us() - last_pump_us_ >= kFastPumpGapUs) {
        pump();
    }
}

void SdlBackend::idle() {
    if (!is_open()) {
        return;
    }
    const uint64_t now = now_us();
    // Example: 50 ms after the last event the wait is 1 ms; after 200 ms it is 10 ms.
    const uint64_t wait = now - last_event_us_ < kQuietAfterUs ? kBusyIdleUs : kQuietIdleUs;
    // Never past the tick at which a pending frame is to be shown.
    const uint64_t until = pacer_.Next_wake(now, screen.changed || redraw_, now + wait);
    // In whole milliseconds, at least 1: a wake 3.7 ms away waits 3 ms, and one 0.4 ms away still
    // waits 1 ms.
    const int ms = until > now + 1000 ? static_cast<int>((until - now) / 1000) : 1;
    // Returns as soon as any event arrives, without taking it off the queue, so the next pump
    // handles it.
    SDL_WaitEventTimeout(nullptr, ms);
}

void SdlBackend::wait_until_us(uint64_t when) {
    for (;;) {
        // Pumping on each pass keeps input and due frames handled during the wait.
        pump();
        const uint64_t now = now_us();
        if (now >= when) {
            return;
        }
        // A frame drawn in the tick of the last one is shown at the next tick, not at the end.
        const uint64_t left = pacer_.Next_wake(now, screen.changed || redraw_, when) - now;
        // Wakes half a millisecond early and yields for the last stretch: with 5 ms left it waits
        // 4 ms and loops. Without a window no event can end the wait, so it sleeps instead.
        if (left > 1500 && is_open()) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>((left - 500) / 1000));
        } else if (left > 1500) {
            std::this_thread::sleep_for(std::chrono::microseconds(left - 500));
        } else {
            std::this_thread::yield();
        }
    }
}

// Reads the whole drawable in ARGB, bars included, at its output size; width and height are set
// even when the read fails, and the frame is presented afterwards.
bool SdlBackend::read(std::vector<uint32_t>& argb, int& width, int& height) {
    if (!is_open()) {
        return false;
    }
    render(false);
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    argb.assign(static_cast<size_t>(width) * height, 0);
    const bool ok = SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         argb.data(), width * 4) == 0;
    SDL_RenderPresent(renderer_.get());
    return ok;
}

}  // namespace

bool start(const char* title) {
    return the_backend.open(title);
}

void stop() {
    the_backend.close();
}

const std::string& error() {
    return the_backend.error;
}

bool read_window(std::vector<uint32_t>& argb, int& width, int& height) {
    return the_backend.read(argb, width, height);
}

// Shows the screen at once without asking the pacer; does nothing when no window is open.
void present_now() {
    if (the_backend.is_open()) {
        the_backend.render(true);
    }
}

// A drawable that fits at least one whole copy gets the largest whole-number scale, so each screen
// pixel becomes an even square block: one 2.5 times the screen each way gets scale 2 with bars
// around it.
Placement place(int drawable_w, int drawable_h) {
    Placement p{};
    const int scale = std::min(drawable_w / kScreenWidth, drawable_h / kScreenHeight);
    if (scale >= 1) {
        p.w = kScreenWidth * scale;
        p.h = kScreenHeight * scale;
    } else {
        // Smaller than the screen: the largest size that keeps the shape.
        const double f = std::min(static_cast<double>(drawable_w) / kScreenWidth,
                                  static_cast<double>(drawable_h) / kScreenHeight);
        // Below one copy the factor is fractional, so pixels are no longer even in size; each side
        // stays at least 1 pixel.
        p.w = std::max(1, static_cast<int>(kScreenWidth * f));
        p.h = std::max(1, static_cast<int>(kScreenHeight * f));
    }
    // Centred: the leftover space is split in half on each side, making the black bars.
    p.x = (drawable_w - p.w) / 2;
    p.y = (drawable_h - p.h) / 2;
    return p;
}

void map_to_screen(const Placement& p, int px, int py, int* sx, int* sy) {
    // The inverse of place: the bar is taken off and the result scaled down, so drawable pixel p.x
    // + p.w / 2 maps to screen column kScreenWidth / 2. A zero-size placement maps to 0.
    const int64_t x = p.w > 0 ? (static_cast<int64_t>(px) - p.x) * kScreenWidth / p.w : 0;
    const int64_t y = p.h > 0 ? (static_cast<int64_t>(py) - p.y) * kScreenHeight / p.h : 0;
    *sx = static_cast<int>(std::clamp<int64_t>(x, 0, kScreenWidth - 1));
    *sy = static_cast<int>(std::clamp<int64_t>(y, 0, kScreenHeight - 1));
}

// Letters without Ctrl or Alt, and any key not listed, give 0; the caller then queues nothing for
// the key event.
uint16_t bios_code_for_sdl_key(int32_t sdl_keycode, int sdl_mod) {
    int mods = 0;
    if (sdl_mod & KMOD_SHIFT) {
        mods |= kShift;
    }
    if (sdl_mod & KMOD_CTRL) {
        mods |= kCtrl;
    }
    if (sdl_mod & KMOD_LALT) {  // right Alt is AltGr on many layouts and types characters
        mods |= kAlt;
    }
    const bool num_lock = (sdl_mod & KMOD_NUM) != 0;
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) {
        const char letter = static_cast<char>('a' + (sdl_keycode - SDLK_a));
        // For letters Ctrl wins over Alt, the reverse of bios_code's order for named keys.
        if (mods & kCtrl) {
            return bios_code_ctrl_letter(letter);
        }
        if (mods & kAlt) {
            return bios_code_alt_letter(letter);
        }
        return 0;  // typed letters arrive as text
    }
    if (sdl_keycode >= SDLK_F1 && sdl_keycode <= SDLK_F12) {
        // The code relies on F1 to F12 being consecutive in SDL's codes, as they are in Key, so
        // the offset from F1 picks the matching Key.
        return bios_code(static_cast<Key>(static_cast<int>(Key::F1) + (sdl_keycode - SDLK_F1)),
                         mods);
    }
    switch (sdl_keycode) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return bios_code(Key::Enter, mods);
        case SDLK_ESCAPE:
            return bios_code(Key::Escape, mods);
        case SDLK_BACKSPACE:
            return bios_code(Key::Backspace, mods);
        case SDLK_TAB:
            return bios_code(Key::Tab, mods);
        case SDLK_UP:
            return bios_code(Key::Up, mods);
        case SDLK_DOWN:
            return bios_code(Key::Down, mods);
        case SDLK_LEFT:
            return bios_code(Key::Left, mods);
        case SDLK_RIGHT:
            return bios_code(Key::Right, mods);
        case SDLK_HOME:
            return bios_code(Key::Home, mods);
        case SDLK_END:
            return bios_code(Key::End, mods);
        case SDLK_PAGEUP:
            return bios_code(Key::PageUp, mods);
        case SDLK_PAGEDOWN:
            return bios_code(Key::PageDown, mods);
        case SDLK_INSERT:
            return bios_code(Key::Insert, mods);
        case SDLK_DELETE:
            return bios_code(Key::Delete, mods);
        default:
            break;
    }
    // With Num Lock on, these keypad keys give 0 here.
    if (!num_lock) {
        // The keypad without Num Lock is the cursor block.
        switch (sdl_keycode) {
            case SDLK_KP_8:
                return bios_code(Key::Up, mods);
            case SDLK_KP_2:
                return bios_code(Key::Down, mods);
            case SDLK_KP_4:
                return bios_code(Key::Left, mods);
            case SDLK_KP_6:
                return bios_code(Key::Right, mods);
            case SDLK_KP_7:
                return bios_code(Key::Home, mods);
            case SDLK_KP_1:
                return bios_code(Key::End, mods);
            case SDLK_KP_9:
                return bios_code(Key::PageUp, mods);
            case SDLK_KP_3:
                return bios_code(Key::PageDown, mods);
            case SDLK_KP_0:
                return bios_code(Key::Insert, mods);
            case SDLK_KP_PERIOD:
                return bios_code(Key::Delete, mods);
            default:
                break;
        }
    }
    return 0;
}

// Each send_ call puts a made-up event on SDL's queue; it takes effect at the next pump, going
// through handle() like real input.
void send_key(int32_t sdl_keycode, int sdl_mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sdl_keycode;
    event.key.keysym.mod = static_cast<Uint16>(sdl_mod);
    SDL_PushEvent(&event);
}

void send_text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Text longer than SDL's event buffer is cut to fit.
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
    SDL_PushEvent(&event);
}

// Takes window coordinates, which handle() maps through map_mouse like real motion.
void send_mouse_motion(int window_x, int window_y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = window_x;
    event.motion.y = window_y;
    SDL_PushEvent(&event);
}

// button is an SDL button number; only left, right and middle reach the program as a button.
void send_mouse_button(int window_x, int window_y, int button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.x = window_x;
    event.button.y = window_y;
    event.button.button = static_cast<Uint8>(button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void send_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Stops the program's pointer being drawn, through pointer_in_window, once the event is handled.
void send_pointer_leaves() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&event);
}

// Lets the pointer be drawn again once the event is handled.
void send_pointer_enters() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_ENTER;
    SDL_PushEvent(&event);
}

}  // namespace rw::sdl
