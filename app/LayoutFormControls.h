#pragma once

#include "app/Layout.h"
#include "platform/FormControls.h"

namespace splash {

// frmSelect's controls as the layout table lists them: the window's name, the controls' count,
// kinds and names by their position in the table. No control of this window belongs to a control
// array, so every Index read fails. A position outside the table is a control of kind Other with
// the empty name. Captions go to the kinds that take one (TakesCaption: here push buttons, labels
// and the frame, its title); no control takes a Text. How the window shows a caption or its
// direction is left to each front end.
class LayoutFormControls : public FormControls {
public:
    std::string Name() const override;
    int ControlCount() const override;
    ControlKind Kind(int position) const override;
    std::string ControlName(int position) const override;
    std::optional<std::int16_t> ControlIndex(int position) const override;
    bool SetControlCaption(int position, const std::string& text) final;
    bool SetControlText(int position, const std::string& text) final;
    bool SetRightToLeft(bool rightToLeft) final;

protected:
    // Shows `text` as the caption of the control at `position`, of a kind that takes one.
    virtual bool ShowCaption(int position, const std::string& text) = 0;
    // Lays the window out for `direction`.
    virtual bool ShowDirection(LayoutDirection direction) = 0;
};

// Turns `window` to read right to left (FormControls::SetRightToLeft) and gives the controls whose
// caption differs there their right-to-left caption (CaptionIn); language texts applied later
// replace these as any other. False, and nothing else done, when the window cannot be mirrored.
bool ShowRightToLeft(FormControls& window);

}  // namespace splash
