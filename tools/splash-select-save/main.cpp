// splash-select-save: the settings helper. polkit's pkexec starts it as root, with a cleared
// environment, for a program whose own save of the show order was refused; see posix/SaveHelper.h.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "posix/PosixFileSystem.h"
#include "posix/SaveHelper.h"
#include "settings/SaveRequest.h"

namespace {

// The settings folder is the build's (SPLASH_SETTINGS_DIR); a test build of the helper names a
// folder of its own instead.
std::optional<std::string> SettingsFolder() {
#ifdef SPLASH_HELPER_SETTINGS_DIR
    return std::string(SPLASH_HELPER_SETTINGS_DIR);
#else
    return std::nullopt;
#endif
}

// The folder whose folders above are taken as they are: none for the helper that is installed,
// which checks every folder from the root. A test build checks from its own test folder, so
// that its tests do not depend on where the build tree is.
std::string CheckedFrom() {
#ifdef SPLASH_HELPER_SETTINGS_DIR
    char* resolved = ::realpath(SPLASH_HELPER_SETTINGS_DIR, nullptr);
    std::string folder = resolved != nullptr ? resolved : SPLASH_HELPER_SETTINGS_DIR;
    std::free(resolved);
    return folder;
#else
    return {};
#endif
}

// The caller's process settings are his, not ours. A file size limit would kill the save half
// way (SIGXFSZ) and leave a root's file behind; a memory limit would end it at the first
// allocation; a core dump would put the settings where the caller reads them; a blocked or
// ignored signal would hang it; a closed standard output would make the first file opened
// take its number, and our messages would go into that file.
void TakeOwnProcess() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && ::open("/dev/null", O_RDWR) != fd) {
            std::_Exit(splash::kHelperRefused);
        }
    }
    for (const int limit : {RLIMIT_FSIZE, RLIMIT_AS, RLIMIT_DATA, RLIMIT_NOFILE}) {
        rlimit current{};
        if (::getrlimit(limit, &current) != 0) {
            continue;
        }
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        if (limit == RLIMIT_NOFILE || ::setrlimit(limit, &unlimited) != 0) {
            current.rlim_cur = current.rlim_max;  // as far as an ordinary user may
            ::setrlimit(limit, &current);
        }
    }
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction defaults {};
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &defaults, nullptr);
    }
    // A write that meets the limit of the file system fails with its reason rather than ending
    // the process; a caller gone from the pipe is no reason to stop a save.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The standard input up to one byte past the largest request, which is enough to refuse it.
std::string ReadRequest() {
    std::string request;
    char buffer[512];
    while (request.size() <= splash::kMaxSaveRequestBytes) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    return request;
}

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char* argv[]) {
    static_cast<void>(argv);
    TakeOwnProcess();
    // Nothing of the caller's process is taken on trust: the folder it ran in, and the umask,
    // which would otherwise decide who may read a settings file the helper creates. Everyone
    // may, as the splash component must.
    ::umask(022);
    if (::chdir("/") != 0) {
        return splash::kHelperRefused;
    }
    const std::string request = argc == 1 ? ReadRequest() : std::string();
    splash::PosixFileSystem files("/", SettingsFolder(), splash::FolderTrust{true, CheckedFrom()});
    const splash::HelperRun run = splash::RunSaveHelper(argc - 1, request, files);
    Print(stdout, run.output);
    Print(stderr, run.errors);
    return run.status;
}
