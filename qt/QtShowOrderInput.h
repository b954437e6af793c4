#pragma once

#include <QFrame>
#include <QObject>
#include <QPoint>
#include <optional>

#include "app/Drops.h"
#include "app/FrmSelect.h"
#include "qt/QtFrmSelectDialog.h"

class QDropEvent;
class QMimeData;

namespace splash {

// The keys and drags that edit the show order, on Qt: the window's editing keys (which the
// dialog puts in the logic's terms, QtFrmSelectDialog::OnEditKeys) and drags between and within
// the two lists become calls of the window's logic, which decides what each does (Keys.h,
// Drops.h).
//
// A drag starts when the left button, pressed on an entry the logic lets go (CanDrag), moves
// past the platform's drag distance; it carries the list and the entry in the MIME type
// kEntryMimeType, tagged with this process, so that drops from elsewhere are refused. While it
// is over lstRight a line across the list marks where the entry will go; Escape ends the drag
// without a drop (Qt's own drag handling). Dropping is one operation and one undo step.
//
// Characters typed into either list go to the logic's find by typing, in place of the list's
// own type-ahead, with the key event's time stamp.
class QtShowOrderInput : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kEntryMimeType = "application/x-mordavel-splash-entry";

    // Both outlive this object.
    QtShowOrderInput(QtFrmSelectDialog& dialog, FrmSelect& form);
    ~QtShowOrderInput() override;

    // The position of lstRight that the insertion mark stands before; nullopt while none shows.
    std::optional<int> ShownMark() const;
    // The drag data for entry `row` of `list`, as a drag from this program carries it.
    static QMimeData* EntryMimeData(OrderList list, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Dragged {
        OrderList list;
        int row;
    };

    bool OnMouse(OrderList list, QEvent* event);
    bool OnDrag(OrderList target, QEvent* event);
    void StartDrag(OrderList list, int row);
    static std::optional<Dragged> Decode(const QMimeData* data);
    // The entry of the target's viewport at `pos`, and which half of it.
    DragPoint PointAt(OrderList target, QPoint pos) const;
    void ShowMark(std::optional<int> mark);
    QtListBox& List(OrderList list) const;

    QtFrmSelectDialog& dialog_;
    FrmSelect& form_;
    QFrame* mark_ = nullptr;
    std::optional<int> shownMark_;
    // The entry the left button went down on, while it is down.
    std::optional<Dragged> pressed_;
    QPoint pressPos_;
    // Set from the start of a drag until the button's release.
    bool dragStarted_ = false;
};

}  // namespace splash
