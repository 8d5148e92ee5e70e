// Test helper: runs a piece of a test in a child process whose writes really fail, so the
// program's handling of a failed write is tested without touching any device.
#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace rw::test {

// Runs body in a child process and returns its result (0 ... 255), or -1 when the child did not
// end normally. The child ends without running destructors or exit handlers.
inline int Run_in_child(const std::function<int()>& body, const std::function<void()>& set_up) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        set_up();
        const int result = body();
        std::fflush(nullptr);
        std::_Exit(result);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// In the child no file may grow beyond limit bytes: a write past it fails (EFBIG) instead of
// ending the process.
inline int Run_with_file_size_limit(rlim_t limit, const std::function<int()>& body) {
    return Run_in_child(body, [limit] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
    });
}

// In the child the program runs as an ordinary user ("nobody" when the tests run as root), for
// whom a folder without write permission really refuses new files.
inline int Run_as_ordinary_user(const std::function<int()>& body) {
    return Run_in_child(body, [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            std::_Exit(99);
        }
    });
}

// Runs body as an ordinary user for whom data/ takes no new files, though the record in it can
// still be written; the child's answer (-1 when it did not end normally).
inline int Run_with_data_full(const std::function<int()>& body) {
    chmod("data/runeward.txt", 0666);
    chmod("data", 0555);
    const int result = Run_as_ordinary_user(body);
    chmod("data", 0755);
    return result;
}

}  // namespace rw::test
