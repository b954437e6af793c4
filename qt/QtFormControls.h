#pragma once

#include "app/LayoutFormControls.h"
#include "qt/QtFrmSelectDialog.h"

namespace splash {

// frmSelect's controls by their position in the layout table, for the language texts and for a
// screen reader: the window's caption, the controls' captions and tooltips, and the accessible
// texts, on Qt's widgets.
class QtFormControls : public LayoutFormControls {
public:
    explicit QtFormControls(QtFrmSelectDialog& dialog) : dialog_(dialog) {}

    bool SetCaption(const std::string& text) override;
    bool SetControlToolTipText(int position, const std::string& text) override;
    // The accessible operations (defined in QtAccessibility.cpp).
    bool SetAccessibleName(const std::string& text) override;
    bool SetControlAccessibleName(int position, const std::string& text) override;
    bool SetControlAccessibleDescription(int position, const std::string& text) override;
    bool SetControlAccessibleRole(int position, AccessibleRole role) override;
    bool SetEntryNamer(int position, EntryNamer namer) override;
    bool TellSelection(int position) override;

protected:
    bool ShowCaption(int position, const std::string& text) override;
    bool ShowDirection(LayoutDirection direction) override;

private:
    QtFrmSelectDialog& dialog_;
};

}  // namespace splash
