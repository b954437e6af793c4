#pragma once

#include "win32/Win32Api.h"

#include <optional>

#include "app/Drops.h"
#include "app/FrmSelect.h"
#include "win32/Win32FrmSelectDialog.h"

namespace splash {

// The keys and drags that edit the show order, on Win32: the window's editing keys (which the
// dialog puts in the logic's terms, Win32FrmSelectDialog::OnEditKeys) and the common controls'
// drag list notifications become calls of the window's logic, which decides what each does
// (Keys.h, Drops.h).
//
// Both lists are drag lists (MakeDragList). A press on an entry that the logic lets go
// (CanDrag) begins a drag; while the pointer is over lstRight the drag list's insertion icon
// (DrawInsert) points at the gap the entry will go to, and the cursor shows whether a drop
// there would insert, move, remove or do nothing. A drop is one operation and one undo step;
// Escape ends the drag without one and does nothing else.
//
// Characters typed into either list (which the dialog hands on) go to the logic's find by
// typing, in place of the list box's own type-ahead.
//
// The drag list notifications reach it through a subclass of the window.
class Win32ShowOrderInput {
public:
    // Both outlive this object.
    Win32ShowOrderInput(Win32FrmSelectDialog& dialog, FrmSelect& form);
    Win32ShowOrderInput(const Win32ShowOrderInput&) = delete;
    Win32ShowOrderInput& operator=(const Win32ShowOrderInput&) = delete;
    ~Win32ShowOrderInput();

    // The position of lstRight that the insertion icon points at; nullopt while none shows.
    std::optional<int> ShownMark() const { return shownMark_; }
    bool Dragging() const { return form_.Dragging(); }

private:
    struct Dragged {
        OrderList list;
        HWND handle;
        int row;
    };
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT OnDragList(const DRAGLISTINFO& info);
    bool BeginDrag(HWND list, POINT cursor);
    // The entry under `cursor` (screen coordinates), and which half of it; nullopt outside both
    // lists.
    std::optional<DragPoint> DragPointAt(POINT cursor) const;
    // Scrolls the show order while the pointer, over neither list, is held just above or below
    // it.
    void ScrollNearEdge(POINT cursor);
    void ShowMark(std::optional<int> mark);
    // Does what an editing key message asks for (Win32FrmSelectDialog::OnEditKeys).
    void RunEditKey(EditCommand command, const MSG& message);

    Win32FrmSelectDialog& dialog_;
    FrmSelect& form_;
    UINT dragListMessage_ = 0;
    std::optional<Dragged> dragged_;
    std::optional<int> shownMark_;
};

}  // namespace splash
