/*
 * Lets the user edit the show order by keys and by dragging entries between or within the two
 * lists. An event filter on both viewports watches for a press that travels far enough, then
 * starts a drag whose data names the list and row. The same filter receives that drag's moves and
 * drop, decodes the data, asks the form what is allowed there and shows a line at the insertion
 * point. The form makes the decisions; this code translates events and holds the state of the
 * press.
 */
#include "qt/QtShowOrderInput.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace splash {
namespace {

// Three fields parted by spaces, as Decode expects: row 7 of the right list in process 4321
// becomes "4321 lstRight 7".
QByteArray Encode(OrderList list, int row) {
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           (list == OrderList::lstLeft ? "lstLeft" : "lstRight") + ' ' + QByteArray::number(row);
}

}  // namespace

QtShowOrderInput::QtShowOrderInput(QtFrmSelectDialog& dialog, FrmSelect& form)
    : dialog_(dialog), form_(form) {
    form_.StartEditing(true);
    dialog_.OnEditKeys({[this](const KeyPress& key, int at) { return form_.AnswerKey(key, at); },
                        [this](EditCommand command) { form_.RunEditCommand(command); },
                        [this](OrderList list, std::string_view typed, std::uint32_t time) {
                            return form_.TypeInList(list, typed, time);
                        }});
    for (QtListBox* list : {&dialog_.lstLeft(), &dialog_.lstRight()}) {
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        // An item view gets its mouse and drag events on its viewport, so a filter on the list
        // itself would miss them; eventFilter compares against the viewport for the same reason.
        list->viewport()->installEventFilter(this);
    }
    QWidget* viewport = dialog_.lstRight().viewport();
    // As a child of the viewport the mark uses the same coordinates as visualRect, and Qt deletes
    // it with the viewport.
    mark_ = new QFrame(viewport);
    mark_->setFrameShape(QFrame::NoFrame);
    mark_->setAutoFillBackground(true);
    QPalette palette = mark_->palette();
    palette.setColor(QPalette::Window, viewport->palette().color(QPalette::Text));
    mark_->setPalette(palette);
    // The line lies under the pointer at times and must not take mouse events meant for the list.
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark_->hide();
}

QtShowOrderInput::~QtShowOrderInput() {
    // The key callbacks hold `this`, so an empty set replaces them before the object goes.
    // QtProgram declares this object last, so dialog and form still exist here.
    dialog_.OnEditKeys({});
    form_.StartEditing(false);
}

std::optional<int> QtShowOrderInput::ShownMark() const {
    return shownMark_;
}

QMimeData* QtShowOrderInput::EntryMimeData(OrderList list, int row) {
    auto* data = new QMimeData;
    data->setData(kEntryMimeType, Encode(list, row));
    return data;
}

bool QtShowOrderInput::eventFilter(QObject* watched, QEvent* event) {
    for (const OrderList list : {OrderList::lstLeft, OrderList::lstRight}) {
        if (watched == List(list).viewport()) {
            // Returning true keeps the event from the list. The two handlers take different event
            // types, so their order does not matter.
            return OnMouse(list, event) || OnDrag(list, event);
        }
    }
    return false;
}

bool QtShowOrderInput::OnMouse(OrderList list, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint pos = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        pressed_.reset();
        dragStarted_ = false;
        // Empty space gives row -1, which the form is asked about like any other. The press goes
        // on to the list, which still selects the entry.
        const int row = List(list).indexAt(pos).row();
        if (mouse->button() == Qt::LeftButton && form_.CanDrag(list, row)) {
            pressed_ = Dragged{list, row};
            pressPos_ = pos;
        }
        return false;
    }
    // A move without the left button also ends the press, since the release may have gone to the
    // drag and not arrived here. The exchange swallows one such event after a drag and then lets
    // later ones through.
    if (type == QEvent::MouseButtonRelease || !mouse->buttons().testFlag(Qt::LeftButton)) {
        pressed_.reset();
        // Where the platform's drag gives the release back, the list would select the entry
        // under it: the drag has already done what the release meant.
        return std::exchange(dragStarted_, false);
    }
    if (!pressed_ || pressed_->list != list) {
        return dragStarted_;
    }
    // A press on an entry that can be dragged slides nothing: moving it is dragging it.
    if ((pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        // The press is copied and cleared first because the drag runs its own event loop, in which
        // this filter can be called again; a press still set could start a second drag.
        const Dragged dragged = *pressed_;
        pressed_.reset();
        dragStarted_ = true;
        StartDrag(dragged.list, dragged.row);
    }
    return true;
}

void QtShowOrderInput::StartDrag(OrderList list, int row) {
    QtListBox& source = List(list);
    auto* drag = new QDrag(source.viewport());
    drag->setMimeData(EntryMimeData(list, row));
    const QRect entry = source.visualRect(source.item(row));
    drag->setPixmap(source.viewport()->grab(entry));
    // Both points are in viewport coordinates, so the picture stays under the pointer as it was
    // gripped: pressed at y 45 on an entry whose top is 40, it is held 5 pixels down.
    drag->setHotSpot(pressPos_ - entry.topLeft());
    form_.DragUnderWay(true);
    // Returns when the drag is over, so the form is told of its start and end around this call,
    // and a mark left by a cancelled drag is hidden after it.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    form_.DragUnderWay(false);
    ShowMark(std::nullopt);
}

bool QtShowOrderInput::OnDrag(OrderList target, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            break;
        case QEvent::DragLeave:
            ShowMark(std::nullopt);
            return true;
        default:
            return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const std::optional<Dragged> dragged = Decode(drop->mimeData());
    if (!dragged) {
        ShowMark(std::nullopt);
        drop->ignore();
        return true;
    }
    const DragPoint point = PointAt(target, drop->position().toPoint());
    // Asked again for the drop itself, so whether it goes ahead rests on the place of release and
    // not on the last move.
    const DragAnswer answer = form_.DragOver(dragged->list, dragged->row, point);
    ShowMark(event->type() == QEvent::Drop ? std::nullopt : answer.feedback.mark);
    // Entering is accepted for every drag of ours, so that the moves that follow arrive.
    if (answer.effect == DropEffect::None && event->type() != QEvent::DragEnter) {
        drop->ignore();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        form_.DropAt(dragged->list, dragged->row, point);
    }
    // StartDrag does not read the action that exec returns; the change itself is asked of the form
    // by DropAt.
    drop->setDropAction(answer.feedback.cursor == DropCursor::Copy ? Qt::CopyAction
                                                                   : Qt::MoveAction);
    drop->accept();
    return true;
}

std::optional<QtShowOrderInput::Dragged> QtShowOrderInput::Decode(const QMimeData* data) {
    if (!data || !data->hasFormat(kEntryMimeType)) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = data->data(kEntryMimeType).split(' ');
    bool pidOk = false;
    bool rowOk = false;
    // A row number means something only within the process that wrote it, so another instance's
    // drag is refused. pidOk is tested too, as a failed conversion also yields a number, 0.
    if (fields.size() != 3 || fields[0].toLongLong(&pidOk) != QCoreApplication::applicationPid() ||
        !pidOk) {
        return std::nullopt;
    }
    const int row = fields[2].toInt(&rowOk);
    if (!rowOk || (fields[1] != "lstLeft" && fields[1] != "lstRight")) {
        return std::nullopt;
    }
    return Dragged{fields[1] == "lstLeft" ? OrderList::lstLeft : OrderList::lstRight, row};
}

DragPoint QtShowOrderInput::PointAt(OrderList target, QPoint pos) const {
    const QtListBox& list = List(target);
    const QModelIndex index = list.indexAt(pos);
    // An entry 20 pixels high with its top at 20 covers 20 to 39, and its centre rounds down to
    // 29, so y 30 is the first position in the lower half.
    const bool lowerHalf = index.isValid() && pos.y() > list.visualRect(index).center().y();
    return DragPoint{target, index.isValid() ? index.row() : -1, lowerHalf};
}

void QtShowOrderInput::ShowMark(std::optional<int> mark) {
    shownMark_ = mark;
    QtListBox& list = dialog_.lstRight();
    // A mark without an entry at its row has no rectangle to sit on, so it counts as not shown.
    if (!mark || !list.item(*mark).isValid()) {
        shownMark_.reset();
        mark_->hide();
        return;
    }
    const QRect entry = list.visualRect(list.item(*mark));
    // The two pixels straddle the boundary above the entry: top 20 gives rows 19 and 20. For an
    // entry at the very top the line is held at 0, inside the viewport.
    mark_->setGeometry(0, std::max(entry.top() - 1, 0), list.viewport()->width(), 2);
    mark_->show();
    mark_->raise();
}

QtListBox& QtShowOrderInput::List(OrderList list) const {
    return list == OrderList::lstLeft ? dialog_.lstLeft() : dialog_.lstRight();
}

}  // namespace splash
