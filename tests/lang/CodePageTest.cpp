/*
 * Checks the single-byte code pages in both directions: bytes to UTF-8 through a page or its
 * decoder, and back through FromUtf8. Decoding accepts every byte, while encoding can fail and
 * then returns nullopt and reports the place in a CodePageError. Find and DecoderFor give null for
 * an unsupported number, so the other tests dereference Find's result only for numbers the first
 * test lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf8.h"
#include "lang/CodePage.h"

namespace splash {
namespace {

std::string AllBytes() {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    return all;
}

TEST(CodePage, OffersThailandAndTheNineWindowsCodePagesFrom1250) {
    EXPECT_EQ(CodePage::Numbers(),
              (std::vector<int>{874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}));
    for (const int number : {0, 437, 850, 932, 1200, 1259, 65001}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(CodePage::Find(number), nullptr);
        EXPECT_EQ(DecoderFor(number), nullptr);
    }
    EXPECT_EQ(CodePage::Find(1251)->Name(), "Windows-1251");
}

// Every byte has exactly one character, so any file reads and a file made from what was read
// is the same file.
TEST(CodePage, EveryByteDecodesToOneCharacterAndBack) {
    for (const int number : CodePage::Numbers()) {
        SCOPED_TRACE(number);
        const CodePage& page = *CodePage::Find(number);
        const std::string utf8 = page.ToUtf8(AllBytes());
        EXPECT_EQ(DisplayText(utf8), utf8) << "valid UTF-8";
        // This also rules out two bytes sharing a character: one of them would come back as the
        // other.
        EXPECT_EQ(page.FromUtf8(utf8), AllBytes());
        EXPECT_EQ(DecoderFor(number)(AllBytes()), utf8);
    }
}

// The same letter sits at different bytes in different pages: C4 84 is A5 in 1250 but C0 in 1257,
// so a mixed-up table shows here.
TEST(CodePage, ReadsTheLettersOfEachLanguage) {
    struct Row {
        const char* name;
        int codePage;
        std::string bytes;
        std::string utf8;
    };
    const std::vector<Row> rows = {
        {"Thai", 874, "\xA1\xD2\xC3", "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3"},
        {"Polish", 1250, "\xA5\xB9\xA3\xB3\x8C\x9C",
         "\xC4\x84\xC4\x85\xC5\x81\xC5\x82\xC5\x9A\xC5\x9B"},
        {"Russian", 1251, "\xCE\xEA \xA8", "\xD0\x9E\xD0\xBA \xD0\x81"},
        {"French", 1252, "\xE9\x80\x92", "\xC3\xA9\xE2\x82\xAC\xE2\x80\x99"},
        {"Greek", 1253, "\xC1\xE2\xF9", "\xCE\x91\xCE\xB2\xCF\x89"},
        {"Turkish", 1254, "\xDD\xFD\xDE\xFE", "\xC4\xB0\xC4\xB1\xC5\x9E\xC5\x9F"},
        {"Hebrew", 1255, "\xF9\xEC\xE5\xED", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"Arabic", 1256, "\xC7\xE1", "\xD8\xA7\xD9\x84"},
        {"Lithuanian", 1257, "\xC0\xE0\xDB", "\xC4\x84\xC4\x85\xC5\xAA"},
        {"Vietnamese", 1258, "\xC3\xE3\xD5\xF5", "\xC4\x82\xC4\x83\xC6\xA0\xC6\xA1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CodePage& page = *CodePage::Find(row.codePage);
        EXPECT_EQ(page.ToUtf8(row.bytes), row.utf8);
        EXPECT_EQ(page.FromUtf8(row.utf8), row.bytes);
    }
}

TEST(CodePage, RefusesMalformedUtf8AndCharactersItLacks) {
    struct Row {
        const char* name;
        int codePage;
        std::string utf8;
        std::size_t offset;
        std::size_t length;
    };
    const std::vector<Row> rows = {
        {"Cyrillic in Central European", 1250, "ab\xD0\x96", 2, 2},
        {"o double acute in Cyrillic", 1251, "x\xC5\x91", 1, 2},
        {"Latin letter outside Arabic", 1256, "\xC5\x91", 0, 2},
        {"Thai in Greek", 1253, "\xE0\xB8\x81", 0, 3},
        {"malformed", 1251, "abc\xC3", 3, 0},
        {"a private-use character Windows gives no byte in this page", 1251, "\xEF\xA3\x81", 0, 3},
    };
    // Offset and length count bytes of the UTF-8 input. In "ab\xD0\x96" the unsupported letter
    // starts at 2 and is 2 long; a length of 0 marks malformed input instead.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starting from 999 proves that FromUtf8 sets both fields, including the rows that expect
        // 0.
        CodePageError error{999, 999};
        EXPECT_EQ(CodePage::Find(row.codePage)->FromUtf8(row.utf8, &error), std::nullopt);
        EXPECT_EQ(error.offset, row.offset);
        EXPECT_EQ(error.length, row.length);
    }
}

}  // namespace
}  // namespace splash
