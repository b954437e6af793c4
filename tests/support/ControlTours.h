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

}  // namespace splash::testing
