// splash-select: the window frmSelect on Qt. Builds the platform objects and the window from the
// layout table, wires the buttons to the window's logic, runs Load and then the event loop.

#include <QApplication>
#include <QPushButton>

#include "app/FrmSelect.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/qpro/QPro.h"
#include "platform/qt/FrmSelectDialog.h"
#include "platform/qt/QtFormControls.h"
#include "platform/qt/QtPictures.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtWindow.h"
#include "settings/IniProfile.h"

namespace {

using splash::FrmSelect;

// Qt's applicationDirPath needs the application object, so main may call this only once `app`
// exists.
std::string ProgramFolder() {
    if (auto folder = splash::PosixFileSystem::FindProgramFolder()) {
        return *folder;
    }
    return QCoreApplication::applicationDirPath().toStdString();
}

void WireButtons(splash::FrmSelectDialog& dialog, FrmSelect& form) {
    for (const auto& entry : splash::kButtonClicks) {
        if (QPushButton* button = dialog.Button(entry.button)) {
            // The button is also the connection's context, so the connection ends with it. `form`
            // is captured by reference and must outlive every click; the handler is a member
            // pointer, copied into the lambda.
            QObject::connect(button, &QPushButton::clicked, button,
                             [&form, handler = entry.handler] { (form.*handler)(); });
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setWindowIcon(splash::ProgramQIcon());

    // The order of these locals matters: `controls` keeps a reference to `dialog`, and `qpro` one
    // to `files`. Destruction runs in reverse, so neither outlives what it refers to.
    splash::QtScreen screen;
    splash::FrmSelectDialog dialog(screen);
    splash::QtWindow window(dialog, screen);
    splash::QtFormControls controls(dialog);
    splash::PosixFileSystem files(ProgramFolder());
    splash::IniProfile profile(files);
    splash::QPro qpro(files);

    FrmSelect form(splash::FrmSelectPlatform{dialog.lstLeft(), dialog.lstRight(),
                                             dialog.imgPreview(), screen, window, controls, files,
                                             profile, qpro});
    WireButtons(dialog, form);
    dialog.OnCloseBox([&window] { window.EndProgram(); });

    form.Load();
    // Load can already end the program, before an event loop is running. Asking here, ahead of
    // show and exec, means that the window is then never shown and the exit code is 0.
    if (window.Ended()) {
        return 0;
    }
    dialog.show();
    return QApplication::exec();
}
