/*
 * Checks the conversions between Windows-1252 and UTF-8 and the lower-casing offered for both
 * encodings. Decoding accepts all 256 byte values, while encoding can fail and then reports where.
 * The lower-casing functions have to agree with each other across that conversion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/Windows1252.h"

namespace splash {
namespace {

TEST(Windows1252, DecodesEveryByteToOneCharacterAndBack) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_EQ(Utf8ToWindows1252(utf8), all);
    // Lower-casing before or after decoding must give the same text, so the two functions cannot
    // drift apart on any of the 256 bytes.
    EXPECT_EQ(LowerUtf8(utf8), Windows1252ToUtf8(LowerWindows1252(all)));
}

TEST(Windows1252, DecodesTheCharactersThatDifferFromLatin1) {
    struct Row {
        const char* name;
        std::string byte;
        std::string utf8;
    };
    const std::vector<Row> rows = {
        {"euro", "\x80", "\xE2\x82\xAC"},
        {"undefined 0x81 stays a C1 control", "\x81", "\xC2\x81"},
        {"S caron", "\x8A", "\xC5\xA0"},
        {"right single quote", "\x92", "\xE2\x80\x99"},
        {"Y diaeresis", "\x9F", "\xC5\xB8"},
        {"no-break space", "\xA0", "\xC2\xA0"},
        {"e acute", "\xE9", "\xC3\xA9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Windows1252ToUtf8(row.byte), row.utf8);
    }
}

TEST(Windows1252, RefusesMalformedUtf8AndCharactersItLacks) {
    struct Row {
        const char* name;
        std::string utf8;
        std::size_t offset;
        std::size_t length;
    };
    // Length tells the two kinds of failure apart: it is the byte count of a well-formed character
    // that Windows-1252 lacks, and 0 for malformed input. "ab" followed by C5 91 gives offset 2,
    // length 2; a lone C3 after "abc" gives offset 3, length 0.
    const std::vector<Row> rows = {
        {"o double acute", "ab\xC5\x91", 2, 2}, {"cjk", "x\xE4\xB8\xAD", 1, 3},
        {"lone lead byte", "abc\xC3", 3, 0},    {"lone continuation", "\x80", 0, 0},
        {"overlong nul", "a\xC0\x80", 1, 0},    {"surrogate", "\xED\xA0\x80", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts at 999 because 0 is an expected result, and an untouched field would otherwise
        // pass.
        Utf8ToWindows1252Error error{999, 999};
        EXPECT_EQ(Utf8ToWindows1252(row.utf8, &error), std::nullopt);
        EXPECT_EQ(error.offset, row.offset);
        EXPECT_EQ(error.length, row.length);
    }
}

TEST(Windows1252, LowerCasesAsWindowsDoes) {
    // The distance to the lower-case letter varies: C0 to E0 is 20 hex, 8A to 9A is 10 hex, and 9F
    // goes to FF.
    EXPECT_EQ(LowerWindows1252("ABC xyz \xC0\xC9\xDE \x8A\x8C\x8E\x9F"),
              "abc xyz \xE0\xE9\xFE \x9A\x9C\x9E\xFF");
    // D7 lies between the capitals C0 and DE, so adding 20 hex across that whole range would
    // wrongly turn it into F7.
    EXPECT_EQ(LowerWindows1252("\xD7\xDF\xB5"), "\xD7\xDF\xB5") << "times, sharp s, micro stay";
    EXPECT_EQ(LowerWindows1252("@AZ[`az{ FRMSELECT.CMDOK.TOOLTIPTEXT \xC0 ALLE_BUTTONS"),
              "@az[`az{ frmselect.cmdok.tooltiptext \xE0 alle_buttons")
        << "long runs of ASCII, and their neighbours '@', '[', '`', '{', stay right";
    EXPECT_EQ(LowerUtf8("FrmSelect \xC3\x89\xC5\xB8 \xCE\xA9"),
              "frmselect \xC3\xA9\xC3\xBF \xCE\xA9")
        << "Greek is outside Windows-1252 and stays";
    // The literal is split because B is a hex digit and would be read as part of the escape.
    EXPECT_EQ(LowerUtf8("A\xFF"
                        "B"),
              "a\xFF"
              "b")
        << "malformed bytes pass through";
}

}  // namespace
}  // namespace splash
