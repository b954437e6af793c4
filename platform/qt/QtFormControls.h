#pragma once

#include "platform/FormControls.h"
#include "platform/qt/FrmSelectDialog.h"

namespace splash {

// frmSelect's controls by their position in the layout table, for the language texts. No
// control of this window belongs to a control array, so every Index read fails. Captions go to
// push buttons, labels and the frame (its title); no control here has a Text.
class QtFormControls : public FormControls {
public:
    explicit QtFormControls(FrmSelectDialog& dialog) : dialog_(dialog) {}

    std::string Name() const override;
    bool SetCaption(const std::string& text) override;
    int ControlCount() const override;
    ControlKind Kind(int position) const override;
    std::string ControlName(int position) const override;
    std::optional<std::int16_t> ControlIndex(int position) const override;
    bool SetControlCaption(int position, const std::string& text) override;
    bool SetControlText(int position, const std::string& text) override;
    bool SetControlToolTipText(int position, const std::string& text) override;

private:
    FrmSelectDialog& dialog_;
};

}  // namespace splash
