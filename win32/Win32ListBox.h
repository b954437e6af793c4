#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ListBox.h"
#include "win32/Win32Api.h"

namespace splash {

// The list box over a native LISTBOX control (LBS_NOTIFY, unsorted, single selection) that keeps
// no entry of its own (LBS_NODATA, owner-drawn): the control knows only how many entries there
// are, and draws each from the entries this object reads, those of a shown source or its own
// copies. It answers LB_GETITEMDATA, and from its own thread LB_GETTEXT and LB_GETTEXTLEN, as a
// list box with strings would: the accessible objects find the entries' texts there, and a
// program watching this one their item data.
//
// Click is raised by every assignment of ListIndex (once, synchronously, also when the index does
// not change) and by every change of the selection that the user makes, with the mouse or the
// keyboard (LBN_SELCHANGE); a click on the entry that is already selected changes nothing and
// raises nothing. A double-click on an entry raises DblClick (LBN_DBLCLK) after the Click of its
// first press; a double-click below the last entry raises nothing.
//
// The control sends its notifications to its parent: the parent's window procedure passes its
// WM_COMMAND messages to RouteCommand. It draws its entries itself: while list boxes of this kind
// live on a parent, the parent's window procedure passes through theirs.
class Win32ListBox : public ListBox {
public:
    // Creates the control as a child of `parent` with the control ID `id`, `rect` in the
    // parent's client pixels. The control belongs to the parent and goes with it.
    Win32ListBox(HWND parent, int id, const RECT& rect, DWORD extraStyle = 0);
    Win32ListBox(const Win32ListBox&) = delete;
    Win32ListBox& operator=(const Win32ListBox&) = delete;
    ~Win32ListBox() override;

    HWND Handle() const { return list_; }

    void AddItem(const ListEntry& entry, int position) override;
    void AddItems(const std::vector<ListEntry>& entries) override;
    void ShowEntries(std::shared_ptr<const ListEntrySource> source) override;
    std::int32_t ItemData(int position) const override;
    std::string List(int position) const override;
    int ListCount() const override;
    int ListIndex() const override;
    void SetListIndex(int index) override;
    void RemoveItem(int position) override;
    void Clear() override;

    // Hands a WM_COMMAND message to the list box it comes from; false when it comes from no
    // list box of this kind.
    static bool RouteCommand(WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void DrawThroughParent();
    void StopDrawingThroughParent();
    void OnNotification(int code);
    bool DoubleClickOnEntry() const;
    // The answer to a list box question about the entries, for the control's own thread.
    std::optional<LRESULT> AnswerForEntries(UINT message, WPARAM wParam, LPARAM lParam) const;
    void DrawEntry(const DRAWITEMSTRUCT& item) const;
    // Rows one line of the control's font high, as a list box with strings has them: an
    // owner-drawn one keeps the height it was made with whatever its font.
    void FitRowsToFont();

    // Sends a message to the list box's own procedure, past the subclasses (ours and the
    // accessibility layer's), which handle none of the list box messages sent this way.
    LRESULT SendToList(UINT message, WPARAM wParam, LPARAM lParam) const;

    ListEntry Entry(int position) const;
    // The shown source's entries copied, before they change.
    void OwnEntries();

    HWND list_ = nullptr;
    HWND parent_ = nullptr;
    // The list box's procedure as the system made it, before any subclass.
    WNDPROC listProc_ = nullptr;
    // While set, the entries are the source's and own_ is empty.
    std::shared_ptr<const ListEntrySource> source_;
    std::vector<ListEntry> own_;
    // The selection the last Click reported, so that a notification without a change raises
    // nothing.
    int reported_ = -1;
    // Where the last double-click was, in the control's client area.
    POINT dblClickPoint_{-1, -1};
};

}  // namespace splash
