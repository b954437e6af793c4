#pragma once

#include "app/FrmSelect.h"
#include "posix/ProgramFiles.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "qt/QtScreen.h"
#include "qt/QtShowOrderInput.h"
#include "qt/QtWindow.h"

namespace splash {

// The whole program on Qt: the window built from the layout table, the platform objects, the
// window's logic, and every button, the close box and the editing keys and drags wired to it. A
// QApplication must exist first; the program then runs in its event loop.
class QtProgram {
public:
    // On `files`, made before Qt started so that their reads could run ahead while Qt did
    // (StartupReads::ReadAhead); they outlive the program.
    explicit QtProgram(ProgramFiles& files);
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
    FrmSelect form_;
    QtShowOrderInput editInput_{dialog_, form_};
};

}  // namespace splash
