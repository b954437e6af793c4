#include "qt/QtShowOrderInput.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace splash {
namespace {

EditKey ToEditKey(int key) {
    switch (key) {
        case Qt::Key_Insert:
            return EditKey::Insert;
        case Qt::Key_Delete:
            return EditKey::Delete;
        case Qt::Key_Left:
            return EditKey::Left;
        case Qt::Key_Right:
            return EditKey::Right;
        case Qt::Key_Up:
            return EditKey::Up;
        case Qt::Key_Down:
            return EditKey::Down;
        case Qt::Key_Z:
            return EditKey::Z;
        case Qt::Key_Y:
            return EditKey::Y;
        case Qt::Key_Escape:
            return EditKey::Escape;
        default:
            return EditKey::Other;
    }
}

// The keypad's keys are the same keys; Meta is no modifier of ours, so a key with it is none.
std::optional<KeyModifiers> ToModifiers(Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::MetaModifier)) {
        return std::nullopt;
    }
    return KeyModifiers{modifiers.testFlag(Qt::ControlModifier),
                        modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier)};
}

QByteArray Encode(OrderList list, int row) {
    return QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
           (list == OrderList::lstLeft ? "lstLeft" : "lstRight") + ' ' + QByteArray::number(row);
}

}  // namespace

QtShowOrderInput::QtShowOrderInput(QtFrmSelectDialog& dialog, FrmSelect& form)
    : dialog_(dialog), form_(form) {
    for (const auto& control : FrmSelectControls()) {
        if (TakesFocus(control)) {
            dialog_.Control(control.name)->installEventFilter(this);
        }
    }
    for (QtListBox* list : {&dialog_.lstLeft(), &dialog_.lstRight()}) {
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        list->viewport()->installEventFilter(this);
    }
    QWidget* viewport = dialog_.lstRight().viewport();
    mark_ = new QFrame(viewport);
    mark_->setFrameShape(QFrame::NoFrame);
    mark_->setAutoFillBackground(true);
    QPalette palette = mark_->palette();
    palette.setColor(QPalette::Window, viewport->palette().color(QPalette::Text));
    mark_->setPalette(palette);
    mark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    mark_->hide();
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
            return OnMouse(list, event) || OnDrag(list, event);
        }
    }
    if (event->type() == QEvent::KeyPress) {
        return OnKey(watched, *static_cast<QKeyEvent*>(event));
    }
    return false;
}

bool QtShowOrderInput::OnKey(QObject* watched, const QKeyEvent& key) {
    const std::optional<KeyModifiers> modifiers = ToModifiers(key.modifiers());
    if (!modifiers) {
        return false;
    }
    const KeyPlace place = watched == &dialog_.lstLeft()    ? KeyPlace::lstLeft
                           : watched == &dialog_.lstRight() ? KeyPlace::lstRight
                                                            : KeyPlace::Other;
    const EditCommand command =
        EditCommandForKey(place, ToEditKey(key.key()), *modifiers, dragging_);
    if (command == EditCommand::None) {
        return OnTyped(place, *modifiers, key);
    }
    form_.RunEditCommand(command);
    return true;
}

// Taken here, a character never reaches the list's own type-ahead, which the leading space of
// every entry defeats. With Ctrl or Alt a key is a command or an access key, not typing.
bool QtShowOrderInput::OnTyped(KeyPlace place, KeyModifiers modifiers, const QKeyEvent& key) {
    if (place == KeyPlace::Other || modifiers.ctrl || modifiers.alt || key.text().isEmpty()) {
        return false;
    }
    const OrderList list = place == KeyPlace::lstLeft ? OrderList::lstLeft : OrderList::lstRight;
    // Qt's time stamps count milliseconds; the search takes their low 32 bits, which wrap.
    return form_.TypeInList(list, key.text().toStdString(),
                            static_cast<std::uint32_t>(key.timestamp()));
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
        const int row = List(list).indexAt(pos).row();
        if (mouse->button() == Qt::LeftButton && form_.CanDrag(list, row)) {
            pressed_ = Dragged{list, row};
            pressPos_ = pos;
        }
        return false;
    }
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
    const QRect entry = source.visualItemRect(source.item(row));
    drag->setPixmap(source.viewport()->grab(entry));
    drag->setHotSpot(pressPos_ - entry.topLeft());
    dragging_ = true;
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    dragging_ = false;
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
    const QPoint pos = drop->position().toPoint();
    const int mark = target == OrderList::lstRight ? MarkAt(pos) : 0;
    const DropEffect effect = form_.DropEffectOf(dragged->list, dragged->row, target, mark);
    const bool marked = target == OrderList::lstRight && event->type() != QEvent::Drop &&
                        (effect == DropEffect::Insert || effect == DropEffect::Move);
    ShowMark(marked ? std::optional<int>(mark) : std::nullopt);
    // Entering is accepted for every drag of ours, so that the moves that follow arrive.
    if (effect == DropEffect::None && event->type() != QEvent::DragEnter) {
        drop->ignore();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        form_.Drop(dragged->list, dragged->row, target, mark);
    }
    drop->setDropAction(effect == DropEffect::Insert ? Qt::CopyAction : Qt::MoveAction);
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

int QtShowOrderInput::MarkAt(QPoint pos) const {
    const QtListBox& list = dialog_.lstRight();
    const QModelIndex index = list.indexAt(pos);
    const bool lowerHalf = index.isValid() && pos.y() > list.visualRect(index).center().y();
    return DropMark(index.isValid() ? index.row() : -1, lowerHalf, list.count());
}

void QtShowOrderInput::ShowMark(std::optional<int> mark) {
    shownMark_ = mark;
    QtListBox& list = dialog_.lstRight();
    if (!mark || !list.item(*mark)) {
        shownMark_.reset();
        mark_->hide();
        return;
    }
    const QRect entry = list.visualItemRect(list.item(*mark));
    mark_->setGeometry(0, std::max(entry.top() - 1, 0), list.viewport()->width(), 2);
    mark_->show();
    mark_->raise();
}

QtListBox& QtShowOrderInput::List(OrderList list) const {
    return list == OrderList::lstLeft ? dialog_.lstLeft() : dialog_.lstRight();
}

}  // namespace splash
