#include "app/Keys.h"

#include <cstddef>

#include "app/Layout.h"
#include "lang/Windows1252.h"

namespace splash {
namespace {

bool IsPushButton(int position) {
    return position >= 0 && position < kFrmSelectControlCount &&
           FrmSelectControls()[static_cast<std::size_t>(position)].kind == ControlKind::PushButton;
}

// A plain key: Shift, Ctrl or Alt with Enter or Escape mean something else to the system (or
// nothing), so they click no button.
bool Plain(const KeyPress& key) {
    return !key.alt && !key.ctrl && !key.shift;
}

std::optional<int> Position(int position) {
    return position < 0 ? std::nullopt : std::optional<int>(position);
}

// The bytes of the UTF-8 character that starts at `at`: the lead byte and the continuation
// bytes after it.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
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
        if (!key.empty() && LowerUtf8(key) == wanted) {
            return position;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string AccessKey(std::string_view caption) {
    std::size_t at = 0;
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
        case KeyName::Enter:
            if (!Plain(key)) {
                return std::nullopt;
            }
            return DefaultBorderButton(focused);
        case KeyName::Escape:
            if (!Plain(key)) {
                return std::nullopt;
            }
            return Position(PositionWithRole(ButtonRole::Cancel));
        case KeyName::Other:
            if (!key.alt || key.ctrl || key.character.empty()) {
                return std::nullopt;
            }
            return ButtonWithAccessKey(key.character, caption);
    }
    return std::nullopt;
}

}  // namespace splash
