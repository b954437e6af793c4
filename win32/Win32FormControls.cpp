#include "win32/Win32Api.h"

#include "win32/Win32FormControls.h"

#include "win32/Win32Text.h"

namespace splash {

bool Win32FormControls::SetCaption(const std::string& text) {
    return SetWindowTextW(dialog_.Handle(), Widen(text).c_str()) != FALSE;
}

bool Win32FormControls::ShowCaption(int position, const std::string& text) {
    // An unknown position gives a null window, for which the call fails.
    return SetWindowTextW(dialog_.Control(position), Widen(text).c_str()) != FALSE;
}

bool Win32FormControls::SetControlToolTipText(int position, const std::string& text) {
    return dialog_.SetToolTip(position, text);
}

bool Win32FormControls::SetControlElevationRequired(int position, bool required) {
    const HWND button = dialog_.Control(position);
    return button != nullptr &&
           SendMessageW(button, BCM_SETSHIELD, 0, required ? TRUE : FALSE) != 0;
}

bool Win32FormControls::ShowDirection(LayoutDirection direction) {
    dialog_.SetDirection(direction);
    return true;
}

}  // namespace splash
