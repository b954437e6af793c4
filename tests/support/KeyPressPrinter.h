#pragma once

// Key presses (app/Keys.h) in the tables of the programs' key translators: as a row writes one,
// and as a failed comparison shows one.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "app/Keys.h"

namespace splash {

inline const char* KeyName(Key key) {
    switch (key) {
        case Key::Other:
            return "Other";
        case Key::Enter:
            return "Enter";
        case Key::Escape:
            return "Escape";
        case Key::Insert:
            return "Insert";
        case Key::Delete:
            return "Delete";
        case Key::Left:
            return "Left";
        case Key::Right:
            return "Right";
        case Key::Up:
            return "Up";
        case Key::Down:
            return "Down";
        case Key::Z:
            return "Z";
        case Key::Y:
            return "Y";
    }
    return "?";
}

inline void PrintTo(const KeyPress& key, std::ostream* os) {
    *os << "{" << KeyName(key.key) << (key.modifiers.ctrl ? " Ctrl" : "")
        << (key.modifiers.shift ? " Shift" : "") << (key.modifiers.alt ? " Alt" : "")
        << (key.windowsKey ? " Windows" : "") << ", character "
        << ::testing::PrintToString(key.character) << ", typed "
        << ::testing::PrintToString(key.typed) << ", time " << key.time << "}";
}

}  // namespace splash

namespace splash::testing {

// A KeyPress as a table row writes it, naming only the fields it sets (designated initializers):
// every field here has its default.
struct KeyPressRow {
    Key key = Key::Other;
    const char* character = "";
    KeyModifiers modifiers = kNoModifier;
    bool windowsKey = false;
    const char* typed = "";
    std::uint32_t time = 0;

    KeyPress Press() const { return {key, character, modifiers, windowsKey, typed, time}; }
};

}  // namespace splash::testing
