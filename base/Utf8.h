#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace splash {

// One character of UTF-8 text: its code point and the number of bytes it takes (1 to 4).
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool operator==(const Utf8Char&) const = default;
};

// The character whose UTF-8 sequence starts at byte `pos` of `text` (pos < text.size()).
// Strict: nullopt when the bytes there do not form a well-formed sequence: a continuation byte
// without its lead, a lead byte that starts no sequence (0xF8-0xFF), a sequence cut short by a
// byte that is no continuation or by the end of the text, an overlong form (a code point written
// with more bytes than it needs), an encoded surrogate (U+D800-U+DFFF), or a value past U+10FFFF.
std::optional<Utf8Char> DecodeUtf8At(std::string_view text, std::size_t pos);

}  // namespace splash
