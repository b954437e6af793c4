// splash-select: the window frmSelect on Windows. Puts the program together (Win32Program), runs
// its start-up and then the message loop; or, with --save, only the save (Win32SaveMode.h).

#include "win32/Win32Api.h"

#include "win32/DllSearch.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Program.h"
#include "win32/Win32SaveMode.h"
#include "win32/Win32StartupReads.h"

namespace {

int RunMessageLoop(splash::Win32FrmSelectDialog& dialog) {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!dialog.PreTranslateMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    // Before anything can load a DLL: the program's folder is open to its users' files.
    splash::RestrictDllSearch();
    splash::Win32FileSystem files(splash::Win32FileSystem::FindProgramFolder().value_or("."));
    // Started with an administrator's rights by a window whose own save was refused: only the
    // save, no window, no bitmap, no language file.
    if (const auto arguments = splash::SaveModeArguments(GetCommandLineW())) {
        return splash::RunSaveMode(*arguments, files);
    }
    // The language file and the folder are read while the window is made.
    splash::Win32StartupReads reads(files);
    reads.Reads().ReadAhead();
    splash::Win32Program program(files, reads);
    if (!program.Start()) {
        return 0;
    }
    HWND window = program.Dialog().Handle();
    ShowWindow(window, show);
    UpdateWindow(window);
    return RunMessageLoop(program.Dialog());
}
