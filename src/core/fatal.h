// The ways the program ends: Fatal_exit and Out_of_memory for unrecoverable errors, and the
// orderly shut-down.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace rw {

// Reports the error and ends the program; never returns. box_x/box_y place the error box
// (-1 centres it); use_box 1 reports in an error box, 0 straight onto the cleared screen.
[[noreturn]] void Fatal_exit(const char* text, int16_t box_x, int16_t box_y, int16_t use_box);

// Fatal_exit with "Ran out of memory creating `name'" on the screen path.
[[noreturn]] void Out_of_memory(const char* object_name);

// Creates an object on the heap; a failed allocation ends the program through Out_of_memory
// with the object's name.
template <class T, class... Args>
std::unique_ptr<T> make_or_exit(const char* object_name, Args&&... args) {
    T* object = new (std::nothrow) T(std::forward<Args>(args)...);
    if (object == nullptr) {
        Out_of_memory(object_name);
    }
    return std::unique_ptr<T>(object);
}

// Ends the program in the orderly way; never returns.
[[noreturn]] void Request_shut_down();

// The game installs the full forms once its screens exist (rescue save, error box, Shut_down).
// Until then, and in the tools, the message goes to standard error and the process ends with
// status 1 after a fatal error, 0 after a shut-down. A fatal reporter or shut-down must not
// return; if one does, the process ends anyway: after a fatal error with every output stream
// flushed and status 1.
using FatalReporter = void (*)(const char* text, int16_t box_x, int16_t box_y, int16_t use_box);
using ShutDown = void (*)();
void set_fatal_reporter(FatalReporter reporter);
void set_shut_down(ShutDown shut_down);

}  // namespace rw
