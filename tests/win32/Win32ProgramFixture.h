#pragma once

#include "win32/Win32Api.h"

#include "Win32TestSupport.h"
#include "app/FrmSelect.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Program.h"
#include "win32/Win32Screen.h"
#include "win32/Win32ShowOrderInput.h"
#include "win32/Win32Window.h"

namespace splash::testing {

// The program on Win32 as WinMain puts it together (Win32Program), over one folder of the
// test's own that holds the images, the language file and the settings file. Not loaded: a test
// writes its files first, then calls form_.Load().
class Win32ProgramFixture {
protected:
    WindowsTempDir folder_;
    Win32Folders::Files files_{folder_.Path(), folder_.Path()};
    // Not run ahead: the test's files are written after the program is made.
    Win32StartupReads reads_{files_};
    Win32Program program_{files_, reads_};
    Win32Screen& screen_ = program_.Screen();
    Win32FrmSelectDialog& dialog_ = program_.Dialog();
    Win32Window& window_ = program_.Window();
    Win32FormControls& controls_ = program_.Controls();
    FrmSelect& form_ = program_.Form();
    Win32ShowOrderInput& input_ = program_.EditInput();
};

}  // namespace splash::testing
