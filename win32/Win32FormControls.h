#pragma once

#include "app/LayoutFormControls.h"
#include "win32/Win32FrmSelectDialog.h"

namespace splash {

// The window frmSelect as the language texts reach it. Captions of the kinds that take one
// (TakesCaption: here push buttons, labels and the frame), the window's caption and every
// control's tooltip can be set; no control takes a Text.
class Win32FormControls : public LayoutFormControls {
public:
    explicit Win32FormControls(Win32FrmSelectDialog& dialog) : dialog_(dialog) {}

    bool SetCaption(const std::string& text) override;
    bool SetControlCaption(int position, const std::string& text) override;
    bool SetControlText(int position, const std::string& text) override;
    bool SetControlToolTipText(int position, const std::string& text) override;
    bool SetRightToLeft(bool rightToLeft) override;
    // The accessible operations (defined in Win32Accessibility.cpp).
    bool SetAccessibleName(const std::string& text) override;
    bool SetControlAccessibleName(int position, const std::string& text) override;
    bool SetControlAccessibleDescription(int position, const std::string& text) override;
    bool SetControlAccessibleRole(int position, AccessibleRole role) override;
    bool SetEntryNamer(int position, EntryNamer namer) override;
    bool TellSelection(int position) override;

private:
    Win32FrmSelectDialog& dialog_;
};

}  // namespace splash
