/*
 * Turns one key press into one answer for the window: an editing command, a button click, text to
 * search a list with, nothing at all, or a key left to the toolkit. AnswerKey tries these in a
 * fixed order and the first that fits wins. No state is kept here: focus, drag and current
 * captions come in as arguments, and a button is known by its position in the layout table.
 */
#include "app/Keys.h"

#include <cstddef>

#include "app/Layout.h"
#include "lang/Windows1252.h"

namespace splash {
namespace {

bool IsPushButton(int position) {
    // The range is tested first because focus may be -1, which must not become an index.
    return position >= 0 && position < kFrmSelectControlCount &&
           FrmSelectControls()[static_cast<std::size_t>(position)].kind == ControlKind::PushButton;
}

// A plain key: Shift, Ctrl or Alt with Enter or Escape mean something else to the system (or
// nothing), so they click no button.
bool Plain(const KeyPress& key) {
    return key.modifiers == kNoModifier;
}

std::optional<int> Position(int position) {
    return position < 0 ? std::nullopt : std::optional<int>(position);
}

// The bytes of the UTF-8 character that starts at `at`: the lead byte and the continuation
// bytes after it.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    // Continuation bytes have the form 10xxxxxx: for "é" (C3 A9) the second byte passes, so the
    // length is 2.
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
        ++end;
    }
    return end - at;
}

std::optional<int> ButtonWithAccessKey(const std::string& character, const CaptionLookup& caption) {
    const std::string wanted = LowerUtf8(character);
    for (int position = 0; position < kFrmSelectControlCount; ++position) {
        if (!IsPushButton(position)) {
            continue;
        }
        const std::string key = AccessKey(caption(position));
        // Two captions may share an access key; the earlier row of the table then wins.
        if (!key.empty() && LowerUtf8(key) == wanted) {
            return position;
        }
    }
    return std::nullopt;
}

KeyPlace PlaceOf(int position) {
    // ControlPosition gives -1 for an unknown name, so without the first test a focus of -1 could
    // equal it.
    if (position >= 0 && position == ControlPosition("lstLeft")) {
        return KeyPlace::lstLeft;
    }
    if (position >= 0 && position == ControlPosition("lstRight")) {
        return KeyPlace::lstRight;
    }
    return KeyPlace::Other;
}

}  // namespace

EditCommand EditCommandForKey(KeyPlace place, Key key, KeyModifiers modifiers, bool dragging) {
    if (dragging) {
        // Escape with Shift or Ctrl held still means "stop": the drag is the user's focus.
        return key == Key::Escape && !modifiers.alt ? EditCommand::CancelDrag : EditCommand::None;
    }
    for (const EditKeyBinding& binding : kEditKeyBindings) {
        // Modifiers must match exactly, so Ctrl+Shift+Z passes the Ctrl+Z row and reaches Redo.
        if (binding.key == key && binding.modifiers == modifiers &&
            (binding.place == KeyPlace::Other || binding.place == place)) {
            return binding.command;
        }
    }
    return EditCommand::None;
}

std::string AccessKey(std::string_view caption) {
    std::size_t at = 0;
    // In "&&A&B" the pair at 0 is skipped as a literal, the search resumes at 2, and the "&" at 3
    // yields "B".
    while ((at = caption.find('&', at)) != std::string_view::npos) {
        if (at + 1 >= caption.size()) {
            return {};
        }
        if (caption[at + 1] != '&') {
            if (caption[at + 1] == ' ') {
                return {};
            }
            return std::string(caption.substr(at + 1, CharacterLength(caption, at + 1)));
        }
        at += 2;
    }
    return {};
}

std::optional<int> DefaultBorderButton(int focused) {
    return IsPushButton(focused) ? focused : Position(PositionWithRole(ButtonRole::Default));
}

std::optional<int> ButtonForKey(const KeyPress& key, int focused, const CaptionLookup& caption) {
    switch (key.key) {
        case Key::Enter:
            if (!Plain(key)) {
                return std::nullopt;
            }
            return DefaultBorderButton(focused);
        case Key::Escape:
            if (!Plain(key)) {
                return std::nullopt;
            }
            return Position(PositionWithRole(ButtonRole::Cancel));
        default:
            // Shift is allowed here, unlike for Enter and Escape; Ctrl with Alt is left out
            // because it types characters as AltGr.
            if (!key.modifiers.alt || key.modifiers.ctrl || key.character.empty()) {
                return std::nullopt;
            }
            return ButtonWithAccessKey(key.character, caption);
    }
}

KeyAnswer AnswerKey(const KeyPress& key, int at, bool editing, bool dragging,
                    const CaptionLookup& caption) {
    // Editing goes first so that Escape during a drag becomes CancelDrag and does not click
    // Cancel. A None falls through, so Enter can still click a button.
    if (editing && !key.windowsKey) {
        const EditCommand command =
            EditCommandForKey(PlaceOf(at), key.key, key.modifiers, dragging);
        if (command != EditCommand::None) {
            return KeyAnswer{KeyAnswer::Kind::Edit, command, -1};
        }
    }
    if (const std::optional<int> button = ButtonForKey(key, at, caption)) {
        return KeyAnswer{KeyAnswer::Kind::Click, EditCommand::None, *button};
    }
    // Reached by Shift+Enter, for example; Taken keeps the toolkit from acting on it.
    if (key.key == Key::Enter || key.key == Key::Escape) {
        return KeyAnswer{KeyAnswer::Kind::Taken, EditCommand::None, -1};
    }
    const KeyPlace place = PlaceOf(at);
    // The inequality is true when exactly one of Ctrl and Alt is held, so AltGr text still reaches
    // the list search.
    const bool commandKey = key.modifiers.ctrl != key.modifiers.alt || key.windowsKey;
    if (place != KeyPlace::Other && !key.typed.empty() && !commandKey) {
        const OrderList list =
            place == KeyPlace::lstLeft ? OrderList::lstLeft : OrderList::lstRight;
        return KeyAnswer{KeyAnswer::Kind::Type, EditCommand::None, -1, list};
    }
    return KeyAnswer{};
}

bool AnsweredBeforeControls(const KeyPress& key) {
    // Ctrl is not tested, so AltGr characters count here too, though ButtonForKey clicks nothing
    // for them.
    return key.key == Key::Enter || key.key == Key::Escape ||
           (key.modifiers.alt && !key.character.empty());
}

}  // namespace splash
