#pragma once

#include "win32/Win32Api.h"

#include <shellapi.h>

#include <optional>
#include <string>

#include "platform/PrivilegedSave.h"

namespace splash {

// What starts the save mode with an administrator's rights, and waits for it.
struct ElevationRequest {
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    HWND owner = nullptr;
};

// The save mode's exit status; nullopt when it did not run (the consent was refused,
// ERROR_CANCELLED; the program file was not found; it could not be started) or could not be
// waited for.
using ElevatedRunner = std::optional<DWORD> (*)(const ElevationRequest& request);

// The program's runner. ShellExecuteExW returns only once the consent is given or refused, so it
// runs on a thread of its own; this thread goes on with the messages of its windows, and the
// window paints while Windows asks for consent and while the save mode runs. A wait that fails
// would fail for ever: the runner gives up, as for a save mode that did not run.
std::optional<DWORD> RunElevated(const ElevationRequest& request);

// The runner Win32ElevatedSave asks: RunElevated, or a test's stand-in, which records the request
// and answers as the save mode or a refused consent would. Returns the one it replaces.
ElevatedRunner SetElevatedRunner(ElevatedRunner runner);

// What RunElevated starts the save mode with: shell32's ShellExecuteExW (null), or a test's
// stand-in, which sees the call on the thread it is made on. Returns the one it replaces.
using ShellExecutor = BOOL(WINAPI*)(SHELLEXECUTEINFOW* info);
ShellExecutor SetShellExecutor(ShellExecutor executor);

// The Windows program's settings helper: the program itself in its save mode (Win32SaveMode.h),
// started with an administrator's rights. The window is disabled while it runs.
//
// Save gives IoResult{} when the save mode saved, a failure with its own reason when the save
// mode's save failed, and nullopt (the window says the order was not saved, in its own words)
// when the consent was refused, the save mode refused the request, or it did not run.
class Win32ElevatedSave : public PrivilegedSave {
public:
    // `program`: this program's file; `owner`: the window.
    Win32ElevatedSave(std::string program, HWND owner)
        : program_(std::move(program)), owner_(owner) {}

    std::optional<IoResult> Save(const std::string& request) override;

private:
    std::string program_;
    HWND owner_;
};

// The reason of a save mode whose own save failed: it runs without a console, and the window
// cannot be told the system's words.
inline constexpr const char* kElevatedSaveFailedReason =
    "the save with an administrator's rights failed";

}  // namespace splash
