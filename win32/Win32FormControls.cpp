#include "win32/Win32Api.h"

#include "win32/Win32FormControls.h"

#include "lang/Language.h"
#include "win32/Win32Text.h"

namespace splash {

bool Win32FormControls::SetCaption(const std::string& text) {
    return SetWindowTextW(dialog_.Handle(), Widen(text).c_str()) != FALSE;
}

bool Win32FormControls::SetControlCaption(int position, const std::string& text) {
    // Kind is Other outside the table, which has no caption either.
    if (!TakesCaption(Kind(position))) {
        return false;
    }
    return SetWindowTextW(dialog_.Control(position), Widen(text).c_str()) != FALSE;
}

bool Win32FormControls::SetControlText(int, const std::string&) {
    return false;
}

bool Win32FormControls::SetControlToolTipText(int position, const std::string& text) {
    return dialog_.SetToolTip(position, text);
}

bool Win32FormControls::SetRightToLeft(bool rightToLeft) {
    dialog_.SetDirection(rightToLeft ? LayoutDirection::RightToLeft : LayoutDirection::LeftToRight);
    return true;
}

}  // namespace splash
