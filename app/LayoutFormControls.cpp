/*
 * Answers reads about the window from the fixed layout table and hands caption and direction
 * changes to the front end through ShowCaption and ShowDirection. The table itself is never
 * altered here. ShowRightToLeft works through the FormControls interface alone, so it pairs
 * controls with table rows by name rather than by position.
 */
#include "app/LayoutFormControls.h"

#include "app/Layout.h"
#include "lang/Language.h"

namespace splash {
namespace {

// The range check behind Kind and ControlName, which turn nullptr into Other and the empty name.
const ControlLayout* LayoutAt(int position) {
    if (position < 0 || position >= kFrmSelectControlCount) {
        return nullptr;
    }
    return &FrmSelectControls()[static_cast<std::size_t>(position)];
}

}  // namespace

std::string LayoutFormControls::Name() const {
    return std::string(FrmSelectWindow().name);
}

int LayoutFormControls::ControlCount() const {
    return kFrmSelectControlCount;
}

ControlKind LayoutFormControls::Kind(int position) const {
    const ControlLayout* layout = LayoutAt(position);
    return layout ? layout->kind : ControlKind::Other;
}

std::string LayoutFormControls::ControlName(int position) const {
    const ControlLayout* layout = LayoutAt(position);
    return layout ? std::string(layout->name) : std::string();
}

std::optional<std::int16_t> LayoutFormControls::ControlIndex(int) const {
    return std::nullopt;
}

// The kind is tested first, so ShowCaption runs only for a control that takes a caption; its
// result is passed on.
bool LayoutFormControls::SetControlCaption(int position, const std::string& text) {
    // Kind is Other outside the table, which has no caption either.
    return TakesCaption(Kind(position)) && ShowCaption(position, text);
}

bool LayoutFormControls::SetControlText(int, const std::string&) {
    return false;
}

bool LayoutFormControls::SetRightToLeft(bool rightToLeft) {
    return ShowDirection(rightToLeft ? LayoutDirection::RightToLeft : LayoutDirection::LeftToRight);
}

bool ShowRightToLeft(FormControls& window) {
    if (!window.SetRightToLeft(true)) {
        return false;
    }
    const int count = window.ControlCount();
    for (int position = 0; position < count; ++position) {
        // A control whose name the table lacks keeps its caption.
        const auto layout = FindControl(window.ControlName(position));
        if (!layout) {
            continue;
        }
        const std::string_view caption = CaptionIn(*layout, LayoutDirection::RightToLeft);
        if (caption != layout->text) {
            window.SetControlCaption(position, std::string(caption));
        }
    }
    return true;
}

}  // namespace splash
