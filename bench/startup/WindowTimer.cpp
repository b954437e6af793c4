// Runs a command on the X display named in DISPLAY and prints the milliseconds from just before
// its exec to the first paint of its first top-level window, then ends it (its whole process
// group). A window counts as painted when the Damage extension reports the first drawing into it
// after it was mapped; that is later than the mapping itself, which a toolkit may do before it
// has laid out and drawn anything.
//
//     bench_window_timer [--timeout SECONDS] [--rss] COMMAND [ARGUMENTS...]
//
// Exit status 0 with the time on standard output, and with --rss after it the command's peak
// resident memory in KiB (as the system counts it for the process it ran); 1 when the command
// ended or the timeout passed before a window was painted; 2 for a usage or display error.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Windows may go before the damage object for them is made or destroyed; such errors are
// expected here and change nothing.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

pid_t Launch(char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // its own group, so that every process it starts ends with it
        execvp(command[0], command);
        std::fprintf(stderr, "bench_window_timer: cannot run %s: %s\n", command[0],
                     std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// Ends the command's process group; the peak resident memory of the process it ran, in KiB.
long End(pid_t pid) {
    kill(-pid, SIGTERM);
    rusage usage{};
    for (int i = 0; i < 200; ++i) {
        if (wait4(pid, nullptr, WNOHANG, &usage) == pid) {
            return usage.ru_maxrss;
        }
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    wait4(pid, nullptr, 0, &usage);
    return usage.ru_maxrss;
}

class Watcher {
public:
    Watcher(Display* display, int damageEvent) : display_(display), damageEvent_(damageEvent) {}

    // True once a mapped top-level window has been drawn into.
    bool Handle(XEvent& event) {
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
            const Window window = event.xcreatewindow.window;
            damages_[window] = XDamageCreate(display_, window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && damages_.count(event.xmap.window) != 0) {
            mapped_.insert(event.xmap.window);
        } else if (event.type == damageEvent_ + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (mapped_.count(damage.drawable) != 0) {
                return true;
            }
            XDamageSubtract(display_, damage.damage, None, None);
        }
        return false;
    }

private:
    Display* display_;
    int damageEvent_;
    std::map<Window, Damage> damages_;
    std::set<Window> mapped_;
};

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    double timeoutSeconds = 60;
    bool rss = false;
    if (first + 1 < argc && std::strcmp(argv[first], "--timeout") == 0) {
        timeoutSeconds = std::atof(argv[first + 1]);
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--rss") == 0) {
        rss = true;
        ++first;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--timeout SECONDS] [--rss] COMMAND [ARGUMENTS...]\n",
                     argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvent = 0;
    int damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "bench_window_timer: no X display with the Damage extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    Watcher watcher(display, damageEvent);
    const auto start = Clock::now();
    const pid_t pid = Launch(argv + first);
    const auto deadline = start + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (watcher.Handle(event)) {
                const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
                const long peakKiB = End(pid);
                if (rss) {
                    std::printf("%.1f %ld\n", elapsed.count(), peakKiB);
                } else {
                    std::printf("%.1f\n", elapsed.count());
                }
                return 0;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "bench_window_timer: %s ended without a window\n", argv[first]);
            return 1;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    std::fprintf(stderr, "bench_window_timer: no window within %.0f s\n", timeoutSeconds);
    End(pid);
    return 1;
}
