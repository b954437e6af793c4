#include "win32/Win32Api.h"

#include "win32/Win32ElevatedSave.h"

#include <objbase.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "settings/SaveRequest.h"
#include "win32/DllSearch.h"
#include "win32/Win32Handles.h"
#include "win32/Win32SaveMode.h"
#include "win32/Win32Text.h"

namespace splash {

namespace {

// Waits for `object` while the messages of every window of the thread go on: the dialog repaints,
// and a quit asked for meanwhile is asked for again afterwards. False when the wait failed.
bool WaitPainting(HANDLE object) {
    bool quit = false;
    WPARAM quitCode = 0;
    DWORD waited = 0;
    while ((waited = MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_ALLINPUT)) ==
           WAIT_OBJECT_0 + 1) {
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
    return waited == WAIT_OBJECT_0;
}

std::atomic<ShellExecutor> executor{nullptr};

// shell32 is loaded from the system folder when it is first needed: imported, it would be
// loaded at start-up, before the program restricts the DLL search.
ShellExecutor SystemShellExecute() {
    static const auto shellExecute =
        LibraryFunction<ShellExecutor>(LoadSystemLibrary(L"shell32.dll"), "ShellExecuteExW");
    return shellExecute;
}

// One start of the save mode, shared by the window and the thread that starts it: a window
// that gave up waiting leaves it to the thread.
struct Launch {
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    SHELLEXECUTEINFOW info{};
    ShellExecutor execute = nullptr;
    bool started = false;

    Launch() = default;
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;
    ~Launch() {
        if (info.hProcess != nullptr) {
            CloseHandle(info.hProcess);
        }
    }
};

DWORD WINAPI StartSaveMode(void* parameter) {
    const std::unique_ptr<std::shared_ptr<Launch>> share(
        static_cast<std::shared_ptr<Launch>*>(parameter));
    Launch& launch = **share;
    // The shell may hand the verb to extensions of its own, which want COM on the thread.
    using CoInitializeExFunction = HRESULT(WINAPI*)(LPVOID, DWORD);
    using CoUninitializeFunction = void(WINAPI*)();
    const HMODULE ole32 = LoadSystemLibrary(L"ole32.dll");
    const auto initialize = LibraryFunction<CoInitializeExFunction>(ole32, "CoInitializeEx");
    const auto uninitialize = LibraryFunction<CoUninitializeFunction>(ole32, "CoUninitialize");
    const bool com =
        initialize != nullptr && uninitialize != nullptr &&
        SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    launch.started = launch.execute(&launch.info) != FALSE;
    if (com) {
        uninitialize();
    }
    return 0;
}

std::atomic<ElevatedRunner> runner{&RunElevated};

}  // namespace

std::optional<DWORD> RunElevated(const ElevationRequest& request) {
    const ShellExecutor replaced = executor.load();
    const ShellExecutor execute = replaced != nullptr ? replaced : SystemShellExecute();
    if (execute == nullptr) {
        return std::nullopt;
    }
    auto launch = std::make_shared<Launch>();
    launch->verb = request.verb;
    launch->file = request.file;
    launch->parameters = request.parameters;
    launch->execute = execute;
    SHELLEXECUTEINFOW& info = launch->info;
    info.cbSize = sizeof info;
    // NOASYNC: the thread ends when the call returns, and has no message loop of its own.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.hwnd = request.owner;
    info.lpVerb = launch->verb.c_str();
    info.lpFile = launch->file.c_str();
    info.lpParameters = launch->parameters.c_str();
    info.nShow = SW_HIDE;
    auto* share = new std::shared_ptr<Launch>(launch);
    const UniqueFile thread(CreateThread(nullptr, 0, &StartSaveMode, share, 0, nullptr));
    if (!thread.Valid()) {
        delete share;
        return std::nullopt;
    }
    // ERROR_CANCELLED, and no process, when the consent was refused.
    if (!WaitPainting(thread.Get()) || !launch->started || info.hProcess == nullptr ||
        !WaitPainting(info.hProcess)) {
        return std::nullopt;
    }
    DWORD status = 0;
    if (!GetExitCodeProcess(info.hProcess, &status)) {
        return std::nullopt;
    }
    return status;
}

ElevatedRunner SetElevatedRunner(ElevatedRunner replacement) {
    return runner.exchange(replacement);
}

ShellExecutor SetShellExecutor(ShellExecutor replacement) {
    return executor.exchange(replacement);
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
