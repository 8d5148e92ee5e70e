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

namespace rw::match {
namespace {

constexpr size_t kLongestLine = 64 * 1024;
constexpr auto kLeaveTime = std::chrono::milliseconds(1000);  // to end after its input closes

void close_fd(int* fd) {
    if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
    }
}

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
    std::vector<char*> argv;
    for (const std::string& w : words) {
        argv.push_back(const_cast<char*>(w.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: the pipes become its standard streams (dup2 leaves them open across the
        // exec, every other descriptor of ours closes there).
        if (::dup2(in[0], 0) < 0 || ::dup2(out[1], 1) < 0 || ::dup2(err[1], 2) < 0) {
            ::_exit(127);
        }
        ::signal(SIGPIPE, SIG_DFL);
        ::execvp(argv[0], argv.data());
        const std::string message =
            std::string("cannot run ") + argv[0] + ": " + std::strerror(errno) + "\n";
        [[maybe_unused]] const ssize_t ignored = ::write(2, message.data(), message.size());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (pid < 0) {
        *reason = std::string("no process: ") + std::strerror(errno);
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        return false;
    }
    pid_ = pid;
    in_fd_ = in[1];
    out_ = Stream{out[0], "", {}, false};
    err_ = Stream{err[0], "", {}, false};
    ::fcntl(out_.fd, F_SETFL, O_NONBLOCK);
    ::fcntl(err_.fd, F_SETFL, O_NONBLOCK);
    return true;
}

bool EngineProcess::Send(const std::string& line) {
    if (in_fd_ < 0) {
        return false;
    }
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(in_fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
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
    int status = 0;
    pid_t done = 0;
    const Clock::time_point give_up = Clock::now() + kLeaveTime;
    while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        ::kill(pid_, SIGKILL);
        while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    close_stream(&out_);
    close_stream(&err_);
    return done > 0 ? how_it_ended(status) : "gone";
}

void EngineProcess::close_stream(Stream* s) {
    close_fd(&s->fd);
    s->closed = true;
}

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
        if (n <= 0) {
            if (!s->partial.empty()) {
                s->lines.push_back(s->partial);
                s->partial.clear();
            }
            close_stream(s);
            return false;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                if (!s->partial.empty() && s->partial.back() == '\r') {
                    s->partial.pop_back();
                }
                s->lines.push_back(s->partial);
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
        int timeout = -1;
        if (deadline != Clock::time_point::max()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return;
            }
            // Rounded up, so that the wait does not end a little before the deadline.
            timeout = static_cast<int>(std::min<long long>(left.count() + 1, 60 * 60 * 1000));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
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
