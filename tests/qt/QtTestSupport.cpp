/*
 * Gives the widget tests their one QApplication, played keyboard and mouse input, and a program
 * started on generated images. Input goes through sendEvent, which handles an event before it
 * returns, so a test can check the result at once. What depends on the window system, such as
 * activation, is instead awaited by WaitUntil, which keeps the event loop running. TestApp must
 * have been called before a widget is made.
 */
#include "QtTestSupport.h"

#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <cstdlib>
#include <filesystem>

#include "qt/QtScreen.h"
#include "support/BitmapWriter.h"

namespace splash::testing {

QApplication& TestApp() {
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are static.
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    // Qt reads the platform when the application is constructed, so this must come before it. A
    // platform already set is kept, which lets a test run choose another one.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // As the program runs: the window in the screen's own pixels.
    UseScreenPixels();
    // Never destroyed: a QApplication torn down among the other statics at exit outlives the
    // Qt state it needs.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void PressKey(int key, Qt::KeyboardModifiers modifiers, QWidget* target) {
    // With neither a target nor a focused widget the key is silently dropped, so tests set the
    // focus first.
    QWidget* receiver = target ? target : QApplication::focusWidget();
    if (!receiver) {
        return;
    }
    QString text;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        text = QStringLiteral("\r");
    } else if (key == Qt::Key_Escape) {
        text = QString(QChar(27));
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Letters come out in lower case whatever the modifiers: Key_Z gives 'a' + 25, which is
        // 'z'. Keys not handled here, such as the arrows, carry no text.
        text = QString(QChar('a' + (key - Qt::Key_A)));
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(receiver, &release);
}

namespace {

void SendMouse(QWidget* viewport, QEvent::Type type, QPoint point,
               Qt::KeyboardModifiers modifiers) {
    // Qt reports the buttons held after the event, so a release has none held although it still
    // names the left button as its cause.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(point), QPointF(viewport->mapToGlobal(point)), Qt::LeftButton,
                      buttons, modifiers);
    QApplication::sendEvent(viewport, &event);
}

QPoint EntryCentre(QAbstractItemView& list, int row) {
    // The point is in viewport coordinates, which is why the mouse events go to the viewport and
    // not to the list.
    return list.visualRect(list.model()->index(row, 0)).center();
}

}  // namespace

void ClickEntry(QAbstractItemView& list, int row, Qt::KeyboardModifiers modifiers) {
    const QPoint point = EntryCentre(list, row);
    SendMouse(list.viewport(), QEvent::MouseButtonPress, point, modifiers);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, point, modifiers);
}

void DoubleClickEntry(QAbstractItemView& list, int row) {
    const QPoint point = EntryCentre(list, row);
    SendMouse(list.viewport(), QEvent::MouseButtonPress, point, Qt::NoModifier);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, point, Qt::NoModifier);
    // In Qt the double-click event takes the place of the second press, so the sequence is press,
    // release, double click, release.
    SendMouse(list.viewport(), QEvent::MouseButtonDblClick, point, Qt::NoModifier);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, point, Qt::NoModifier);
}

void ClickAt(QAbstractItemView& list, QPoint point) {
    SendMouse(list.viewport(), QEvent::MouseButtonPress, point, Qt::NoModifier);
    SendMouse(list.viewport(), QEvent::MouseButtonRelease, point, Qt::NoModifier);
}

StartedReads::StartedReads(const std::string& programFolder, const std::string& settingsFolder)
    : files(programFolder, settingsFolder) {
    files.Reads().ReadAhead();
}

ProgramOnFolders::ProgramOnFolders(const std::string& programFolder,
                                   const std::string& settingsFolder)
    : StartedReads(programFolder, settingsFolder), QtProgram(files) {}

// Writes SPLASH1.DAT to SPLASH3.DAT, image i being 8 * i by 6 pixels, so that widths 8, 16 and 24
// tell them apart. Returns null when a file cannot be written or the program does not start, so
// callers must check the result.
std::unique_ptr<ProgramOnFolders> StartOnThreeImages(const TempDir& temp) {
    std::filesystem::create_directory(temp / "program");
    std::filesystem::create_directory(temp / "settings");
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "program/SPLASH" + std::to_string(i) + ".DAT";
        if (!WriteBytes(temp / name, BitmapBytes(Bitmap(8 * i, 6)))) {
            return nullptr;
        }
    }
    auto program = std::make_unique<ProgramOnFolders>(temp / "program", temp / "settings");
    if (!program->Start()) {
        return nullptr;
    }
    return program;
}

bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    // activateWindow only asks for activation, which may arrive later through the event loop.
    return WaitUntil([&] { return QApplication::activeWindow() == &window; });
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asks once more after the loop, so a condition met during the last pass still counts. done
    // therefore runs again after it has returned true and must bear being repeated.
    return done();
}

std::string ShownCaption(const QWidget* control) {
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        return button->text().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text().toStdString();
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
        return frame->title().toStdString();
    }
    // Other kinds of control give an empty string, as does a null pointer, for which each
    // qobject_cast yields null.
    return {};
}

}  // namespace splash::testing

// LeakSanitizer reads this at start-up in the sanitizer build (elsewhere nothing calls it).
// Fontconfig keeps its configuration in memory that it frees only through FcFini, which Qt
// never calls: a system library's choice, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
