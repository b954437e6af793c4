#pragma once

#include "app/LayoutFormControls.h"
#include "qt/QtFrmSelectDialog.h"

namespace splash {

// frmSelect's controls by their position in the layout table, for the language texts. Captions
// go to the kinds that take one (TakesCaption): here push buttons, labels and the frame (its
// title); no control here has a Text.
class QtFormControls : public LayoutFormControls {
public:
    explicit QtFormControls(QtFrmSelectDialog& dialog) : dialog_(dialog) {}

    bool SetCaption(const std::string& text) override;
    bool SetControlCaption(int position, const std::string& text) override;
    bool SetControlText(int position, const std::string& text) override;
    bool SetControlToolTipText(int position, const std::string& text) override;
    bool SetRightToLeft(bool rightToLeft) override;
    // The accessible operations (defined in QtAccessibility.cpp).
    bool SetAccessibleName(const std::string& text) override;
    bool SetControlAccessibleName(int position, const std::string& text) override;
    bool SetControlAccessibleDescription(int position, const std::string& text) override;
    bool SetControlAccessibleRole(int position, AccessibleRole role) override;
    bool SetEntryNamer(int position, EntryNamer namer) override;
    bool TellSelection(int position) override;

private:
    QtFrmSelectDialog& dialog_;
};

}  // namespace splash
