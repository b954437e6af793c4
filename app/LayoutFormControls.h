#pragma once

#include "platform/FormControls.h"

namespace splash {

// frmSelect's controls as the layout table lists them: the window's name, the controls' count,
// kinds and names by their position in the table. No control of this window belongs to a control
// array, so every Index read fails. A position outside the table is a control of kind Other with
// the empty name. What the window shows is left to each front end.
class LayoutFormControls : public FormControls {
public:
    std::string Name() const override;
    int ControlCount() const override;
    ControlKind Kind(int position) const override;
    std::string ControlName(int position) const override;
    std::optional<std::int16_t> ControlIndex(int position) const override;
};

// Turns `window` to read right to left (FormControls::SetRightToLeft) and gives the controls whose
// caption differs there their right-to-left caption (CaptionIn); language texts applied later
// replace these as any other. False, and nothing else done, when the window cannot be mirrored.
bool ShowRightToLeft(FormControls& window);

}  // namespace splash
