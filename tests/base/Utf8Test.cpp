/*
 * Decodes one character at a given position of a text and checks the code point and the number of
 * bytes it took, or that no value came back. A table covers characters at position 0, and a second
 * test moves the position and the end of the view.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace splash {
namespace {

struct DecodeRow {
    const char* name;
    std::string_view text;
    std::optional<Utf8Char> expected;
};

// The NUL row passes its length because a view built from the literal alone would stop at the NUL
// and be empty. The literal before "A" is split because a hex escape takes in any hex digits that
// follow it, and A is one.
const DecodeRow kDecodeRows[] = {
    {"ASCII", "A", Utf8Char{U'A', 1}},
    {"NUL is a character", std::string_view("\0", 1), Utf8Char{0, 1}},
    {"two bytes", "\xC3\xA9", Utf8Char{0xE9, 2}},
    {"three bytes", "\xE2\x82\xAC", Utf8Char{0x20AC, 3}},
    {"four bytes", "\xF0\x9F\x98\x80", Utf8Char{0x1F600, 4}},
    {"largest code point", "\xF4\x8F\xBF\xBF", Utf8Char{0x10FFFF, 4}},
    {"only the first character", "\xC3\xA9\xC3\xA9", Utf8Char{0xE9, 2}},
    {"continuation byte without lead", "\x80", std::nullopt},
    {"lead byte of nothing", "\xF8\x88\x80\x80\x80", std::nullopt},
    {"byte 0xFF", "\xFF", std::nullopt},
    {"cut short by the end", "\xE2\x82", std::nullopt},
    {"cut short by an ASCII byte",
     "\xE2\x82"
     "A",
     std::nullopt},
    {"overlong two bytes", "\xC1\xBF", std::nullopt},
    {"overlong three bytes", "\xE0\x9F\xBF", std::nullopt},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", std::nullopt},
    {"first surrogate", "\xED\xA0\x80", std::nullopt},
    {"last surrogate", "\xED\xBF\xBF", std::nullopt},
    {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
    {"lead byte 0xF5", "\xF5\x80\x80\x80", std::nullopt},
};

TEST(DecodeUtf8At, TakesWellFormedSequencesAndRefusesEveryOtherByte) {
    for (const auto& row : kDecodeRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeUtf8At(row.text, 0), row.expected);
    }
}

TEST(DecodeUtf8At, ReadsAtThePositionGivenAndNotBeyondTheText) {
    // Positions: a at 0, U+00E9 at 1 and 2, U+20AC at 3 to 5. Cutting the view to 5 bytes drops
    // the last byte of U+20AC.
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC";
    EXPECT_EQ(DecodeUtf8At(text, 1)->codePoint, 0xE9u);
    EXPECT_EQ(DecodeUtf8At(text, 3)->codePoint, 0x20ACu);
    EXPECT_EQ(DecodeUtf8At(text, 2), std::nullopt);  // the middle of a character
    // A sequence cut short by the view's end, though the bytes go on behind it.
    EXPECT_EQ(DecodeUtf8At(text.substr(0, 5), 3), std::nullopt);
}

}  // namespace
}  // namespace splash
