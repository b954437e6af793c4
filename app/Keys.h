#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace splash {

// The keys the window gives a meaning of its own, whatever the toolkit calls them.
enum class KeyName {
    Enter,  // the main Enter key or the keypad's
    Escape,
    Other,  // any other key; `character` says which
};

// One key press as the window's key handling sees it.
struct KeyPress {
    KeyName key = KeyName::Other;
    // For KeyName::Other: the character the key stands for, as UTF-8 in either letter case ("r"
    // and "R" alike for the R key); empty when it stands for none.
    std::string character;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
};

// The caption the control at a position of the layout table shows now, language texts
// included; the empty text for a control without one.
using CaptionLookup = std::function<std::string(int position)>;

// The access key of a caption: the character (UTF-8) after its first "&" that does not stand
// for a literal "&" ("&&"); empty when there is none, or when a space or the end follows.
std::string AccessKey(std::string_view caption);

// Which push button shows the default button's heavy border while the control at `focused` has
// the focus (-1: no control of the table has it): the focused control when it is a push button,
// otherwise the button with the role Default; nullopt when there is none. It is the button that
// Enter clicks (ButtonForKey), so the border always shows what Enter will do.
std::optional<int> DefaultBorderButton(int focused);

// Which push button a key press clicks, by its position in the layout table; nullopt when the
// key clicks none. `focused` is the position of the control that has the focus, -1 when no
// control of the table has it.
//   Enter, without Alt, Ctrl or Shift: the button with the default border (DefaultBorderButton):
//     the focused control when it is a push button, otherwise the button with the role Default.
//   Escape, without Alt, Ctrl or Shift: the button with the role Cancel, wherever the focus is.
//   Alt with a character, without Ctrl: the first push button in table order whose current
//     caption has that character as its access key, letter case aside. The access key follows
//     the caption, so language texts change it.
// Every other key clicks nothing here; the toolkit moves the focus (Tab), clicks a focused
// button (Space) or moves in a list as it always does.
std::optional<int> ButtonForKey(const KeyPress& key, int focused, const CaptionLookup& caption);

}  // namespace splash
