#pragma once

#include <optional>
#include <string>

#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "posix/PkexecSave.h"
#include "posix/PosixFileSystem.h"
#include "posix/SettingsRights.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtScreen.h"
#include "qt/QtShowOrderInput.h"
#include "qt/QtWindow.h"
#include "settings/AdministratorProfile.h"
#include "settings/IniProfile.h"

namespace splash {

// The whole program on Qt: the window built from the layout table, the platform objects, the
// window's logic, and every button, the close box and the editing keys and drags wired to it. A
// QApplication must exist first; the program then runs in its event loop.
class QtProgram {
public:
    // `programFolder` holds the images and the language file. `settingsFolder` stands in for the
    // Windows directory; nullopt means the build setting, and only then does a save that the
    // system refuses for lack of rights go to the settings helper beside the program
    // (splash-select-save, through pkexec), where there is one.
    explicit QtProgram(std::string programFolder,
                       std::optional<std::string> settingsFolder = std::nullopt);
    QtProgram(const QtProgram&) = delete;
    QtProgram& operator=(const QtProgram&) = delete;

    // Runs the start-up sequence. True when the window is to be shown; false when the program
    // ended during start-up (no images), and there is nothing to show or run.
    bool Start();

    QtFrmSelectDialog& Dialog() { return dialog_; }
    QtWindow& Window() { return window_; }
    FrmSelect& Form() { return form_; }
    QtShowOrderInput& EditInput() { return editInput_; }

private:
    QtScreen screen_;
    QtFrmSelectDialog dialog_;
    QtWindow window_;
    QtFormControls controls_;
    SettingsRights rights_;
    PosixFileSystem files_;
    IniProfile ownProfile_;
    PkexecSave helper_;
    AdministratorProfile profile_;
    QPro qpro_;
    FrmSelect form_;
    QtShowOrderInput editInput_{dialog_, form_};
};

}  // namespace splash
