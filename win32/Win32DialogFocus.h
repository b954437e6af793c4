#pragma once

#include "win32/Win32Api.h"

#include <array>
#include <optional>

#include "app/Layout.h"

namespace splash {

// The focus among the window's controls, kept as a dialog box keeps it, and the default button's
// heavy border, which follows it.
//   The control that had the focus gets it back when the window is activated again.
//   Every way the focus comes into a control (a key, a click, the program) ends in the control's
//   WM_SETFOCUS; the border then goes where DefaultBorderButton says, also after the dialog
//   manager has restyled the buttons itself (Tab), and the dialog manager hears which button
//   has it (DM_SETDEFID), as it asks before it borders one.
class Win32DialogFocus {
public:
    // The window and its controls by their position in the layout table; both outlive this
    // object's use, the controls being filled in as they are made.
    Win32DialogFocus(HWND window, const std::array<HWND, kFrmSelectControlCount>& controls);
    Win32DialogFocus(const Win32DialogFocus&) = delete;
    Win32DialogFocus& operator=(const Win32DialogFocus&) = delete;

    // Follows the focus into `control`, a control that takes it.
    void Watch(HWND control);
    // Gives `control` the focus, now and whenever the window is activated again.
    void Focus(HWND control);
    // The window's messages of this job: WM_ACTIVATE, DM_GETDEFID and DM_SETDEFID are answered
    // here; WM_SETFOCUS (the window itself has the focus) moves the border and goes on to the
    // default handling (nullopt), as does every other message.
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The border where it belongs with the focus at `focused` (a position in the layout table; -1
    // for none), taken from every other button.
    void ShowDefaultBorder(int focused);

    // The position of `control` in the layout table; -1 for none of its controls.
    int PositionOf(HWND control) const;

private:
    static LRESULT CALLBACK FocusProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND window_;
    const std::array<HWND, kFrmSelectControlCount>& controls_;
    // The control that has the focus while the window is active.
    HWND focus_ = nullptr;
    // The button with the default border, by control ID (DM_SETDEFID, DM_GETDEFID).
    int defaultId_ = IDOK;
};

}  // namespace splash
