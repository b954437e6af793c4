#include "win32/Win32Api.h"

#include "win32/Win32ElevatedSave.h"

#include <shellapi.h>

#include <atomic>
#include <utility>

#include "settings/SaveRequest.h"
#include "win32/DllSearch.h"
#include "win32/Win32SaveMode.h"
#include "win32/Win32Text.h"

namespace splash {

namespace {

// Waits for `process` while the messages of every window of the thread go on: the dialog
// repaints, and a quit asked for meanwhile is asked for again afterwards.
void WaitPainting(HANDLE process) {
    bool quit = false;
    WPARAM quitCode = 0;
    while (MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                quitCode = message.wParam;
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    if (quit) {
        PostQuitMessage(static_cast<int>(quitCode));
    }
}

// shell32 is loaded from the system folder when it is first needed: imported, it would be
// loaded at start-up, before the program restricts the DLL search.
std::optional<DWORD> RunElevated(const ElevationRequest& request) {
    using ShellExecuteEx = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
    static const auto shellExecute =
        LibraryFunction<ShellExecuteEx>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteExW");
    if (shellExecute == nullptr) {
        return std::nullopt;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.hwnd = request.owner;
    info.lpVerb = request.verb.c_str();
    info.lpFile = request.file.c_str();
    info.lpParameters = request.parameters.c_str();
    info.nShow = SW_HIDE;
    if (!shellExecute(&info) || info.hProcess == nullptr) {
        return std::nullopt;  // ERROR_CANCELLED when the consent was refused
    }
    WaitPainting(info.hProcess);
    DWORD status = 0;
    const bool ended = GetExitCodeProcess(info.hProcess, &status) != 0;
    CloseHandle(info.hProcess);
    return ended ? std::optional<DWORD>(status) : std::nullopt;
}

std::atomic<ElevatedRunner> runner{&RunElevated};

}  // namespace

ElevatedRunner SetElevatedRunner(ElevatedRunner replacement) {
    return runner.exchange(replacement);
}

std::optional<IoResult> Win32ElevatedSave::Save(const std::string& request) {
    const ParsedSaveRequest parsed = ParseSaveRequest(request);
    if (!parsed.entries) {
        return std::nullopt;
    }
    std::wstring parameters = Widen(kSaveModeOption);
    for (const std::string& argument : SaveRequestArguments(*parsed.entries)) {
        parameters += L' ' + Widen(argument);
    }
    // Disabled, the window takes no click or key while it waits, but it still paints.
    const bool wasEnabled = owner_ != nullptr && IsWindowEnabled(owner_) != FALSE;
    if (wasEnabled) {
        EnableWindow(owner_, FALSE);
    }
    const std::optional<DWORD> status =
        runner.load()(ElevationRequest{L"runas", Widen(program_), parameters, owner_});
    if (wasEnabled) {
        EnableWindow(owner_, TRUE);
        SetForegroundWindow(owner_);
    }
    if (status == static_cast<DWORD>(kPrivilegedSaveSaved)) {
        return IoResult{};
    }
    if (status == static_cast<DWORD>(kPrivilegedSaveFailed)) {
        return IoResult{false, kElevatedSaveFailedReason};
    }
    return std::nullopt;
}

}  // namespace splash
