#pragma once

#include "win32/Win32Api.h"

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

// The save mode's exit status; nullopt when it did not run: the consent was refused
// (ERROR_CANCELLED), the program file was not found, or it could not be started.
using ElevatedRunner = std::optional<DWORD> (*)(const ElevationRequest& request);

// ShellExecuteExW with the verb "runas", waited for in a message loop, so that the window goes on
// painting while Windows asks for consent and the save runs; or a test's stand-in, which records
// the request and answers as the save mode or a refused consent would. Returns the one it
// replaces.
ElevatedRunner SetElevatedRunner(ElevatedRunner runner);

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
