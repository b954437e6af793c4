/*
 * Runs an action in a forked child and carries its IoResult back through a pipe as one text: "1"
 * or "0" for ok, then the reason. The child writes and exits; the parent reads to the end, reaps
 * the child and decodes the text. RunUnprivileged adds a change of user inside the child, so the
 * test process keeps its own rights.
 */
#include "support/ChildProcess.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace splash::testing {

namespace {

constexpr uid_t kNobody = 65534;

void WriteResult(int fd, const IoResult& result) {
    const std::string message = (result.ok ? "1" : "0") + result.reason;
    std::size_t written = 0;
    // One write may take only part of the message, so the loop goes on from what was written.
    while (written < message.size()) {
        const ssize_t n = ::write(fd, message.data() + written, message.size() - written);
        if (n <= 0) {
            return;
        }
        written += static_cast<std::size_t>(n);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    // The end comes only when every write end is closed, so the parent must close its own first.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

bool DropRoot() {
    // The user goes last: after setuid the process could no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

}  // namespace

std::optional<IoResult> RunInChild(const std::function<IoResult()>& action) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        WriteResult(fds[1], action());
        // No exit handlers: they belong to the test process.
        ::_exit(0);
    }
    ::close(fds[1]);
    // Reading comes before waitpid, as a child with more text than the pipe holds would block
    // until it is read.
    const std::string message = child > 0 ? ReadAll(fds[0]) : std::string();
    ::close(fds[0]);
    int status = 0;
    // Even a result without a reason has its flag character, so an empty message means none
    // arrived.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || message.empty()) {
        return std::nullopt;
    }
    return IoResult{message[0] == '1', message.substr(1)};
}

std::optional<IoResult> RunUnprivileged(const std::function<IoResult()>& action,
                                        const std::string& reachable) {
    if (::geteuid() != 0) {
        return RunInChild(action);
    }
    struct stat info {};
    // Adds read and search for others and keeps the other bits: 0700 becomes 0705.
    if (::stat(reachable.c_str(), &info) == 0) {
        ::chmod(reachable.c_str(), (info.st_mode & 07777) | 0005);
    }
    return RunInChild([&]() -> IoResult {
        // Exiting with 1 makes RunInChild return nullopt, so the action never runs as root.
        if (!DropRoot()) {
            ::_exit(1);
        }
        return action();
    });
}

}  // namespace splash::testing
