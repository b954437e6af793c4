// The editing keys and drags of the Qt program, played as Qt events at the real widgets of the
// program as main puts it together (QtProgram), over a folder of three images.

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "qt/QtProgram.h"
#include "support/ListBoxContents.h"
#include "support/TempDir.h"

namespace splash::testing {
namespace {

// Each test gets a freshly started program over images 1 to 3, whose pictures are 8, 16 and 24
// pixels wide, so a preview width tells which image is on show. lstRight starts as 1, 2, 3 and a
// placeholder entry with data 0. Declaration order matters: app_ exists before any widget, and
// program_ is destroyed before temp_, whose folders it works on.
class QtShowOrderInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = StartOnThreeImages(temp_);
        ASSERT_TRUE(program_) << "the program did not start on its three images";
        // Without an active window no widget holds the keyboard focus, and PressKey without a
        // target would send nothing.
        ASSERT_TRUE(ShowActive(program_->Dialog())) << "the window never became active";
    }

    QtFrmSelectDialog& Dialog() { return program_->Dialog(); }
    QtListBox& Left() { return Dialog().lstLeft(); }
    QtListBox& Right() { return Dialog().lstRight(); }
    void Focus(QWidget& widget) {
        widget.setFocus(Qt::OtherFocusReason);
        // A failed ASSERT here returns from Focus only; the calling test goes on after recording
        // the failure.
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == &widget; }));
    }
    // lstRight's images without the placeholder entry, which must still be last.
    std::vector<std::int32_t> Order() {
        // Every call also checks the placeholder, so a test that compares the order proves too
        // that the last entry is still there with data 0 and empty text. The list must not be
        // empty, since back() needs an element.
        std::vector<std::int32_t> order = ListData(Right());
        EXPECT_EQ(order.back(), 0);
        EXPECT_EQ(Right().List(Right().ListCount() - 1), "");
        order.pop_back();
        return order;
    }
    // The width of the picture on show; 0 for none.
    int PreviewWidth() {
        const QImage& picture = Dialog().imgPreview().Picture();
        return picture.isNull() ? 0 : picture.width();
    }
    QPoint Centre(QtListBox& list, int row) { return list.visualRect(list.item(row)).center(); }
    QPoint Below(QtListBox& list, int row) {
        // One pixel up from the bottom edge is still inside the row; a caller wanting a point past
        // the entries adds its own offset.
        return list.visualRect(list.item(row)).bottomLeft() + QPoint(4, -1);
    }

    // A drag of ours arriving at `list` at `pos`: whether the list takes it there.
    bool DragOver(QtListBox& list, QPoint pos, const QMimeData& data) {
        // As in a real drag, an enter event precedes the move. Both must be accepted, so a refusal
        // of either gives false. The events go to the viewport, whose coordinates visualRect uses.
        QDragEnterEvent enter(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(pos, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        return enter.isAccepted() && move.isAccepted();
    }
    // Sends the drop alone, without enter or move, so a test can check that the drop itself is
    // refused and not merely the drag before it.
    bool Drop(QtListBox& list, QPoint pos, const QMimeData& data) {
        QDropEvent drop(QPointF(pos), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &drop);
        return drop.isAccepted();
    }
    void Leave(QtListBox& list) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(list.viewport(), &leave);
    }
    std::unique_ptr<QMimeData> Entry(OrderList list, int row) {
        // The caller owns the data and must keep it alive while events that point to it are being
        // sent.
        return std::unique_ptr<QMimeData>(QtShowOrderInput::EntryMimeData(list, row));
    }
    // The row before which a drop would insert, or empty when no mark is shown. With three images,
    // 3 means after the last image and before the placeholder.
    std::optional<int> Mark() { return program_->EditInput().ShownMark(); }

    QApplication& app_ = TestApp();
    TempDir temp_;
    std::unique_ptr<ProgramOnFolders> program_;
};

TEST_F(QtShowOrderInputTest, UndoAndRedoKeysWorkWhereverTheFocusIs) {
    Right().SetListIndex(1);
    Focus(Right());
    PressKey(Qt::Key_Delete);
    // The first Delete removes image 2 and leaves 1, 3 with image 3 selected at index 1; the
    // second removes image 3, and the selection at index 1 is now the placeholder.
    PressKey(Qt::Key_Delete);
    ASSERT_EQ(Order(), (std::vector<std::int32_t>{1}));
    // Reset by mouse leaves the focus on its button, where Ctrl+Z must take it back.
    Dialog().Button("cmdReset")->click();
    // click() does not move the focus as a real mouse click may, so it is set by hand.
    Focus(*Dialog().Button("cmdReset"));
    ASSERT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));

    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Right().ListIndex(), 1) << "the placeholder, selected before the Reset";
    EXPECT_EQ(PreviewWidth(), 0);
    Focus(Left());
    // The steps are Delete, Delete, Reset. The first undo took back the Reset, and this one takes
    // back the second Delete, so image 3 returns, selected, with its width of 24.
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(Right().ListIndex(), 1);
    EXPECT_EQ(PreviewWidth(), 24) << "the preview comes back with the selection";
    PressKey(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1}));
    // Ctrl+Shift+Z redoes just as Ctrl+Y does: after the second Delete is redone above, this
    // redoes the Reset and brings back all three images with the first one selected.
    PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(Right().ListIndex(), 0);
    EXPECT_EQ(PreviewWidth(), 8);
    EXPECT_FALSE(program_->Window().Ended());
}

TEST_F(QtShowOrderInputTest, NavigationKeysStayTheLists) {
    struct Row {
        const char* name;
        int key;
        int from;
        int expected;
    };
    // lstRight: three images and the placeholder entry.
    const std::vector<Row> rows = {
        {"Home", Qt::Key_Home, 2, 0},          {"End", Qt::Key_End, 0, 3},
        {"Page Down", Qt::Key_PageDown, 0, 3}, {"Page Up", Qt::Key_PageUp, 3, 0},
        {"Down", Qt::Key_Down, 0, 1},          {"Up", Qt::Key_Up, 2, 1},
    };
    Focus(Right());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row sets its own starting entry, so the rows do not depend on one another. All four
        // entries fit on one page, which is why Page Down from 0 reaches 3.
        Right().SetListIndex(row.from);
        PressKey(row.key);
        EXPECT_EQ(Right().ListIndex(), row.expected);
        // Entry 1 is image 2 and shows 8 * 2 = 16 pixels; entry 3 is the placeholder and shows no
        // picture.
        EXPECT_EQ(PreviewWidth(), row.expected == 3 ? 0 : 8 * (row.expected + 1))
            << "the user's selection shows its image";
    }
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(QtShowOrderInputTest, TypeAheadFindsEntriesByTheirFirstCharacters) {
    Focus(Left());
    Left().SetListIndex(0);
    // Every entry's text starts with a space; typed as a user would, " splash3" finds the third.
    for (const char c : std::string(" splash3")) {
        const QString text(QChar::fromLatin1(c));
        // The space carries its real key code, because a list could treat Key_Space as a command
        // instead of as text; the other characters are known by their text alone.
        QKeyEvent press(QEvent::KeyPress, c == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                        Qt::NoModifier, text);
        QApplication::sendEvent(&Left(), &press);
    }
    EXPECT_EQ(Left().ListIndex(), 2);
    EXPECT_EQ(PreviewWidth(), 24);
}

// Typed into either list, a name without the space before it finds its entry: the selection
// moves as the user's own would, the preview follows, the show order stays. The key events' time
// stamps decide what extends a search.
TEST_F(QtShowOrderInputTest, TypingANameFindsItsEntryInEitherList) {
    // Stamps the characters 100 ms apart, so one call reads as one continuous search. "SPLASH3"
    // from 10000 ends at 10600, and the next call at 12000 comes 1400 ms later, long enough to
    // start afresh.
    const auto type = [](QtListBox& list, const std::string& text, quint64 time) {
        for (const char c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            QString(QChar::fromLatin1(c)));
            press.setTimestamp(time);
            time += 100;
            QApplication::sendEvent(&list, &press);
        }
    };
    Focus(Left());
    Left().SetListIndex(0);
    type(Left(), "SPLASH3", 10000);
    EXPECT_EQ(Left().ListIndex(), 2);
    EXPECT_EQ(PreviewWidth(), 24);
    type(Left(), "s", 12000);
    // The selection was on entry 2, the last of lstLeft, so the search from the next entry wraps
    // round to 0.
    EXPECT_EQ(Left().ListIndex(), 0) << "after a pause, a new search from the next entry";

    Focus(Right());
    Right().SetListIndex(0);
    // Lower case finds the upper-case name.
    type(Right(), "splash2", 20000);
    EXPECT_EQ(Right().ListIndex(), 1);
    EXPECT_EQ(PreviewWidth(), 16);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(QtShowOrderInputTest, EnterAndEscapeKeepTheirMeaning) {
    Right().SetListIndex(0);
    Focus(Right());
    PressKey(Qt::Key_Escape);
    EXPECT_TRUE(program_->Window().Ended()) << "Escape is Cancel";
    // Cancelling leaves no settings file behind, whereas Enter in the next test writes one.
    EXPECT_FALSE(std::filesystem::exists(temp_ / "settings/Vantory.INI"));
}

TEST_F(QtShowOrderInputTest, EnterInAListIsStillOk) {
    Focus(Right());
    PressKey(Qt::Key_Delete);
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(program_->Window().Ended());
    EXPECT_TRUE(std::filesystem::exists(temp_ / "settings/Vantory.INI"));
}

TEST_F(QtShowOrderInputTest, DragFromLeftInsertsAtTheMark) {
    Right().SetListIndex(0);
    const auto data = Entry(OrderList::lstLeft, 2);
    // Three pixels either side of the centre stays within the row but falls in a different half,
    // and the half decides between a mark before the entry and one after it.
    EXPECT_TRUE(DragOver(Right(), Centre(Right(), 1) - QPoint(0, 3), *data));
    EXPECT_EQ(Mark(), 1) << "the upper half of entry 1: before it";
    EXPECT_TRUE(DragOver(Right(), Centre(Right(), 1) + QPoint(0, 3), *data));
    EXPECT_EQ(Mark(), 2) << "the lower half: after it";
    EXPECT_TRUE(Drop(Right(), Centre(Right(), 1) + QPoint(0, 3), *data));
    EXPECT_FALSE(Mark().has_value());
    // Entry 2 of lstLeft is image 3. Inserted at mark 2 it lands between image 2 and the old image
    // 3, at index 2.
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3, 3}));
    EXPECT_EQ(Right().ListIndex(), 2) << "the new entry, as > selects it";
    EXPECT_EQ(PreviewWidth(), 24);

    // Below the last entry: appended before the placeholder, which stays selected.
    const QPoint below = Below(Right(), 4) + QPoint(0, 20);
    EXPECT_TRUE(DragOver(Right(), below, *data));
    // The list now has four images and the placeholder at index 4. The mark stops at 4 even below
    // the last entry, so the placeholder stays last and moves to index 5.
    EXPECT_EQ(Mark(), 4);
    EXPECT_TRUE(Drop(Right(), below, *data));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3, 3, 3}));
    EXPECT_EQ(Right().ListIndex(), 5);

    Focus(Left());
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3})) << "each drop is one step";
    // Undo brings back the selection too: entry 0 was selected before the first drop.
    EXPECT_EQ(Right().ListIndex(), 0);
}

TEST_F(QtShowOrderInputTest, DragWithinRightMovesAndOutOntoLeftRemoves) {
    const auto first = Entry(OrderList::lstRight, 0);
    EXPECT_FALSE(DragOver(Right(), Centre(Right(), 0), *first)) << "its own place: no drop";
    EXPECT_FALSE(Mark().has_value());
    EXPECT_TRUE(DragOver(Right(), Centre(Right(), 2) + QPoint(0, 3), *first));
    // The mark counts rows with the dragged entry still in place. Mark 3 is after image 3; once
    // entry 0 is taken out, the image lands at index 2.
    EXPECT_EQ(Mark(), 3);
    EXPECT_TRUE(Drop(Right(), Centre(Right(), 2) + QPoint(0, 3), *first));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(Right().ListIndex(), 2);

    // In the order 2, 3, 1 this entry is image 3, so dropping it on lstLeft leaves 2, 1 and
    // selects the entry that moved up into index 1.
    const auto second = Entry(OrderList::lstRight, 1);
    EXPECT_TRUE(DragOver(Right(), Centre(Right(), 0), *second));
    EXPECT_EQ(Mark(), 0);
    Leave(Right());
    EXPECT_FALSE(Mark().has_value()) << "leaving the list takes the mark away";
    EXPECT_TRUE(DragOver(Left(), Centre(Left(), 0), *second));
    EXPECT_FALSE(Mark().has_value());
    EXPECT_TRUE(Drop(Left(), Centre(Left(), 0), *second));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(Right().ListIndex(), 1);
    EXPECT_EQ(Left().ListCount(), 3) << "lstLeft never changes";
}

TEST_F(QtShowOrderInputTest, DropsThatWouldDoNothingAreRefused) {
    // Entry 3 is the placeholder, which cannot be dragged out of the list.
    const auto placeholder = Entry(OrderList::lstRight, 3);
    EXPECT_FALSE(DragOver(Left(), Centre(Left(), 0), *placeholder));
    EXPECT_FALSE(Drop(Left(), Centre(Left(), 0), *placeholder));
    const auto image = Entry(OrderList::lstLeft, 0);
    EXPECT_FALSE(DragOver(Left(), Centre(Left(), 1), *image));
    QMimeData foreign;
    // The data has the program's own MIME type, so the type alone must not be enough for a drop to
    // be taken.
    foreign.setData(QtShowOrderInput::kEntryMimeType, "1 lstLeft 0");
    EXPECT_FALSE(Drop(Right(), Centre(Right(), 0), foreign)) << "another program's drag";
    QMimeData text;
    text.setText("SPLASH1.DAT");
    EXPECT_FALSE(Drop(Right(), Centre(Right(), 0), text));
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(QtShowOrderInputTest, PressingAnEntryAndMovingDragsItRatherThanSliding) {
    QWidget* viewport = Right().viewport();
    const QPoint from = Centre(Right(), 0);
    const QPoint to = Centre(Right(), 2);
    // Takes the buttons held after the event, as Qt reports them: the left one for a press or a
    // move, none for a release.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        return event.isAccepted();
    };
    // Starting from entry 1 makes the press on entry 0 a visible change of selection.
    Right().SetListIndex(1);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    ASSERT_EQ(Right().ListIndex(), 0) << "the press selects";
    // The platform's drag ends at once where there is no real pointer (offscreen); the
    // selection must not have slid with the pointer either way.
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_EQ(Right().ListIndex(), 0);
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(Mark().has_value());
}

}  // namespace
}  // namespace splash::testing
