#pragma once

#include "win32/Win32Api.h"

#include <optional>

#include "app/EditInput.h"
#include "app/FrmSelect.h"
#include "win32/Win32FrmSelectDialog.h"

namespace splash {

// The keys and drags that edit the show order, on Win32: key messages of the window and the
// common controls' drag list notifications become calls of the window's logic, which decides
// what each does (EditInput.h).
//
// Both lists are drag lists (MakeDragList). A press on an entry that the logic lets go
// (CanDrag) begins a drag; while the pointer is over lstRight the drag list's insertion icon
// (DrawInsert) points at the gap the entry will go to, and the cursor shows whether a drop
// there would insert, move, remove or do nothing. A drop is one operation and one undo step;
// Escape ends the drag without one and does nothing else.
//
// Characters typed into either list (WM_CHAR) go to the logic's find by typing, in place of the
// list box's own type-ahead, with the message's time.
//
// While it exists, the window hands its messages to PreTranslateMessage first
// (Win32FrmSelectDialog::OnPreTranslate); the drag list notifications reach it through a
// subclass of the window.
class Win32ShowOrderInput {
public:
    // Both outlive this object.
    Win32ShowOrderInput(Win32FrmSelectDialog& dialog, FrmSelect& form);
    Win32ShowOrderInput(const Win32ShowOrderInput&) = delete;
    Win32ShowOrderInput& operator=(const Win32ShowOrderInput&) = delete;
    ~Win32ShowOrderInput();

    // True when `message` was an editing key or a character typed into a list, and has been
    // handled.
    bool PreTranslateMessage(MSG& message);

    // The position of lstRight that the insertion icon points at; nullopt while none shows.
    std::optional<int> ShownMark() const { return shownMark_; }
    bool Dragging() const { return dragged_.has_value(); }

private:
    struct Dragged {
        OrderList list;
        HWND handle;
        int row;
    };
    struct DropPoint {
        OrderList target;
        int mark;
    };

    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT OnDragList(const DRAGLISTINFO& info);
    // A character typed into a list: finding an entry by typing (FrmSelect::TypeInList).
    bool OnChar(const MSG& message);
    bool BeginDrag(HWND list, POINT cursor);
    std::optional<DropPoint> DropPointAt(POINT cursor) const;
    DropEffect EffectAt(POINT cursor) const;
    void ShowMark(std::optional<int> mark);
    std::optional<KeyPlace> PlaceOf(HWND control) const;

    Win32FrmSelectDialog& dialog_;
    FrmSelect& form_;
    UINT dragListMessage_ = 0;
    std::optional<Dragged> dragged_;
    std::optional<int> shownMark_;
    // The first half of a character typed beyond the basic plane, until its second comes.
    std::optional<wchar_t> highSurrogate_;
};

}  // namespace splash
