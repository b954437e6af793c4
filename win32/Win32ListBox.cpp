#include "win32/Win32Api.h"

#include "win32/Win32ListBox.h"

#include "win32/Win32Text.h"

#include <commctrl.h>

namespace splash {
namespace {

constexpr const wchar_t* kOwnerProperty = L"splash.Win32ListBox";
constexpr UINT_PTR kSubclassId = 1;

}  // namespace

Win32ListBox::Win32ListBox(HWND parent, int id, const RECT& rect, DWORD extraStyle) {
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT | extraStyle;
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", style, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    listProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list_, GWLP_WNDPROC));
    SetPropW(list_, kOwnerProperty, this);
    SetWindowSubclass(list_, &Win32ListBox::SubclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

Win32ListBox::~Win32ListBox() {
    if (IsWindow(list_)) {
        RemoveWindowSubclass(list_, &Win32ListBox::SubclassProc, kSubclassId);
        RemovePropW(list_, kOwnerProperty);
    }
}

LRESULT CALLBACK Win32ListBox::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    // LBN_DBLCLK says nothing of where the click was, and the list sends it for a double-click
    // below the last entry too: the point is taken here, on its way in.
    if (message == WM_LBUTTONDBLCLK) {
        auto* list = reinterpret_cast<Win32ListBox*>(self);
        list->dblClickPoint_ =
            POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// Each message through a subclass makes the subclass machinery look up its window property, and
// under Wine every such look-up is a round trip to the Wine server: filling 32,767 entries that
// way took seconds. The list box messages sent here go to its own procedure instead; neither
// subclass handles any of them.
LRESULT Win32ListBox::SendToList(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (listProc_ == nullptr) {
        return SendMessageW(list_, message, wParam, lParam);
    }
    return CallWindowProcW(listProc_, list_, message, wParam, lParam);
}

void Win32ListBox::AddItem(const ListEntry& entry, int position) {
    // -1 appends; LB_INSERTSTRING never sorts, whatever the style.
    const WPARAM at = position >= ListCount() ? static_cast<WPARAM>(-1) : position;
    Insert(entry, at);
}

LRESULT Win32ListBox::Insert(const ListEntry& entry, WPARAM at) {
    const std::wstring wide = Widen(entry.text);
    const LRESULT added = SendToList(LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(wide.c_str()));
    if (added >= 0) {
        // Sign-extended into the pointer-sized item data; it reads back cut to 32 bits, unchanged.
        SendToList(LB_SETITEMDATA, static_cast<WPARAM>(added), static_cast<LPARAM>(entry.itemData));
    }
    return added;
}

void Win32ListBox::AddItems(const std::vector<ListEntry>& entries) {
    if (entries.empty()) {
        return;
    }
    // A UTF-8 text never has fewer bytes than its UTF-16 form has code units: enough room.
    std::size_t bytes = 0;
    for (const ListEntry& entry : entries) {
        bytes += (entry.text.size() + 1) * sizeof(wchar_t);
    }
    // Room for every entry at once, and no redrawing of the list for each: it is drawn once,
    // after the last entry.
    SendToList(LB_INITSTORAGE, static_cast<WPARAM>(entries.size()), static_cast<LPARAM>(bytes));
    SendToList(WM_SETREDRAW, FALSE, 0);
    for (const ListEntry& entry : entries) {
        Insert(entry, static_cast<WPARAM>(-1));
    }
    SendToList(WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

std::int32_t Win32ListBox::ItemData(int position) const {
    // LB_ERR is -1, a value the data may hold: the position is checked instead.
    if (position < 0 || position >= ListCount()) {
        return 0;
    }
    return static_cast<std::int32_t>(SendToList(LB_GETITEMDATA, static_cast<WPARAM>(position), 0));
}

std::string Win32ListBox::List(int position) const {
    const LRESULT length = SendToList(LB_GETTEXTLEN, static_cast<WPARAM>(position), 0);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = SendToList(LB_GETTEXT, static_cast<WPARAM>(position),
                                      reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return Narrow(text);
}

int Win32ListBox::ListCount() const {
    const LRESULT count = SendToList(LB_GETCOUNT, 0, 0);
    return count < 0 ? 0 : static_cast<int>(count);
}

int Win32ListBox::ListIndex() const {
    const LRESULT selected = SendToList(LB_GETCURSEL, 0, 0);
    return selected < 0 ? -1 : static_cast<int>(selected);
}

void Win32ListBox::SetListIndex(int index) {
    // LB_SETCURSEL sends no LBN_SELCHANGE: the one Click comes from here.
    SendToList(LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    reported_ = ListIndex();
    RaiseClick();
}

void Win32ListBox::RemoveItem(int position) {
    SendToList(LB_DELETESTRING, static_cast<WPARAM>(position), 0);
    reported_ = ListIndex();
}

void Win32ListBox::Clear() {
    SendToList(LB_RESETCONTENT, 0, 0);
    reported_ = -1;
}

bool Win32ListBox::RouteCommand(WPARAM wParam, LPARAM lParam) {
    HWND from = reinterpret_cast<HWND>(lParam);
    auto* list = from ? static_cast<Win32ListBox*>(GetPropW(from, kOwnerProperty)) : nullptr;
    if (!list) {
        return false;
    }
    list->OnNotification(HIWORD(wParam));
    return true;
}

void Win32ListBox::OnNotification(int code) {
    if (code == LBN_SELCHANGE) {
        const int selected = ListIndex();
        if (selected != reported_) {
            reported_ = selected;
            RaiseClick();
        }
    } else if (code == LBN_DBLCLK && DoubleClickOnEntry()) {
        RaiseDblClick();
    }
}

bool Win32ListBox::DoubleClickOnEntry() const {
    const LRESULT hit =
        SendToList(LB_ITEMFROMPOINT, 0, MAKELPARAM(dblClickPoint_.x, dblClickPoint_.y));
    // The high word is 1 when the point lies outside every entry.
    return HIWORD(hit) == 0 && LOWORD(hit) < ListCount();
}

}  // namespace splash
