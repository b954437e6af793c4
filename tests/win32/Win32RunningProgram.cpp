/*
 * Runs a program in a process of its own and lets a test watch and drive it from outside. Windows
 * are found by process id and class name, keys are posted to a window's message queue, and the end
 * is read from the process handle. The two processes run unsynchronised, so a test waits for a
 * result by polling a condition through WaitUntil. Started() must hold before the other calls mean
 * anything, since they use the process and thread ids that a successful start fills in.
 */
#include "win32/Win32Api.h"

#include "Win32RunningProgram.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/BitmapWriter.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);

// Builds the lParam of a key message: repeat count 1 in bit 0, scan code from bit 16, Alt in bit
// 29, and for a release bits 30 and 31 (was down, now going up). With scan code 0x1C a press gives
// 0x001C0001 and its release 0xC01C0001.
LPARAM KeyData(WPARAM key, bool up, bool alt) {
    LPARAM data = 1 | (static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16);
    data |= alt ? LPARAM{1} << 29 : 0;
    data |= up ? (LPARAM{1} << 30) | (LPARAM{1} << 31) : 0;
    return data;
}

}  // namespace

// "/build/a.exe" becomes "Z:\build\a.exe"; a path that starts with a drive letter only has its
// slashes turned.
std::wstring BuiltFile(std::string path) {
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return Widen(path);
}

std::wstring IniPath() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetWindowsDirectoryW(folder, MAX_PATH + 1);
    return std::wstring(folder) + L"\\Vantory.INI";
}

std::optional<std::string> ReadWhole(const std::wstring& path) {
    // Binary mode keeps each "\r\n" as it is in the file, so tests can compare line ends.
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WaitUntil(const std::function<bool()>& done, const char* what) {
    const auto start = std::chrono::steady_clock::now();
    // Checked before the first sleep, so a condition that already holds costs no wait.
    bool reached = done();
    while (!reached && std::chrono::steady_clock::now() - start < kPatience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reached = done();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    if (waited > std::chrono::seconds(5)) {
        std::fprintf(stderr, "waited %lld ms for %s%s\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()),
                     what, reached ? "" : " (in vain)");
    }
    return reached;
}

bool WriteImages(const std::string& folder, int count) {
    for (int i = 1; i <= count; ++i) {
        if (!WriteBytes(folder + "\\SPLASH" + std::to_string(i) + ".DAT",
                        BitmapBytes(Bitmap(40 * i, 30)))) {
            return false;
        }
    }
    return true;
}

void PostKey(HWND focus, WPARAM key, bool alt) {
    PostMessageW(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyData(key, false, alt));
    PostMessageW(focus, alt ? WM_SYSKEYUP : WM_KEYUP, key, KeyData(key, true, alt));
}

RunningProgram::RunningProgram(const std::string& program, const std::string& arguments) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring commandLine = L"\"" + Widen(program) + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + Widen(arguments);
    }
    // CreateProcessW may write into the command line, so it gets the string's own writable buffer,
    // not a constant.
    started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process_) != FALSE;
    error_ = started_ ? 0 : GetLastError();
}

RunningProgram::~RunningProgram() {
    if (!started_) {
        return;
    }
    // A wait of 0 ms only asks whether the process still runs; one that has ended keeps its own
    // exit code.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND RunningProgram::WindowInFront() const {
    if (!WaitUntil([&] { return Window() != nullptr; }, "the window")) {
        return nullptr;
    }
    SetForegroundWindow(Window());
    return Window();
}

HWND RunningProgram::VisibleWindow(const wchar_t* type) const {
    struct Search {
        DWORD process;
        const wchar_t* type;
        HWND found;
    } search{process_.dwProcessId, type, nullptr};
    // Returning FALSE stops the enumeration at the first match, and `found` stays null when
    // nothing matches.
    EnumWindows(
        [](HWND window, LPARAM data) CALLBACK -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t type[64] = {};
            GetClassNameW(window, type, 64);
            if (owner == s->process && IsWindowVisible(window) && std::wstring(type) == s->type) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RunningProgram::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    // GetFocus would see only the calling thread's windows; this asks about the program's first
    // thread.
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

std::optional<DWORD> RunningProgram::ExitCode(DWORD waitMs) const {
    // The wait decides whether the program has ended, because 259 (STILL_ACTIVE) could also be a
    // real exit code.
    if (WaitForSingleObject(process_.hProcess, waitMs) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

}  // namespace splash::testing
