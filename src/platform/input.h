// Mouse and keyboard: the one `mouse` object, the BIOS key read, the console character stream
// with one character of push-back, WaitEvent, and the calls the backends feed input through.
#pragma once

#include <cstdint>

namespace rw {

// The last input event of a window: type 1 mouse button down, 2 key.
struct Event {
    int16_t type;
    int16_t x;  // pointer position for type 1; -1 for a key
    int16_t y;
    int16_t buttons;  // mouse buttons at the event (0 for a key)
    int16_t key;      // BIOS key code: scan code << 8 | character (0 for extended keys)
};

// The mouse driver. Every operation does nothing (Poll answers 0) when present is 0.
class Mouse {
  public:
    Mouse();             // resets the driver: pointer hidden, whole screen allowed
    ~Mouse();            // resets the driver again, which hides the pointer
    void Reset();        // what the constructor does; tests use it after choosing a mouse
    void Show();         // raises the hide counter; visible at level 0 (never above)
    void Hide();         // lowers the hide counter
    int16_t Poll();      // stores x, y, buttons; 1 if any button is down (idles if unchanged)
    void WaitRelease();  // Poll until no button is down; at once if the last Poll saw none
    void SetLimits(int16_t xmin, int16_t xmax, int16_t ymin, int16_t ymax);  // confines pointer
    bool Visible() const;  // the pointer is shown (the backend draws it)

    int16_t x = 0;  // position at the last Poll
    int16_t y = 0;
    int16_t present = 0;  // -1 (FFFFh) when a mouse is there, 0 when none
    int16_t buttonCount = 0;
    int16_t buttons = 0;  // at the last Poll: bit 0 left, bit 1 right, bit 2 middle

  private:
    int hideLevel_ = -1;  // 0 = visible
};
extern Mouse mouse;

// ---- Keyboard: one buffer of BIOS codes, read two ways ----
// Each read lets the backend fetch input first; one that finds nothing idles about a
// millisecond (virtual in the headless backend), so waiting loops do not spin.
int16_t ReadKey();             // non-blocking BIOS read: the next key code, or 0 if none
int kbhit();                   // 1 if the character stream has a character ready
int getch();                   // next stream character (waits); extended keys give 0, scan
int ungetch(int c);            // pushes one character back; c, or -1 when one is pending
void WaitEvent(Event& event);  // waits for a mouse button down or a key (fills event)
// Notches the mouse wheel turned since the last call (positive towards the player: down the
// page), then none.
int TakeWheel();
// Non-blocking check for the search: a key waiting or a mouse button down. Never sleeps and
// pumps the backend at most every few milliseconds, so it can be called very often.
bool InputWaiting();

// ---- Quit request: the window's close button ----
bool quit_requested();  // set once the user asked to close the window
void clear_quit_request();
using QuitHandler = void (*)();
void set_quit_handler(QuitHandler handler);  // called (inside an event pump) on the request
// While on, the keyboard always has Esc waiting (after any real keys), so that every wait for an
// answer ends: a program that has to finish a step before it can close uses it.
void set_answer_escape(bool on);

// ---- What the backends call ----
struct InputState {
    static constexpr int kBufferSize = 16;
    uint16_t keys[kBufferSize] = {};  // BIOS key buffer (ring)
    int key_head = 0;
    int key_count = 0;
    int pushed_back = -1;   // ungetch character, -1 none
    int pending_scan = -1;  // second character of an extended key, -1 none
    int pointer_x = 320;    // where the driver holds the pointer
    int pointer_y = 240;
    int buttons_down = 0;       // buttons held now
    int buttons_latched = 0;    // pressed since the last Poll (a short click is not lost)
    int short_click = 0;        // buttons of a short click still reported as held
    int short_click_polls = 0;  // polls that will still report it
    uint32_t polls = 0;         // Mouse::Poll calls so far (the headless script paces by it)
    int limit_x1 = 0, limit_x2 = 639, limit_y1 = 0, limit_y2 = 479;
    bool mouse_available = true;  // answer of the driver reset
    bool pointer_inside = true;   // the system pointer is over the window (not the driver's)
    int wheel = 0;                // wheel notches not yet taken, positive towards the player
    bool quit = false;
    bool answer_escape = false;
    QuitHandler quit_handler = nullptr;
};
extern InputState input;

bool push_key(uint16_t bios_code);  // into the key buffer; false when it is full
void move_pointer(int x, int y);    // clamped to the limits
void press_buttons(int mask);       // buttons going down
void release_buttons(int mask);     // buttons going up
void turn_wheel(int notches);       // the wheel: positive towards the player
void request_quit();                // the window's close button
void reset_input();                 // empties the buffer, pointer to the centre, no buttons
// The system pointer left the window (false) or came back (true): the program's pointer is not
// drawn while it is outside. The driver's position and buttons stay as they are.
void pointer_in_window(bool inside);

}  // namespace rw
