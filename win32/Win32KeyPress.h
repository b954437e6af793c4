#pragma once

#include "win32/Win32Api.h"

#include <optional>

#include "app/Keys.h"

namespace splash {

// The Windows program's one key translator: the window's key messages in the window's own terms
// (KeyPress), for AnswerKey to answer.
class Win32KeyTranslator {
public:
    // What `message` brings: a key as it goes down (WM_KEYDOWN, WM_SYSKEYDOWN), or the character
    // it types (WM_CHAR), or an access key (WM_SYSCHAR); nullopt for any other message, and for
    // the first half of a character beyond the basic plane, which is kept until its second half
    // comes (IsFirstHalf).
    std::optional<KeyPress> Translate(const MSG& message);

    // Whether `message` types the first half of a character beyond the basic plane, which has
    // nothing to do until the second half comes.
    static bool IsFirstHalf(const MSG& message);

private:
    std::optional<wchar_t> highSurrogate_;
};

}  // namespace splash
