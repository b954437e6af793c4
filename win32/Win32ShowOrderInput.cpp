/*
 * Turns drag list notifications and editing keys into calls on the form logic, and shows its
 * answers as a cursor and an insertion mark. A drag begins in BeginDrag, which records the list
 * and row in dragged_; each move asks the logic what a drop would do there, and a drop or a cancel
 * clears the record. ShowMark keeps shownMark_ in step with the icon on screen. The constructor
 * hooks the window and the dialog's key callbacks, and the destructor undoes both.
 */
#include "win32/Win32Api.h"

#include "win32/Win32ShowOrderInput.h"

#include <cstdint>
#include <utility>

namespace splash {
namespace {

// Windows identifies a subclass by its procedure and this ID together, so installing and removing
// must use the same pair.
constexpr UINT_PTR kSubclassId = 2;
// The drag list's insertion icon stands left of the list, its point at the gap: this strip
// beside the list holds every place it can be drawn.
constexpr int kInsertIconReach = 40;

LRESULT CursorFor(DropCursor cursor) {
    switch (cursor) {
        case DropCursor::Copy:
            return DL_COPYCURSOR;
        case DropCursor::Move:
            return DL_MOVECURSOR;
        case DropCursor::Refused:
            break;
    }
    return DL_STOPCURSOR;
}

}  // namespace

// The notification's number is registered at run time, so it is fetched before the subclass that
// compares messages with it is installed.
Win32ShowOrderInput::Win32ShowOrderInput(Win32FrmSelectDialog& dialog, FrmSelect& form)
    : dialog_(dialog), form_(form), dragListMessage_(RegisterWindowMessageW(DRAGLISTMSGSTRING)) {
    MakeDragList(dialog_.lstLeft().Handle());
    MakeDragList(dialog_.lstRight().Handle());
    SetWindowSubclass(dialog_.Handle(), &Win32ShowOrderInput::SubclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    form_.StartEditing(true);
    dialog_.OnEditKeys(
        {[this](const KeyPress& key, int at) { return form_.AnswerKey(key, at); },
         [this](EditCommand command, const MSG& message) { RunEditKey(command, message); },
         [this](OrderList list, std::string_view typed, std::uint32_t time) {
             return form_.TypeInList(list, typed, time);
         }});
}

// The key callbacks and the subclass both hold this object's address, so neither may outlast it.
// The window may already be destroyed by then, hence the check before the subclass is removed.
Win32ShowOrderInput::~Win32ShowOrderInput() {
    dialog_.OnEditKeys({});
    form_.StartEditing(false);
    if (IsWindow(dialog_.Handle())) {
        RemoveWindowSubclass(dialog_.Handle(), &Win32ShowOrderInput::SubclassProc, kSubclassId);
    }
}

void Win32ShowOrderInput::RunEditKey(EditCommand command, const MSG& message) {
    if (command == EditCommand::CancelDrag) {
        // The drag list ends its drag on Escape, at whichever control the key was pressed.
        if (dragged_) {
            // The list answers with DL_CANCELDRAG, and that branch of OnDragList, not this method,
            // clears dragged_ and the mark.
            SendMessageW(dragged_->handle, WM_KEYDOWN, VK_ESCAPE, message.lParam);
        }
        return;
    }
    form_.RunEditCommand(command);
}

LRESULT CALLBACK Win32ShowOrderInput::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    auto* input = reinterpret_cast<Win32ShowOrderInput*>(self);
    if (message == input->dragListMessage_ && lParam != 0) {
        // The returned value is the drag list's answer: whether a drag may begin, or which cursor
        // to show.
        return input->OnDragList(*reinterpret_cast<const DRAGLISTINFO*>(lParam));
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT Win32ShowOrderInput::OnDragList(const DRAGLISTINFO& info) {
    switch (info.uNotification) {
        case DL_BEGINDRAG:
            return BeginDrag(info.hWnd, info.ptCursor) ? TRUE : FALSE;
        case DL_DRAGGING: {
            const std::optional<DragPoint> point = DragPointAt(info.ptCursor);
            // Outside both lists there is no place to drop, but the pointer may be near enough to
            // an edge to scroll.
            if (!point) {
                ScrollNearEdge(info.ptCursor);
            }
            if (!point || !dragged_) {
                ShowMark(std::nullopt);
                return CursorFor(DropCursor::Refused);
            }
            const DragAnswer answer = form_.DragOver(dragged_->list, dragged_->row, *point);
            ShowMark(answer.feedback.mark);
            return CursorFor(answer.feedback.cursor);
        }
        case DL_DROPPED: {
            ShowMark(std::nullopt);
            const std::optional<DragPoint> point = DragPointAt(info.ptCursor);
            // The record is taken out and the drag declared over before DropAt runs, so the logic
            // changes the lists with no drag pending. A drop outside both lists only ends the
            // drag.
            const std::optional<Dragged> dragged = std::exchange(dragged_, std::nullopt);
            form_.DragUnderWay(false);
            if (dragged && point) {
                form_.DropAt(dragged->list, dragged->row, *point);
            }
            return 0;
        }
        case DL_CANCELDRAG:
            ShowMark(std::nullopt);
            dragged_.reset();
            form_.DragUnderWay(false);
            return 0;
        default:
            return 0;
    }
}

// Any earlier drag is forgotten first, so a refused press leaves no old entry behind in dragged_.
bool Win32ShowOrderInput::BeginDrag(HWND list, POINT cursor) {
    dragged_.reset();
    form_.DragUnderWay(false);
    const OrderList which =
        list == dialog_.lstLeft().Handle() ? OrderList::lstLeft : OrderList::lstRight;
    // The entry under the pointer, not the selection: the press that begins the drag has not
    // reached the list yet.
    const int row = LBItemFromPt(list, cursor, FALSE);
    // The row is -1 when the pointer is over no entry; the logic is asked about that case too.
    if (!form_.CanDrag(which, row)) {
        return false;
    }
    dragged_ = Dragged{which, list, row};
    form_.DragUnderWay(true);
    return true;
}

// Over a list but below its last entry, the result is still a point, with row -1 and lowerHalf
// false; only a pointer outside both client areas gives nullopt.
std::optional<DragPoint> Win32ShowOrderInput::DragPointAt(POINT cursor) const {
    for (const OrderList target : {OrderList::lstLeft, OrderList::lstRight}) {
        const Win32ListBox& list =
            target == OrderList::lstLeft ? dialog_.lstLeft() : dialog_.lstRight();
        POINT client = cursor;
        ScreenToClient(list.Handle(), &client);
        RECT area{};
        GetClientRect(list.Handle(), &area);
        if (!PtInRect(&area, client)) {
            continue;
        }
        const int row = LBItemFromPt(list.Handle(), cursor, FALSE);
        RECT entry{};
        // For an entry from 32 to 48 the middle is 40: y 41 is in the lower half, y 40 is not.
        const bool lowerHalf = row >= 0 &&
                               SendMessageW(list.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                                            reinterpret_cast<LPARAM>(&entry)) != LB_ERR &&
                               client.y > (entry.top + entry.bottom) / 2;
        return DragPoint{target, row, lowerHalf};
    }
    return std::nullopt;
}

void Win32ShowOrderInput::ScrollNearEdge(POINT cursor) {
    // Just above or below the show order the drag list scrolls it, a row each time it is asked.
    LBItemFromPt(dialog_.lstRight().Handle(), cursor, TRUE);
}

void Win32ShowOrderInput::ShowMark(std::optional<int> mark) {
    // Moves arrive continuously during a drag; an unchanged mark returns here without a repaint.
    if (mark == shownMark_) {
        return;
    }
    HWND window = dialog_.Handle();
    HWND list = dialog_.lstRight().Handle();
    DrawInsert(window, list, -1);
    // The icon is drawn on the window, over the buttons beside the list: they draw themselves
    // again where it was.
    RECT strip{};
    GetWindowRect(list, &strip);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&strip), 2);
    // With the list at left 200, top 50 and bottom 300, the strip runs from 160 to 200 across and
    // from 10 to 340 down.
    strip = RECT{strip.left - kInsertIconReach, strip.top - kInsertIconReach, strip.left,
                 strip.bottom + kInsertIconReach};
    RedrawWindow(window, &strip, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The new icon goes on last, after the immediate repaint, which would otherwise wipe it out.
    shownMark_ = mark;
    if (mark) {
        DrawInsert(window, list, *mark);
    }
}

}  // namespace splash
