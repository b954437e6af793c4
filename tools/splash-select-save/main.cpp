// splash-select-save: the settings helper. polkit's pkexec starts it as root, with a cleared
// environment, for a program whose own save of the show order was refused; see posix/SaveHelper.h.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
    // Nothing of the caller's process is taken on trust: the folder it ran in, and the umask,
    // which would otherwise decide who may read a settings file the helper creates. Everyone
    // may, as the splash component must.
    ::umask(022);
    if (::chdir("/") != 0) {
        return splash::kHelperRefused;
    }
    const std::string request = argc == 1 ? ReadRequest() : std::string();
    splash::PosixFileSystem files("/", SettingsFolder());
    const splash::HelperRun run = splash::RunSaveHelper(argc - 1, request, files);
    Print(stdout, run.output);
    Print(stderr, run.errors);
    return run.status;
}
