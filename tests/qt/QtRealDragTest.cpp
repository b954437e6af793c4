// Drags through Qt's own drag machinery: the press and moves of the mouse start a QDrag, whose
// event loop then runs until the button's release drops or Escape cancels. The offscreen platform
// of the other widget tests ends every drag at once, so these run in a child of the test
// executable on the "minimal" platform, whose drags are Qt's in-process ones.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMouseEvent>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "qt/QtProgram.h"
#include "support/ListBoxContents.h"
#include "support/TempDir.h"

namespace splash::testing {
namespace {

constexpr const char* kChildVariable = "SPLASH_REAL_DRAG_CHILD";

// Runs this test executable again on the minimal platform with only `filter`; its exit status,
// -1 when it did not end normally.
int RunChild(const char* filter) {
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0) {
        return -1;
    }
    self.resize(static_cast<std::size_t>(length));
    const std::string argument = std::string("--gtest_filter=") + filter;
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(kChildVariable, "1", 1);
        ::setenv("QT_QPA_PLATFORM", "minimal", 1);
        ::execl(self.c_str(), self.c_str(), argument.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(QtRealDrag, RunsItsCasesOnQtsOwnDragLoop) {
    EXPECT_EQ(RunChild("QtRealDragChild.*"), 0);
}

// The program over three images, shown; the mouse played as the window system would deliver it
// to the lists' viewports, with its global position, which Qt's drag loop follows.
class QtRealDragChild : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv(kChildVariable) == nullptr) {
            GTEST_SKIP() << "runs inside QtRealDrag.RunsItsCasesOnQtsOwnDragLoop";
        }
        TestApp();
        program_ = StartOnThreeImages(temp_);
        ASSERT_TRUE(program_) << "the program did not start on its three images";
        program_->Dialog().show();
        ASSERT_TRUE(WaitUntil([this] { return program_->Dialog().isVisible(); }));
        QApplication::processEvents();
    }

    QtListBox& Left() { return program_->Dialog().lstLeft(); }
    QtListBox& Right() { return program_->Dialog().lstRight(); }
    std::vector<std::int32_t> Order() { return ListData(Right()); }

    // Where entry `row` of `list` is, `dy` pixels from its centre, on the screen.
    static QPoint Global(QtListBox& list, int row, int dy = 0) {
        return list.viewport()->mapToGlobal(list.visualRect(list.item(row)).center() +
                                            QPoint(0, dy));
    }
    static void Mouse(QtListBox& list, QEvent::Type type, QPoint global, Qt::MouseButtons held) {
        const QPoint local = list.viewport()->mapFromGlobal(global);
        QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &event);
    }
    // Presses entry `row` of `list` and moves past the drag distance; the drag's loop runs
    // `during` (one step a little later than the one before) and returns when it ends.
    void Drag(QtListBox& list, int row, const std::vector<std::function<void()>>& during) {
        const QPoint start = Global(list, row);
        Mouse(list, QEvent::MouseButtonPress, start, Qt::LeftButton);
        int delay = 0;
        for (const auto& step : during) {
            QTimer::singleShot(delay += 50, step);
        }
        Mouse(list, QEvent::MouseMove, start + QPoint(0, QApplication::startDragDistance() + 2),
              Qt::LeftButton);
    }

    TempDir temp_;
    std::unique_ptr<ProgramOnFolders> program_;
};

TEST_F(QtRealDragChild, AnImageDraggedOntoTheRightListIsInsertedAtTheMark) {
    std::optional<int> markDuringDrag;
    const QPoint target = Global(Right(), 1, -3);
    Drag(Left(), 2,
         {[&] { Mouse(Left(), QEvent::MouseMove, target, Qt::LeftButton); },
          [&] { markDuringDrag = program_->EditInput().ShownMark(); },
          [&] { Mouse(Left(), QEvent::MouseButtonRelease, target, Qt::NoButton); }});
    EXPECT_EQ(markDuringDrag, 1);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 3, 2, 3, 0}));
    EXPECT_EQ(Right().ListIndex(), 1);
    EXPECT_FALSE(program_->EditInput().ShownMark().has_value());
}

TEST_F(QtRealDragChild, AnEntryDraggedOntoTheLeftListIsRemoved) {
    const QPoint target = Global(Left(), 0);
    Drag(Right(), 0,
         {[&] { Mouse(Right(), QEvent::MouseMove, target, Qt::LeftButton); },
          [&] { Mouse(Right(), QEvent::MouseButtonRelease, target, Qt::NoButton); }});
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2, 3, 0}));
    EXPECT_EQ(Right().ListIndex(), 0);
}

TEST_F(QtRealDragChild, EscapeDuringADragCancelsOnlyTheDrag) {
    const QPoint target = Global(Right(), 2, 3);
    std::optional<int> markDuringDrag;
    Drag(Right(), 0,
         {[&] { Mouse(Right(), QEvent::MouseMove, target, Qt::LeftButton); },
          [&] { markDuringDrag = program_->EditInput().ShownMark(); },
          [&] { PressKey(Qt::Key_Escape, Qt::NoModifier, &Right()); }});
    EXPECT_EQ(markDuringDrag, 3) << "the drag was under way";
    EXPECT_FALSE(program_->Window().Ended()) << "Escape did not click Cancel";
    Mouse(Right(), QEvent::MouseButtonRelease, target, Qt::NoButton);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3, 0})) << "nothing was dropped";
    EXPECT_FALSE(program_->EditInput().ShownMark().has_value());

    PressKey(Qt::Key_Escape, Qt::NoModifier, &Right());
    EXPECT_TRUE(program_->Window().Ended()) << "without a drag, Escape is Cancel again";
}

}  // namespace
}  // namespace splash::testing
