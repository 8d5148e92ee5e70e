// An engine as a child process: started without a shell, spoken to over pipes a line at a time.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace rw::match {

using Clock = std::chrono::steady_clock;

// Splits a command line into its words as a shell splits a simple command, without running
// one: blanks separate words; single quotes keep what they hold as it is; double quotes keep it
// too, except that a backslash there takes a following " or \ as it is; outside quotes a
// backslash takes the next character as it is. False, with the reason, when a quote is not
// closed, the line ends in a backslash or there is no word.
bool Split_command(std::string_view text, std::vector<std::string>* words, std::string* reason);

// A line an engine wrote, with the time it was read.
struct EngineLine {
    std::string text;
    Clock::time_point read_at;
};

class EngineProcess {
  public:
    EngineProcess() = default;
    EngineProcess(const EngineProcess&) = delete;
    EngineProcess& operator=(const EngineProcess&) = delete;
    ~EngineProcess();  // stops a running engine

    // Starts the program words[0] (looked up in PATH when it has no '/') with the other words
    // as its arguments, its standard input, output and error on pipes, in a process group of its
    // own (so that whatever it starts ends with it). False, with the reason,
    // when no process could be started; a program that cannot be run shows as an engine whose
    // output closes at once (exit status 127).
    bool Start(const std::vector<std::string>& words, std::string* reason);

    // Writes the line and a line end to the engine's input, reading its output meanwhile so that
    // neither waits on the other; false when the engine no longer reads it (it has ended or
    // closed its input) or has not taken it all within the limit. A write never blocks longer.
    static constexpr std::chrono::milliseconds kWriteTime{10000};
    bool Send(const std::string& line, std::chrono::milliseconds limit = kWriteTime);

    // Stops the engine: closes its input, gives it a moment to leave, then kills it; whatever
    // else is still running in its process group (the programs a script started) is killed
    // too. Returns how the engine ended ("exited with status 0", "killed by signal 9"); "" when
    // it was not running.
    std::string Stop();

    // The engine's process id (its process group's too); -1 when it is not running.
    pid_t Pid() const { return pid_; }

    bool Running() const { return pid_ > 0; }

    // The lines read so far from its output and its error output, oldest first, and whether
    // each has closed. A last line without a line end counts once its output has closed.
    std::deque<EngineLine>& Lines() { return out_.lines; }
    std::deque<EngineLine>& Error_lines() { return err_.lines; }
    bool Output_closed() const { return out_.closed; }

    // Reads what the engines write (every one of them, so that none is held up by a full pipe)
    // until the wanted one has a line on its output, its output closes, or the deadline passes
    // (none when it is Clock::time_point::max()). A line longer than 64 KiB is cut there.
    static void Wait(const std::vector<EngineProcess*>& engines, const EngineProcess& wanted,
                     Clock::time_point deadline);

  private:
    struct Stream {
        int fd = -1;
        std::string partial;
        std::deque<EngineLine> lines;
        bool closed = true;
    };
    // Reads what the stream holds now; false when it has closed.
    static bool read_available(Stream* s);
    static void close_stream(Stream* s);

    pid_t pid_ = -1;
    int in_fd_ = -1;
    Stream out_;
    Stream err_;
};

}  // namespace rw::match
