#pragma once

#include <optional>
#include <string>

#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "posix/PosixFileSystem.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtScreen.h"
#include "qt/QtWindow.h"
#include "settings/IniProfile.h"

namespace splash {

// The whole program on Qt: the window built from the layout table, the platform objects, the
// window's logic, and every button and the close box wired to it. A QApplication must exist
// first; the program then runs in its event loop.
class QtProgram {
public:
    // `programFolder` holds the images and the language file. `settingsFolder` stands in for the
    // Windows directory; nullopt means the build setting.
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

private:
    QtScreen screen_;
    QtFrmSelectDialog dialog_;
    QtWindow window_;
    QtFormControls controls_;
    PosixFileSystem files_;
    IniProfile profile_;
    QPro qpro_;
    FrmSelect form_;
};

}  // namespace splash
