#pragma once

#include <cstdint>
#include <functional>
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

// What a screen reader announces a control as, where the window's logic knows better than the
// toolkit: Default leaves it to the toolkit, Graphic is a picture.
enum class AccessibleRole { Default, Graphic };

// A list entry's name for a screen reader, from the entry's text.
using EntryNamer = std::function<std::string(const std::string& entryText)>;

// The window as the language texts reach it: its name and caption, and its controls by position
// (0 to ControlCount() - 1; a position denotes the same control for the lifetime of the window).
// Every assignment may fail and says so; the caller decides whether that matters.
//
// The window also carries what a screen reader gets beyond what it shows: accessible names and
// descriptions, and the telling of a list's selection. The window's logic decides every one of
// these texts (app/Accessibility.h); an adapter only hands them to its toolkit. A toolkit that
// has no place for one says false.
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
    // Mirrors the window (true) or puts it back as designed (false): every control's rectangle
    // flipped horizontally within its container, captions and list entries aligned and read
    // right to left. Pictures are never mirrored; tab order, keys and names stay as they are.
    virtual bool SetRightToLeft(bool rightToLeft) = 0;

    // The window's accessible name.
    virtual bool SetAccessibleName(const std::string& text) = 0;
    // A control's accessible name and description; the empty text leaves it to the toolkit.
    virtual bool SetControlAccessibleName(int position, const std::string& text) = 0;
    virtual bool SetControlAccessibleDescription(int position, const std::string& text) = 0;
    // Marks the push button at `position` as one whose action asks for an administrator's rights
    // (Windows' shield), or takes the mark away. A toolkit without such a mark says false.
    virtual bool SetControlElevationRequired(int /*position*/, bool /*required*/) { return false; }
    // A control's role; given before its name, so that a toolkit that fixes an object's role
    // when a screen reader first meets it has it from the start.
    virtual bool SetControlAccessibleRole(int position, AccessibleRole role) = 0;
    // How the entries of the list box at `position` are named: the entries it holds now and
    // every one added later, until another namer is set.
    virtual bool SetEntryNamer(int position, EntryNamer namer) = 0;
    // The entries of the list box at `position` have changed and its selection has been set
    // again: the toolkit raises its own selection event for the selected entry now, also when
    // the selection stayed on the same row, so that a screen reader tells the entry and its
    // position. An adapter may leave it out where its toolkit has already raised one for this
    // change.
    virtual bool TellSelection(int position) = 0;
};

}  // namespace splash
