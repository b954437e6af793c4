#include "posix/PkexecSave.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>

#include "posix/SaveHelper.h"
#include "settings/SaveRequest.h"

extern char** environ;

namespace splash {

namespace {

// The helper's reason is one short line; more is not a reason.
constexpr std::size_t kMaxReasonBytes = 1024;

// Both ends of a pipe, each closed when the pipe goes or when closed early. Both are closed on
// exec: the helper gets only the ends it is given as its standard input and output.
class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0) {
            ends_[0] = ends_[1] = -1;
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }

    bool Open() const { return ends_[0] >= 0; }
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    int ends_[2];
};

// The whole request goes into the pipe before the helper starts: a pipe holds at least a page,
// more than the largest request, so the write never waits, and no write can meet a pipe whose
// reader has gone (which would end the program with SIGPIPE).
bool Fill(Pipe& pipe, const std::string& request) {
    if (!pipe.Open() || ::fcntl(pipe.Write(), F_SETFL, O_NONBLOCK) != 0 ||
        ::write(pipe.Write(), request.data(), request.size()) !=
            static_cast<ssize_t>(request.size())) {
        return false;
    }
    pipe.CloseWrite();
    return true;
}

// Everything up to the end, so that the helper never waits on a full pipe; only the start is
// kept.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return text;
        }
        if (text.size() <= kMaxReasonBytes) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
}

std::optional<int> ExitStatus(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
    if (!WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}

// The helper's answer by its exit status; pkexec's own 126 and 127 are no answer.
std::optional<IoResult> Answer(int status, const std::string& output) {
    if (status == kHelperSaved) {
        return IoResult{};
    }
    const std::string reason = output.substr(0, output.find('\n'));
    if (status == kHelperSaveFailed && !reason.empty() && reason.size() <= kMaxReasonBytes) {
        return IoResult{false, reason};
    }
    return std::nullopt;
}

}  // namespace

std::optional<IoResult> PkexecSave::Save(const std::string& request) {
    if (request.size() > kMaxSaveRequestBytes || ::access(helper_.c_str(), X_OK) != 0) {
        return std::nullopt;
    }
    Pipe input;
    Pipe output;
    if (!Fill(input, request) || !output.Open()) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.Read(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output.Write(), STDOUT_FILENO);
    char* const argv[] = {pkexec_.data(), helper_.data(), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, pkexec_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    // Our copies go, so that the output ends when the helper's does.
    input.CloseRead();
    output.CloseWrite();
    const std::string answer = ReadAll(output.Read());
    const auto status = ExitStatus(child);
    return status ? Answer(*status, answer) : std::nullopt;
}

}  // namespace splash
