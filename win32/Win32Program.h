#pragma once

#include "win32/Win32Api.h"

#include "app/FrmSelect.h"
#include "settings/AdministratorProfile.h"
#include "settings/IniProfile.h"
#include "win32/Win32ElevatedSave.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Screen.h"
#include "win32/Win32ShowOrderInput.h"
#include "win32/Win32StartupReads.h"
#include "win32/Win32Window.h"

namespace splash {

// The whole program on Win32: the window built from the layout table, the platform objects, the
// window's logic, and every button, the close box, a change of density and the editing keys and
// drags wired to it.
// The window starts hidden; the program then runs in a message loop that gives the window its
// keys first (Win32FrmSelectDialog::PreTranslateMessage).
class Win32Program {
public:
    // `files` finds the images, the language file and the settings file; `reads` are the
    // start-up reads on them, which may have begun before the program was made
    // (StartupReads::ReadAhead). Both outlive the program.
    Win32Program(Win32FileSystem& files, Win32StartupReads& reads);
    Win32Program(const Win32Program&) = delete;
    Win32Program& operator=(const Win32Program&) = delete;

    // Runs the start-up sequence. True when the window is to be shown; false when the program
    // ended during start-up (no images), and there is nothing to show or run.
    bool Start();

    Win32Screen& Screen() { return screen_; }
    Win32FrmSelectDialog& Dialog() { return dialog_; }
    Win32Window& Window() { return window_; }
    Win32FormControls& Controls() { return controls_; }
    FrmSelect& Form() { return form_; }
    Win32ShowOrderInput& EditInput() { return editInput_; }

private:
    Win32Screen screen_;
    Win32FrmSelectDialog dialog_{screen_};
    // Measured at the density of the monitor the window is on, which changes when it moves.
    Win32Window window_{dialog_.Handle(), dialog_.WindowScreen()};
    Win32FormControls controls_{dialog_};
    IniProfile ownProfile_;
    // A save refused for lack of rights goes to the program's save mode, started with an
    // administrator's rights: the window itself runs with the user's own.
    Win32ElevatedSave elevatedSave_;
    AdministratorProfile profile_;
    FrmSelect form_;
    Win32ShowOrderInput editInput_{dialog_, form_};
};

}  // namespace splash
