#pragma once

#include "platform/FormControls.h"
#include "platform/win32/Win32FrmSelectDialog.h"

namespace splash {

// The window frmSelect as the language texts reach it. Names, kinds and positions come from the
// layout table; captions of push buttons, labels and the frame, the window's caption and every
// control's tooltip can be set; no control takes a Text, and none is part of a control array.
class Win32FormControls : public FormControls {
public:
    explicit Win32FormControls(Win32FrmSelectDialog& dialog) : dialog_(dialog) {}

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
    Win32FrmSelectDialog& dialog_;
};

}  // namespace splash
