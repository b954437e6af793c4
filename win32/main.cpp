// splash-select: the window frmSelect on Windows. Builds the platform objects and the window from
// the layout table, wires the buttons to the window's logic, runs Load and then the message loop.

#include "win32/Win32Api.h"

#include <string_view>
#include <utility>

#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Screen.h"
#include "win32/Win32ShowOrderInput.h"
#include "win32/Win32Text.h"
#include "win32/Win32Window.h"

namespace {

using splash::FrmSelect;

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
    splash::Win32Screen screen;
    splash::Win32FrmSelectDialog dialog(screen);
    // Measured at the density of the monitor the window is on, which changes when it moves.
    splash::Screen& shownOn = dialog.WindowScreen();
    splash::Win32Window window(dialog.Handle(), shownOn);
    splash::Win32FormControls controls(dialog);
    splash::Win32FileSystem files(splash::Win32FileSystem::FindProgramFolder().value_or("."));
    splash::IniProfile profile(files);
    splash::QPro qpro(files);

    // The language file is written in the system's ANSI code page, as Windows programs read it.
    splash::LanguageSettings language = splash::LanguageSettings::FromBuild();
    language.decode = &splash::AnsiToUtf8;
    FrmSelect form(
        splash::FrmSelectPlatform{dialog.lstLeft(), dialog.lstRight(), dialog.imgPreview(), shownOn,
                                  window, controls, files, profile, qpro},
        std::move(language));
    dialog.OnButton([&form](std::string_view name) { form.ClickButton(name); });
    splash::Win32ShowOrderInput editInput(dialog, form);
    dialog.OnCloseBox([&form] { form.CloseBox(); });
    dialog.OnDensityChanged([&form] { form.DensityChanged(); });

    form.Load();
    if (window.Ended()) {
        return 0;
    }
    ShowWindow(dialog.Handle(), show);
    UpdateWindow(dialog.Handle());
    return RunMessageLoop(dialog);
}
