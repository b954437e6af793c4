#pragma once

// The program as a user runs it, for the tests that start the built or installed program under
// Wine: its own process, its windows found, keys queued for it as the keyboard would, the
// settings file it writes.

#include "win32/Win32Api.h"

#include <functional>
#include <optional>
#include <string>

namespace splash::testing {

// A file of the build. Under Wine the build's own path is a path of the Unix side, which Wine
// shows as drive Z:.
std::wstring BuiltFile(std::string path);

// The settings file: Vantory.INI in the Windows directory.
std::wstring IniPath();

// The whole file; nullopt when it cannot be read.
std::optional<std::string> ReadWhole(const std::wstring& path);

// Waits up to 30 seconds for `done`; a wait of more than 5 is reported with `what`, so that a
// slow machine shows where it was slow.
bool WaitUntil(const std::function<bool()>& done, const char* what = "");

// Writes the pictures SPLASH1.DAT to SPLASH<count>.DAT into `folder` (UTF-8), each 40 pixels
// wider than the one before and 30 high; false when one could not be written.
bool WriteImages(const std::string& folder, int count);

// A key (down, then up) as the keyboard queues it for the control with the focus; a key posted
// to no window would reach no program.
void PostKey(HWND focus, WPARAM key, bool alt = false);

// The program, started in its folder; ended by force if the test leaves it running.
class RunningProgram {
public:
    // `arguments` follow the program's quoted name on its command line.
    explicit RunningProgram(const std::string& program, const std::string& arguments = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    bool Started() const { return started_; }
    DWORD Error() const { return error_; }

    // The program's visible window frmSelect; null until it shows.
    HWND Window() const { return VisibleWindow(L"SplashFrmSelect"); }
    // Waits for frmSelect and brings it to the foreground, so that keys go to it and not to a
    // window of the test; null when it never showed.
    HWND WindowInFront() const;
    // The program's visible message box; null while there is none.
    HWND MessageBox() const { return VisibleWindow(L"#32770"); }
    // The program's visible top-level window of the class `type`; null when there is none.
    HWND VisibleWindow(const wchar_t* type) const;
    // The control of the program's thread that has the focus.
    HWND Focus() const;
    // Exit code once it has ended; nullopt while it runs.
    std::optional<DWORD> ExitCode(DWORD waitMs) const;

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    DWORD error_ = 0;
};

}  // namespace splash::testing
