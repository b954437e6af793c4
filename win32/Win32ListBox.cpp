#include "win32/Win32Api.h"

#include "win32/Win32ListBox.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>
#include <utility>

#include "win32/Win32Text.h"

#include <commctrl.h>

namespace splash {
namespace {

constexpr const wchar_t* kOwnerProperty = L"splash.Win32ListBox";
constexpr UINT_PTR kSubclassId = 1;
// The largest row height a list box takes.
constexpr LONG kMostRowHeight = 255;

// A parent window whose procedure draws its list boxes' entries, and the procedure it had.
struct DrawingParent {
    HWND window;
    WNDPROC previous;
    int lists;
};

// The program's windows all live on one thread: no lock.
std::vector<DrawingParent>& DrawingParents() {
    static std::vector<DrawingParent> parents;
    return parents;
}

std::vector<Win32ListBox*>& DrawnLists() {
    static std::vector<Win32ListBox*> lists;
    return lists;
}

DrawingParent* DrawingParentOf(HWND window) {
    for (DrawingParent& parent : DrawingParents()) {
        if (parent.window == window) {
            return &parent;
        }
    }
    return nullptr;
}

void ForgetDrawingParent(HWND window) {
    auto& parents = DrawingParents();
    parents.erase(
        std::remove_if(parents.begin(), parents.end(),
                       [window](const DrawingParent& parent) { return parent.window == window; }),
        parents.end());
}

}  // namespace

Win32ListBox::Win32ListBox(HWND parent, int id, const RECT& rect, DWORD extraStyle)
    : parent_(parent) {
    // No data: the control's own strings and item data for 32,767 entries took some 25 ms of the
    // start-up under Wine, and they were a second copy of what the window's logic keeps.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED | LBS_NODATA | extraStyle;
    list_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", style, rect.left, rect.top,
                            rect.right - rect.left, rect.bottom - rect.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleW(nullptr), nullptr);
    listProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(list_, GWLP_WNDPROC));
    SetPropW(list_, kOwnerProperty, this);
    SetWindowSubclass(list_, &Win32ListBox::SubclassProc, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
    DrawnLists().push_back(this);
    DrawThroughParent();
    FitRowsToFont();
}

Win32ListBox::~Win32ListBox() {
    auto& lists = DrawnLists();
    lists.erase(std::remove(lists.begin(), lists.end(), this), lists.end());
    StopDrawingThroughParent();
    if (IsWindow(list_)) {
        RemoveWindowSubclass(list_, &Win32ListBox::SubclassProc, kSubclassId);
        RemovePropW(list_, kOwnerProperty);
    }
}

LRESULT CALLBACK Win32ListBox::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    auto* list = reinterpret_cast<Win32ListBox*>(self);
    switch (message) {
        case WM_LBUTTONDBLCLK:
            // LBN_DBLCLK says nothing of where the click was, and the list sends it for a
            // double-click below the last entry too: the point is taken here, on its way in.
            list->dblClickPoint_ =
                POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            break;
        case WM_SETFONT: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            list->FitRowsToFont();
            return result;
        }
        case LB_GETTEXT:
        case LB_GETTEXTLEN:
        case LB_GETITEMDATA:
            if (const std::optional<LRESULT> answer =
                    list->AnswerForEntries(message, wParam, lParam)) {
                return *answer;
            }
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// The control asks its parent to draw each entry (WM_DRAWITEM): whatever the parent, the entries
// are drawn here. The parent's procedure is replaced rather than subclassed through comctl32,
// whose machinery asks the Wine server for a window property on every message: each message of
// frmSelect's window would pay for it, some 8 ms before the first paint.
void Win32ListBox::DrawThroughParent() {
    if (!parent_) {
        return;
    }
    if (DrawingParent* known = DrawingParentOf(parent_)) {
        ++known->lists;
        return;
    }
    const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32ListBox::ParentProc)));
    if (previous) {
        DrawingParents().push_back(DrawingParent{parent_, previous, 1});
    }
}

void Win32ListBox::StopDrawingThroughParent() {
    DrawingParent* parent = parent_ ? DrawingParentOf(parent_) : nullptr;
    if (!parent || --parent->lists > 0) {
        return;
    }
    // With a procedure put in place after ours, ours stays and only passes messages on, until the
    // window goes.
    if (GetWindowLongPtrW(parent_, GWLP_WNDPROC) ==
        reinterpret_cast<LONG_PTR>(&Win32ListBox::ParentProc)) {
        SetWindowLongPtrW(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parent->previous));
        ForgetDrawingParent(parent_);
    }
}

LRESULT CALLBACK Win32ListBox::ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const DrawingParent* parent = DrawingParentOf(window);
    if (!parent) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Kept apart: what the messages below do may change the table.
    const WNDPROC previous = parent->previous;
    if (message == WM_DRAWITEM && lParam != 0) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        for (const Win32ListBox* list : DrawnLists()) {
            if (item.CtlType == ODT_LISTBOX && item.hwndItem == list->list_) {
                list->DrawEntry(item);
                return TRUE;
            }
        }
    } else if (message == WM_NCDESTROY) {
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) ==
            reinterpret_cast<LONG_PTR>(&Win32ListBox::ParentProc)) {
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        }
        ForgetDrawingParent(window);
        for (Win32ListBox* list : DrawnLists()) {
            if (list->parent_ == window) {
                list->parent_ = nullptr;
            }
        }
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

std::optional<LRESULT> Win32ListBox::AnswerForEntries(UINT message, WPARAM wParam,
                                                      LPARAM lParam) const {
    // A text asked from another thread goes to the control: for another process the system has
    // made room for the answer of a list box without strings, the item data's size, and no more.
    if (message != LB_GETITEMDATA && InSendMessageEx(nullptr) != ISMEX_NOSEND) {
        return std::nullopt;
    }
    const auto position = static_cast<int>(wParam);
    if (position < 0 || position >= ListCount()) {
        return LB_ERR;
    }
    const ListEntry entry = Entry(position);
    if (message == LB_GETITEMDATA) {
        // Sign-extended, as the control's pointer-sized item data would be.
        return static_cast<LRESULT>(entry.itemData);
    }
    const std::wstring text = Widen(entry.text);
    if (message == LB_GETTEXT) {
        if (lParam == 0) {
            return LB_ERR;
        }
        std::wmemcpy(reinterpret_cast<wchar_t*>(lParam), text.c_str(), text.size() + 1);
    }
    return static_cast<LRESULT>(text.size());
}

void Win32ListBox::DrawEntry(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    const RECT& rect = item.rcItem;
    // Where the keyboard has not been used, Windows hides focus rectangles.
    const bool focusShown = (item.itemState & ODS_NOFOCUSRECT) == 0;
    // The control draws the focus on its own, over the entry: the rectangle inverts what is
    // there, so that a second one takes it away.
    if (item.itemAction == ODA_FOCUS) {
        if (focusShown) {
            DrawFocusRect(dc, &rect);
        }
        return;
    }
    const auto position = static_cast<int>(item.itemID);
    if (position < 0 || position >= ListCount()) {
        return;
    }
    // As a list box with strings draws an entry: its font and colours (those its parent gave
    // for WM_CTLCOLORLISTBOX, or the selection's), one pixel in from its side.
    const int saved = SaveDC(dc);
    if (const auto font = reinterpret_cast<HFONT>(SendToList(WM_GETFONT, 0, 0))) {
        SelectObject(dc, font);
    }
    if ((item.itemState & ODS_SELECTED) != 0) {
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if ((item.itemState & ODS_DISABLED) != 0) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    // Right to left, the entry stands at the right and reads from there.
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(list_, GWL_EXSTYLE));
    const bool right = (exStyle & WS_EX_RIGHT) != 0;
    SetTextAlign(dc, (right ? TA_RIGHT : TA_LEFT) | TA_TOP | TA_NOUPDATECP);
    UINT options = ETO_OPAQUE | ETO_CLIPPED;
    if ((exStyle & WS_EX_RTLREADING) != 0) {
        options |= ETO_RTLREADING;
    }
    const std::wstring text = Widen(Entry(position).text);
    ExtTextOutW(dc, right ? rect.right - 1 : rect.left + 1, rect.top, options, &rect, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    RestoreDC(dc, saved);
    if ((item.itemState & ODS_FOCUS) != 0 && focusShown) {
        DrawFocusRect(dc, &rect);
    }
}

void Win32ListBox::FitRowsToFont() {
    // A DC of the screen's kind measures as the control's own would, and under Wine, unlike the
    // control's, it is made without asking the Wine server.
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) {
        return;
    }
    // No font set: the one every DC starts with, as for a list box with strings.
    if (const auto font = reinterpret_cast<HFONT>(SendToList(WM_GETFONT, 0, 0))) {
        SelectObject(dc, font);
    }
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
    DeleteDC(dc);
    if (measured) {
        const LONG height = std::clamp<LONG>(metrics.tmHeight, 1, kMostRowHeight);
        SendToList(LB_SETITEMHEIGHT, 0, MAKELPARAM(height, 0));
    }
}

// Each message through a subclass makes the subclass machinery look up its window property, and
// under Wine every such look-up is a round trip to the Wine server. The list box messages sent
// here go to its own procedure instead; neither subclass handles any that is sent here.
LRESULT Win32ListBox::SendToList(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (listProc_ == nullptr) {
        return SendMessageW(list_, message, wParam, lParam);
    }
    return CallWindowProcW(listProc_, list_, message, wParam, lParam);
}

ListEntry Win32ListBox::Entry(int position) const {
    return source_ ? source_->Entry(position) : own_[static_cast<std::size_t>(position)];
}

void Win32ListBox::OwnEntries() {
    if (!source_) {
        return;
    }
    const std::shared_ptr<const ListEntrySource> source = std::exchange(source_, nullptr);
    const int count = source->Count();
    own_.reserve(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position) {
        own_.push_back(source->Entry(position));
    }
}

void Win32ListBox::AddItem(const ListEntry& entry, int position) {
    OwnEntries();
    const int count = ListCount();
    const int at = std::clamp(position, 0, count);
    // -1 appends; LB_INSERTSTRING never sorts, whatever the style.
    const LRESULT added =
        SendToList(LB_INSERTSTRING, at == count ? static_cast<WPARAM>(-1) : at, 0);
    if (added >= 0) {
        own_.insert(own_.begin() + static_cast<std::ptrdiff_t>(added), entry);
    }
}

void Win32ListBox::AddItems(const std::vector<ListEntry>& entries) {
    if (entries.empty()) {
        return;
    }
    OwnEntries();
    const std::size_t before = own_.size();
    own_.insert(own_.end(), entries.begin(), entries.end());
    // One step for every entry, and one drawing of the list after it.
    if (SendToList(LB_SETCOUNT, own_.size(), 0) < 0) {
        own_.resize(before);
    }
}

void Win32ListBox::ShowEntries(std::shared_ptr<const ListEntrySource> source) {
    Clear();
    if (!source || source->Count() == 0) {
        return;
    }
    if (SendToList(LB_SETCOUNT, static_cast<WPARAM>(source->Count()), 0) >= 0) {
        source_ = std::move(source);
    }
}

std::int32_t Win32ListBox::ItemData(int position) const {
    if (position < 0 || position >= ListCount()) {
        return 0;
    }
    return Entry(position).itemData;
}

std::string Win32ListBox::List(int position) const {
    if (position < 0 || position >= ListCount()) {
        return {};
    }
    return Entry(position).text;
}

int Win32ListBox::ListCount() const {
    return source_ ? source_->Count() : static_cast<int>(own_.size());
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
    if (position >= 0 && position < ListCount()) {
        OwnEntries();
        if (SendToList(LB_DELETESTRING, static_cast<WPARAM>(position), 0) >= 0) {
            own_.erase(own_.begin() + static_cast<std::ptrdiff_t>(position));
        }
    }
    reported_ = ListIndex();
}

void Win32ListBox::Clear() {
    SendToList(LB_RESETCONTENT, 0, 0);
    source_ = nullptr;
    // Given back, not kept: a list filled again is filled with what it needs then.
    std::vector<ListEntry>().swap(own_);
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
