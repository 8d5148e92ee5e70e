// Starting, feeding, reading and stopping an engine process.
#include "engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

namespace rw::match {
namespace {

// Characters of a line past this many are dropped in read_available until the line end comes, so
// an overlong line is cut short rather than split into several.
constexpr size_t kLongestLine = 64 * 1024;
// How long Stop waits for the engine to exit by itself before it kills the group.
constexpr auto kLeaveTime = std::chrono::milliseconds(1000);  // to end after its input closes

// Setting the descriptor to -1 makes a second call do nothing, so no descriptor number is closed
// twice.
void close_fd(int* fd) {
    if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
    }
}

// Turns a wait status into the text Stop returns: exit(3) gives "exited with status 3", a SIGKILL
// gives "killed by signal 9".
std::string how_it_ended(int status) {
    if (WIFEXITED(status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "ended";
}

}  // namespace

bool Split_command(std::string_view text, std::vector<std::string>* words, std::string* reason) {
    words->clear();
    std::string word;
    bool in_word = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (in_word) {
                words->push_back(word);
                word.clear();
                in_word = false;
            }
            continue;
        }
        in_word = true;
        if (c == '\\') {
            // A backslash as the last character has nothing to take.
            if (i + 1 == text.size()) {
                *reason = "the command ends in a backslash";
                return false;
            }
            word += text[++i];
        } else if (c == '\'' || c == '"') {
            const size_t open = i;
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (c == '"' && text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\')) {
                    ++i;
                }
                word += text[i];
            }
            // The scan reached the end of the text without the closing quote; open + 1 gives its
            // position counted from 1.
            if (i == text.size()) {
                *reason = std::string("the quote ") + c + " at character " +
                          std::to_string(open + 1) + " is not closed";
                return false;
            }
        } else {
            word += c;
        }
    }
    if (in_word) {
        words->push_back(word);
    }
    // Reached by an empty line or one of blanks only.
    if (words->empty()) {
        *reason = "the command is empty";
        return false;
    }
    return true;
}

EngineProcess::~EngineProcess() {
    Stop();
}

bool EngineProcess::Start(const std::vector<std::string>& words, std::string* reason) {
    Stop();
    if (words.empty()) {
        *reason = "no command";
        return false;
    }
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0) {
        *reason = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        *reason = std::string("no pipe: ") + std::strerror(errno);
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        *reason = std::string("no pipe: ") + std::strerror(errno);
        for (const int fd : {in[0], in[1], out[0], out[1]}) {
            ::close(fd);
        }
        return false;
    }
    // argv points into the strings of words; the child uses it before the exec replaces its
    // memory, and the parent never uses it.
    std::vector<char*> argv;
    for (const std::string& w : words) {
        argv.push_back(const_cast<char*>(w.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: the pipes become its standard streams (dup2 leaves them open across the
        // exec, every other descriptor of ours closes there).
        // A process group of its own, which Stop ends whole.
        ::setpgid(0, 0);
        // If the pipes cannot become the standard streams, the child ends with 127 without running
        // anything.
        if (::dup2(in[0], 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) {
            ::_exit(127);
        }
        ::signal(SIGPIPE, SIG_DFL);
        ::execvp(argv[0], argv.data());
        // execvp returned, so the program could not run; the message goes to the child's error
        // pipe, where the parent reads it as an error line.
        const std::string message =
            std::string("cannot run ") + argv[0] + ": " + std::strerror(errno) + "\n";
        [[maybe_unused]] const ssize_t ignored = ::write(2, message.data(), message.size());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // The child's ends were closed just above, so a failed fork leaves only the parent's three
    // ends to close.
    if (pid < 0) {
        *reason = std::string("no process: ") + std::strerror(errno);
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        return false;
    }
    // Also here, so that the group exists whichever of the two runs first.
    ::setpgid(pid, pid);
    pid_ = pid;
    in_fd_ = in[1];
    ::fcntl(in_fd_, F_SETFL, O_NONBLOCK);
    // Fresh streams: open, with no partial line and no lines.
    out_ = Stream{out[0], "", {}, false};
    err_ = Stream{err[0], "", {}, false};
    ::fcntl(out_.fd, F_SETFL, O_NONBLOCK);
    ::fcntl(err_.fd, F_SETFL, O_NONBLOCK);
    return true;
}

// Writes in a loop until every byte of the line and its newline is taken; a partial write only
// advances done, and the rest is written on the next pass.
bool EngineProcess::Send(const std::string& line, std::chrono::milliseconds limit) {
    if (in_fd_ < 0) {
        return false;
    }
    const std::string text = line + "\n";
    // The limit covers the whole line, not each write.
    const Clock::time_point give_up = Clock::now() + limit;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(in_fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The pipe is full: wait until it takes more, reading what the engine writes
            // meanwhile (it may be waiting for us to read before it reads on).
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now());
            // Out of time: closing the input shows the engine its input has ended, and later Sends
            // return false at once.
            if (left.count() <= 0) {
                close_fd(&in_fd_);
                return false;
            }
            std::vector<pollfd> fds{pollfd{in_fd_, POLLOUT, 0}};
            // streams[0] stands for the input's pollfd, which is why the read loop below starts at
            // 1.
            std::vector<Stream*> streams{nullptr};
            for (Stream* s : {&out_, &err_}) {
                if (!s->closed) {
                    fds.push_back(pollfd{s->fd, POLLIN, 0});
                    streams.push_back(s);
                }
            }
            // The result for the input is not examined; the loop simply tries the write again, and
            // the extra millisecond keeps poll from waking just before give_up.
            const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(left.count() + 1));
            for (size_t i = 1; ready > 0 && i < fds.size(); ++i) {
                if (fds[i].revents != 0) {
                    read_available(streams[i]);
                }
            }
            continue;
        }
        // A write that takes nothing is treated like EPIPE.
        if (n <= 0) {
            // EPIPE: the engine has gone (SIGPIPE is ignored while a match runs).
            close_fd(&in_fd_);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string EngineProcess::Stop() {
    if (pid_ <= 0) {
        return "";
    }
    close_fd(&in_fd_);
    // Waits for the engine to end without reaping it, so that its process id (its group's) is
    // not given to another process before the group is ended.
    const Clock::time_point give_up = Clock::now() + kLeaveTime;
    siginfo_t info{};
    bool ended = false;
    for (;;) {
        info.si_pid = 0;
        // waitid returning an error (no such child) also counts as ended.
        const int r = ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
        if (r < 0 && errno == EINTR) {
            continue;
        }
        ended = r < 0 || info.si_pid == pid_;
        if (ended || Clock::now() >= give_up) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The whole group: the engine if it is still there, and what it started.
    ::kill(-pid_, SIGKILL);
    int status = 0;
    pid_t done = 0;
    // Now the process is reaped, after the kill above, retrying when a signal interrupts.
    while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    close_stream(&out_);
    close_stream(&err_);
    // waitpid failing leaves no status to describe, so the text is "gone".
    return done > 0 ? how_it_ended(status) : "gone";
}

void EngineProcess::close_stream(Stream* s) {
    close_fd(&s->fd);
    s->closed = true;
}

// Reads until the pipe is empty; lines are cut at '\n' and every line from one read shares the
// same time. End of file or a read error flushes a pending partial line as the last one and closes
// the stream.
bool EngineProcess::read_available(Stream* s) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(s->fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        const Clock::time_point now = Clock::now();
        if (n <= 0) {
            if (!s->partial.empty()) {
                s->lines.push_back(EngineLine{s->partial, now});
                s->partial.clear();
            }
            close_stream(s);
            return false;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                // A line ended by CRLF loses its '\r': "move a1\r\n" is kept as "move a1".
                if (!s->partial.empty() && s->partial.back() == '\r') {
                    s->partial.pop_back();
                }
                s->lines.push_back(EngineLine{s->partial, now});
                s->partial.clear();
            } else if (s->partial.size() < kLongestLine) {
                s->partial += c;
            }
        }
    }
}

void EngineProcess::Wait(const std::vector<EngineProcess*>& engines, const EngineProcess& wanted,
                         Clock::time_point deadline) {
    for (;;) {
        // Checked before polling, so lines collected earlier return at once without a wait.
        if (!wanted.out_.lines.empty() || wanted.out_.closed) {
            return;
        }
        std::vector<pollfd> fds;
        std::vector<Stream*> streams;
        for (EngineProcess* e : engines) {
            for (Stream* s : {&e->out_, &e->err_}) {
                if (!s->closed) {
                    fds.push_back(pollfd{s->fd, POLLIN, 0});
                    streams.push_back(s);
                }
            }
        }
        // -1 makes poll wait with no time limit.
        int timeout = -1;
        if (deadline != Clock::time_point::max()) {
            // The timeout is capped at an hour to fit poll's int; a later deadline just goes round
            // the loop again.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return;
            }
            // Rounded up, so that the wait does not end a little before the deadline.
            timeout = static_cast<int>(std::min<long long>(left.count() + 1, 60 * 60 * 1000));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        // An interrupted poll goes round again; any other poll error ends the wait.
        if (ready < 0 && errno != EINTR) {
            return;
        }
        for (size_t i = 0; ready > 0 && i < fds.size(); ++i) {
            if (fds[i].revents != 0) {
                read_available(streams[i]);
            }
        }
    }
}

}  // namespace rw::match
