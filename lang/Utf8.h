#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace splash {

// One well-formed UTF-8 sequence: no overlong forms, no surrogates, nothing past U+10FFFF.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;  // 0: the bytes at that place are not well-formed UTF-8
};

// The character that starts at `pos` (which must be inside `text`).
Utf8Char DecodeUtf8(std::string_view text, std::size_t pos);

// Appends `codePoint` (at most U+10FFFF, no surrogate) in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// `bytes` as text that can be shown: every well-formed UTF-8 sequence stays, every byte that
// does not begin one becomes U+FFFD (the replacement character). Valid UTF-8 comes back as it
// was. For names the system gives as bytes, which need not be UTF-8 on Linux.
std::string DisplayText(std::string_view bytes);

}  // namespace splash
