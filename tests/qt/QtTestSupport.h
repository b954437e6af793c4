#pragma once

// Helpers for the widget tests: the one QApplication of the test run, and the user's keys and
// mouse played as Qt events (sent events that are not spontaneous still go through the
// shortcut map first, as a real key would).

#include <QAbstractItemView>
#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "qt/QtProgram.h"
#include "support/TempDir.h"

namespace splash::testing {

// The application object, made on first use as the program makes it (UseScreenPixels); the
// offscreen platform unless the environment names another.
QApplication& TestApp();

// Presses and releases `key` at whatever widget has the focus (or at `target` when given).
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* target = nullptr);

// The user clicks (or double-clicks) entry `row` of the list with the left mouse button.
void ClickEntry(QAbstractItemView& list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClickEntry(QAbstractItemView& list, int row);
// The user clicks the list at a point of its viewport.
void ClickAt(QAbstractItemView& list, QPoint point);

// The files of the program as main makes them, over a program folder and a settings folder of a
// test's own, their start-up reads begun; a base of ProgramOnFolders, so that they are made first.
struct StartedReads {
    StartedReads(const std::string& programFolder, const std::string& settingsFolder);
    ProgramFiles files;
};

// The program as main puts it together, on those files.
class ProgramOnFolders : private StartedReads, public QtProgram {
public:
    ProgramOnFolders(const std::string& programFolder, const std::string& settingsFolder);
};

// The program over a folder "program" in `temp` holding SPLASH1.DAT to SPLASH3.DAT (8, 16 and
// 24 pixels wide, 6 high) and an empty folder "settings" beside it, started but not shown; null
// when a picture could not be written or the program did not start.
std::unique_ptr<ProgramOnFolders> StartOnThreeImages(const TempDir& temp);

// Shows the window and waits until it is the active window; false when it never became active.
bool ShowActive(QWidget& window);

// The caption a control shows: a button's or a label's text, a frame's title; empty for any other
// control.
std::string ShownCaption(const QWidget* control);

// Runs the event loop until `done` holds or `timeoutMs` have passed; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 2000);

}  // namespace splash::testing
