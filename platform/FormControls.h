#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace splash {

enum class ControlKind {
    Label,
    PushButton,
    OptionButton,
    CheckBox,
    Frame,
    TextBox,
    ListBox,
    Image,
    Other,
};

// The window as the language texts reach it: its name and caption, and its controls by position
// (0 to ControlCount() - 1; a position denotes the same control for the lifetime of the window).
// Every assignment may fail and says so; the caller decides whether that matters.
class FormControls {
public:
    virtual ~FormControls() = default;

    virtual std::string Name() const = 0;
    virtual bool SetCaption(const std::string& text) = 0;
    virtual int ControlCount() const = 0;
    virtual ControlKind Kind(int position) const = 0;
    virtual std::string ControlName(int position) const = 0;
    // The index within its control array; nullopt for a control outside any control array.
    virtual std::optional<std::int16_t> ControlIndex(int position) const = 0;
    virtual bool SetControlCaption(int position, const std::string& text) = 0;
    virtual bool SetControlText(int position, const std::string& text) = 0;
    // The empty text removes the tooltip.
    virtual bool SetControlToolTipText(int position, const std::string& text) = 0;
};

}  // namespace splash
