#pragma once

#include <algorithm>
#include <string_view>

namespace splash {

// Letter case of the 26 ASCII letters only; every other byte stays as it is, so UTF-8 text passes
// through unchanged. The image file pattern (SPLASH*.DAT) and the section and key names of the
// settings file compare this way.

constexpr char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when `a` and `b` have the same length and differ at most in the case of ASCII letters.
constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

}  // namespace splash
