#include "win32/Win32Api.h"

#include "win32/Win32DialogFocus.h"

#include "app/Keys.h"

namespace splash {
namespace {

constexpr UINT_PTR kFocusSubclassId = 0x5350;  // "SP": the window's own watch on a control

}  // namespace

Win32DialogFocus::Win32DialogFocus(HWND window,
                                   const std::array<HWND, kFrmSelectControlCount>& controls)
    : window_(window), controls_(controls) {}

void Win32DialogFocus::Watch(HWND control) {
    SetWindowSubclass(control, &Win32DialogFocus::FocusProc, kFocusSubclassId,
                      reinterpret_cast<DWORD_PTR>(this));
}

void Win32DialogFocus::Focus(HWND control) {
    focus_ = control;
    SetFocus(control);
}

std::optional<LRESULT> Win32DialogFocus::OnMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_ACTIVATE:
            // As a dialog does: the focus leaves with the window and comes back to the same
            // control, not to the window itself.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focused = GetFocus(); IsChild(window_, focused)) {
                    focus_ = focused;
                }
            } else {
                SetFocus(focus_);
            }
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(defaultId_, DC_HASDEFID);
        case DM_SETDEFID:
            defaultId_ = static_cast<int>(wParam);
            return TRUE;
        case WM_SETFOCUS:
            // The window itself holds the focus, no control of it: the default button's border.
            ShowDefaultBorder(-1);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

LRESULT CALLBACK Win32DialogFocus::FocusProc(HWND control, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, &Win32DialogFocus::FocusProc, id);
    }
    const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
    if (message == WM_SETFOCUS) {
        auto* focus = reinterpret_cast<Win32DialogFocus*>(self);
        focus->ShowDefaultBorder(focus->PositionOf(control));
    }
    return result;
}

void Win32DialogFocus::ShowDefaultBorder(int focused) {
    const std::optional<int> bordered = DefaultBorderButton(focused);
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        HWND button = controls_[i];
        if (!button || layout[i].kind != ControlKind::PushButton) {
            continue;
        }
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(button, GWL_STYLE));
        const DWORD type = bordered == static_cast<int>(i) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((style & BS_TYPEMASK) != type) {
            // The button's other styles (its picture, say) go along unchanged.
            SendMessageW(button, BM_SETSTYLE, (LOWORD(style) & ~BS_TYPEMASK) | type, TRUE);
        }
    }
    // The dialog manager asks for the default button after it moves the focus (Tab) and borders
    // whatever it hears: it must hear the button that has the border now.
    if (bordered) {
        if (HWND button = controls_[static_cast<std::size_t>(*bordered)]) {
            SendMessageW(window_, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(button)), 0);
        }
    }
}

int Win32DialogFocus::PositionOf(HWND control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (control && controls_[i] == control) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace splash
