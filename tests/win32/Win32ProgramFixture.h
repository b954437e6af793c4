#pragma once

#include "win32/Win32Api.h"

#include <string>

#include "Win32TestSupport.h"
#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Screen.h"
#include "win32/Win32Window.h"

namespace splash::testing {

// The window's logic on the Win32 adapters, put together as the program does, over one folder of
// the test's own that holds the images, the language file and the settings file. Not loaded: a
// test writes its files first, then calls form_.Load().
class Win32ProgramFixture {
protected:
    WindowsTempDir folder_;
    Win32Screen screen_;
    Win32FrmSelectDialog dialog_{screen_};
    Win32Window window_{dialog_.Handle(), screen_};
    Win32FormControls controls_{dialog_};
    Win32Folders::Files files_{folder_.Path(), folder_.Path()};
    IniProfile profile_{files_};
    QPro qpro_{files_};
    FrmSelect form_{FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(),
                                      screen_, window_, controls_, files_, profile_, qpro_}};
};

}  // namespace splash::testing
