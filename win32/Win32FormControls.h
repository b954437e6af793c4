#pragma once

#include "app/LayoutFormControls.h"
#include "win32/Win32FrmSelectDialog.h"

namespace splash {

// The window frmSelect as the language texts and a screen reader reach it: the window's caption,
// the controls' captions and tooltips, and the accessible texts, on the Win32 controls.
class Win32FormControls : public LayoutFormControls {
public:
    explicit Win32FormControls(Win32FrmSelectDialog& dialog) : dialog_(dialog) {}

    bool SetCaption(const std::string& text) override;
    bool SetControlToolTipText(int position, const std::string& text) override;
    // The accessible operations (defined in Win32Accessibility.cpp).
    bool SetAccessibleName(const std::string& text) override;
    bool SetControlAccessibleName(int position, const std::string& text) override;
    bool SetControlAccessibleDescription(int position, const std::string& text) override;
    bool SetControlAccessibleRole(int position, AccessibleRole role) override;
    bool SetEntryNamer(int position, EntryNamer namer) override;
    bool TellSelection(int position) override;
    // BCM_SETSHIELD: the picture only; a screen reader hears the button's name as before.
    bool SetControlElevationRequired(int position, bool required) override;

protected:
    bool ShowCaption(int position, const std::string& text) override;
    bool ShowDirection(LayoutDirection direction) override;

private:
    Win32FrmSelectDialog& dialog_;
};

}  // namespace splash
