#include "win32/Win32Api.h"

#include "win32/Win32ShowOrderInput.h"

#include <cstdint>
#include <string>
#include <utility>

#include "win32/Win32Text.h"

namespace splash {
namespace {

constexpr UINT_PTR kSubclassId = 2;
// The drag list's insertion icon stands left of the list, its point at the gap: this strip
// beside the list holds every place it can be drawn.
constexpr int kInsertIconReach = 40;

EditKey ToEditKey(WPARAM key) {
    switch (key) {
        case VK_INSERT:
            return EditKey::Insert;
        case VK_DELETE:
            return EditKey::Delete;
        case VK_LEFT:
            return EditKey::Left;
        case VK_RIGHT:
            return EditKey::Right;
        case VK_UP:
            return EditKey::Up;
        case VK_DOWN:
            return EditKey::Down;
        case 'Z':
            return EditKey::Z;
        case 'Y':
            return EditKey::Y;
        case VK_ESCAPE:
            return EditKey::Escape;
        default:
            return EditKey::Other;
    }
}

bool Down(int key) {
    return (GetKeyState(key) & 0x8000) != 0;
}

// The modifiers of a key message; nullopt with a Windows key held, which is no modifier of ours.
// Alt is the message's context bit (Alt with the key makes it a system key) or, with Ctrl, the
// key state, as Ctrl+Alt keys come as ordinary key messages.
std::optional<KeyModifiers> ModifiersOf(const MSG& message) {
    if (Down(VK_LWIN) || Down(VK_RWIN)) {
        return std::nullopt;
    }
    const bool altBit = (static_cast<unsigned long long>(message.lParam) & (1ULL << 29)) != 0;
    return KeyModifiers{Down(VK_CONTROL), Down(VK_SHIFT), altBit || Down(VK_MENU)};
}

LRESULT CursorFor(DropEffect effect) {
    switch (effect) {
        case DropEffect::Insert:
            return DL_COPYCURSOR;
        case DropEffect::Move:
        case DropEffect::Remove:
            return DL_MOVECURSOR;
        case DropEffect::None:
            break;
    }
    return DL_STOPCURSOR;
}

}  // namespace

Win32ShowOrderInput::Win32ShowOrderInput(Win32FrmSelectDialog& dialog, FrmSelect& form)
    : dialog_(dialog), form_(form), dragListMessage_(RegisterWindowMessageW(DRAGLISTMSGSTRING)) {
    MakeDragList(dialog_.lstLeft().Handle());
    MakeDragList(dialog_.lstRight().Handle());
    SetWindowSubclass(dialog_.Handle(), &Win32ShowOrderInput::SubclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    dialog_.OnPreTranslate([this](MSG& message) { return PreTranslateMessage(message); });
}

Win32ShowOrderInput::~Win32ShowOrderInput() {
    dialog_.OnPreTranslate({});
    if (IsWindow(dialog_.Handle())) {
        RemoveWindowSubclass(dialog_.Handle(), &Win32ShowOrderInput::SubclassProc, kSubclassId);
    }
}

bool Win32ShowOrderInput::PreTranslateMessage(MSG& message) {
    if (message.message == WM_CHAR) {
        return OnChar(message);
    }
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    const std::optional<KeyPlace> place = PlaceOf(message.hwnd);
    const std::optional<KeyModifiers> modifiers = ModifiersOf(message);
    if (!place || !modifiers) {
        return false;
    }
    const EditCommand command =
        EditCommandForKey(*place, ToEditKey(message.wParam), *modifiers, Dragging());
    if (command == EditCommand::None) {
        return false;
    }
    if (command == EditCommand::CancelDrag) {
        // The drag list ends its drag on Escape, at whichever control the key was pressed.
        SendMessageW(dragged_->handle, WM_KEYDOWN, VK_ESCAPE, message.lParam);
        return true;
    }
    form_.RunEditCommand(command);
    return true;
}

// Taken here, a character never reaches the list box's own type-ahead, which the leading space
// of every entry defeats. Alt with a key makes WM_SYSCHAR, an access key, which stays the
// window's. A character beyond the basic plane comes as two messages, one for each half.
bool Win32ShowOrderInput::OnChar(const MSG& message) {
    const std::optional<KeyPlace> place = PlaceOf(message.hwnd);
    if (place != KeyPlace::lstLeft && place != KeyPlace::lstRight) {
        return false;
    }
    const auto unit = static_cast<wchar_t>(message.wParam);
    if (IS_HIGH_SURROGATE(unit)) {
        highSurrogate_ = unit;
        return true;
    }
    std::wstring typed;
    if (IS_LOW_SURROGATE(unit) && highSurrogate_) {
        typed += *highSurrogate_;
    }
    typed += unit;
    highSurrogate_.reset();
    const OrderList list = *place == KeyPlace::lstLeft ? OrderList::lstLeft : OrderList::lstRight;
    return form_.TypeInList(list, Narrow(typed), static_cast<std::uint32_t>(message.time));
}

LRESULT CALLBACK Win32ShowOrderInput::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                                   LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    auto* input = reinterpret_cast<Win32ShowOrderInput*>(self);
    if (message == input->dragListMessage_ && lParam != 0) {
        return input->OnDragList(*reinterpret_cast<const DRAGLISTINFO*>(lParam));
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT Win32ShowOrderInput::OnDragList(const DRAGLISTINFO& info) {
    switch (info.uNotification) {
        case DL_BEGINDRAG:
            return BeginDrag(info.hWnd, info.ptCursor) ? TRUE : FALSE;
        case DL_DRAGGING: {
            const DropEffect effect = EffectAt(info.ptCursor);
            const std::optional<DropPoint> point = DropPointAt(info.ptCursor);
            const bool marked = point && point->target == OrderList::lstRight &&
                                (effect == DropEffect::Insert || effect == DropEffect::Move);
            ShowMark(marked ? std::optional<int>(point->mark) : std::nullopt);
            return CursorFor(effect);
        }
        case DL_DROPPED: {
            ShowMark(std::nullopt);
            const std::optional<DropPoint> point = DropPointAt(info.ptCursor);
            const std::optional<Dragged> dragged = std::exchange(dragged_, std::nullopt);
            if (dragged && point) {
                form_.Drop(dragged->list, dragged->row, point->target, point->mark);
            }
            return 0;
        }
        case DL_CANCELDRAG:
            ShowMark(std::nullopt);
            dragged_.reset();
            return 0;
        default:
            return 0;
    }
}

bool Win32ShowOrderInput::BeginDrag(HWND list, POINT cursor) {
    dragged_.reset();
    const OrderList which =
        list == dialog_.lstLeft().Handle() ? OrderList::lstLeft : OrderList::lstRight;
    // The entry under the pointer, not the selection: the press that begins the drag has not
    // reached the list yet.
    const int row = LBItemFromPt(list, cursor, FALSE);
    if (!form_.CanDrag(which, row)) {
        return false;
    }
    dragged_ = Dragged{which, list, row};
    return true;
}

std::optional<Win32ShowOrderInput::DropPoint> Win32ShowOrderInput::DropPointAt(POINT cursor) const {
    for (const OrderList target : {OrderList::lstLeft, OrderList::lstRight}) {
        const Win32ListBox& list =
            target == OrderList::lstLeft ? dialog_.lstLeft() : dialog_.lstRight();
        POINT client = cursor;
        ScreenToClient(list.Handle(), &client);
        RECT area{};
        GetClientRect(list.Handle(), &area);
        if (!PtInRect(&area, client)) {
            if (target == OrderList::lstRight) {
                // Just above or below the list, the drag list scrolls it.
                LBItemFromPt(list.Handle(), cursor, TRUE);
            }
            continue;
        }
        if (target == OrderList::lstLeft) {
            return DropPoint{target, 0};
        }
        const int row = LBItemFromPt(list.Handle(), cursor, FALSE);
        RECT entry{};
        const bool lowerHalf = row >= 0 &&
                               SendMessageW(list.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(row),
                                            reinterpret_cast<LPARAM>(&entry)) != LB_ERR &&
                               client.y > (entry.top + entry.bottom) / 2;
        return DropPoint{target, DropMark(row, lowerHalf, list.ListCount())};
    }
    return std::nullopt;
}

DropEffect Win32ShowOrderInput::EffectAt(POINT cursor) const {
    const std::optional<DropPoint> point = DropPointAt(cursor);
    if (!dragged_ || !point) {
        return DropEffect::None;
    }
    return form_.DropEffectOf(dragged_->list, dragged_->row, point->target, point->mark);
}

void Win32ShowOrderInput::ShowMark(std::optional<int> mark) {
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
    strip = RECT{strip.left - kInsertIconReach, strip.top - kInsertIconReach, strip.left,
                 strip.bottom + kInsertIconReach};
    RedrawWindow(window, &strip, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    shownMark_ = mark;
    if (mark) {
        DrawInsert(window, list, *mark);
    }
}

std::optional<KeyPlace> Win32ShowOrderInput::PlaceOf(HWND control) const {
    if (control == dialog_.lstLeft().Handle()) {
        return KeyPlace::lstLeft;
    }
    if (control == dialog_.lstRight().Handle()) {
        return KeyPlace::lstRight;
    }
    HWND window = dialog_.Handle();
    if (control == window || IsChild(window, control)) {
        return KeyPlace::Other;
    }
    return std::nullopt;
}

}  // namespace splash
