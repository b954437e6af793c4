#pragma once

#include <string>
#include <vector>

#include "app/Layout.h"

namespace splash::testing {

// Every control that takes the focus, in tab order and back again: each button then gives the
// focus up both to a list and to another button.
inline std::vector<std::string> FocusTourThereAndBack() {
    std::vector<std::string> focusable;
    for (const int position : TabOrder()) {
        const ControlLayout& control = FrmSelectControls()[static_cast<std::size_t>(position)];
        if (TakesFocus(control)) {
            focusable.emplace_back(control.name);
        }
    }
    std::vector<std::string> visits = focusable;
    visits.insert(visits.end(), focusable.rbegin(), focusable.rend());
    return visits;
}

// The push buttons that show a picture of the layout (the arrows), in the layout's order.
inline std::vector<ControlLayout> PictureButtons() {
    std::vector<ControlLayout> buttons;
    for (const ControlLayout& control : FrmSelectControls()) {
        if (control.picture != LayoutPicture::None) {
            buttons.push_back(control);
        }
    }
    return buttons;
}

// Controls of each font of the window with that font's size in points: what a screen of any
// density must show them at.
struct FontSample {
    const char* name;
    double points;
};
inline constexpr FontSample kFontSamples[] = {
    {"cmdOK", 9.6}, {"lstLeft", 10.2}, {"cmdUp", 10.2}, {"Frame1", 7.8}};

}  // namespace splash::testing
