/*
 * Checks that ProfileFile recognises UTF-16 files by their byte-order mark, reads them through
 * UTF-8 names and values, and writes changes back in the file's own encoding. Texts are written as
 * UTF-16 literals and turned into file bytes by Utf16File, so one table serves both byte orders.
 * Files without a UTF-16 mark are handled as single bytes, and there ProfileFile must give the
 * same bytes as ProfileText.
 */
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings/ProfileText.h"
#include "support/Utf16Text.h"

namespace splash {
namespace {

using namespace std::string_literals;
using testing::ByteOrder;
using testing::Utf16File;

constexpr ByteOrder kByteOrders[] = {ByteOrder::LittleEndian, ByteOrder::BigEndian};

TEST(ProfileEncoding, OnlyAUtf16ByteOrderMarkMakesAFileUtf16) {
    struct Row {
        const char* name;
        std::string bytes;
        ProfileEncoding expected;
    };
    // The row without a mark passes its length, 4, because a string built from the bare literal
    // would end at the first NUL. A UTF-8 mark counts as single-byte, since only FF FE and FE FF
    // select UTF-16.
    const std::vector<Row> rows = {
        {"little-endian mark", "\xFF\xFE[\0", ProfileEncoding::Utf16LittleEndian},
        {"big-endian mark", "\xFE\xFF\0[", ProfileEncoding::Utf16BigEndian},
        {"mark alone", "\xFF\xFE", ProfileEncoding::Utf16LittleEndian},
        {"UTF-8 mark", "\xEF\xBB\xBF[Splash]", ProfileEncoding::SingleByte},
        {"UTF-16 without a mark", std::string("[\0S\0", 4), ProfileEncoding::SingleByte},
        {"half a mark", "\xFF", ProfileEncoding::SingleByte},
        {"empty", "", ProfileEncoding::SingleByte},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EncodingOf(row.bytes), row.expected);
    }
}

TEST(ProfileFileRead, Utf16FileIsReadAsItsText) {
    struct Row {
        const char* name;
        std::u16string file;
        std::optional<std::string> sequence1;  // UTF-8
    };
    // Values come back as UTF-8, and each unpaired surrogate becomes EF BF BD, the replacement
    // character U+FFFD. The expected text after U+0D0A is split into two literals because a hex
    // escape takes every hex digit that follows, so \x8A4 would be read as one escape. The NUL row
    // needs the s suffix on its literal to keep the text after the NUL. In the last row Utf16File
    // has already put one mark in front, so the second one stands before the bracket and the line
    // is no header.
    const std::vector<Row> rows = {
        {"crlf", u"[Splash]\r\nSequence1=3\r\n", "3"},
        {"lf", u"[Splash]\nSequence1=3\n", "3"},
        {"cr", u"[Other]\rA=1\r[Splash]\rSequence1=3\r", "3"},
        {"blanks and letter case", u"  [ splash ] \r\n SEQUENCE1 \t= 3 \r\n", "3"},
        {"quotes", u"[Splash]\r\nSequence1=\"12\"\r\n", "12"},
        {"characters beyond ASCII", u"[Splash]\r\nSequence1=\u00e9\u20ac\r\n",
         "\xC3\xA9\xE2\x82\xAC"},
        {"a surrogate pair", u"[Splash]\r\nSequence1=\U0001F600\r\n", "\xF0\x9F\x98\x80"},
        {"an unpaired surrogate", u"[Splash]\r\nSequence1=\xD800x\xDC00\r\n",
         "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        // U+0D0A is the bytes 0A 0D in little-endian order: a unit, not two line breaks.
        {"a unit whose bytes look like line breaks", u"[Splash]\r\nSequence1=3\u0d0a4\r\n",
         "3\xE0\xB4\x8A"
         "4"},
        {"a section named beyond ASCII first",
         u"[\u00c9t\u00e9]\r\nSequence1=1\r\n[Splash]\r\nSequence1=3\r\n", "3"},
        {"a NUL unit in the value", u"[Splash]\r\nSequence1=3\0x\r\n"s, std::string("3\0x", 3)},
        {"the mark alone", u"", std::nullopt},
        {"a second mark is text", u"\uFEFF[Splash]\r\nSequence1=3\r\n", std::nullopt},
    };
    for (const ByteOrder order : kByteOrders) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(NameOf(order)) + ": " + row.name);
            const std::string bytes = Utf16File(row.file, order);
            EXPECT_EQ(ProfileFile(bytes).Value("Splash", "Sequence1"), row.sequence1);
            // UTF-16 units are two bytes long, so one extra byte leaves half a unit at the end.
            // The value must be the same with and without it.
            EXPECT_EQ(ProfileFile(bytes + "\x33").Value("Splash", "Sequence1"), row.sequence1)
                << "an odd last byte is no part of the text";
        }
    }
}

TEST(ProfileFileRead, NamesBeyondAsciiAreFoundInUtf16Files) {
    const std::string file =
        Utf16File(u"[\u00c9t\u00e9 \U0001F600]\r\nCl\u00e9=1\r\n", ByteOrder::LittleEndian);
    // The section and key are asked for in UTF-8 although the file holds UTF-16: C3 89 is the unit
    // 00C9, and the four bytes from F0 are the surrogate pair of U+1F600.
    EXPECT_EQ(ProfileFile(file).Value("\xC3\x89t\xC3\xA9 \xF0\x9F\x98\x80", "Cl\xC3\xA9"), "1");
}

TEST(ProfileFileRead, Utf16WithoutAMarkIsReadByteByByteAsBefore) {
    const std::string bytes =
        Utf16File(u"[Splash]\r\nSequence1=3\r\n", ByteOrder::LittleEndian, false);
    const ProfileFile file(bytes);
    EXPECT_EQ(file.Encoding(), ProfileEncoding::SingleByte);
    // Read as single bytes, the header name has a NUL after each letter, so it doesn't equal
    // Splash and no value is found.
    EXPECT_EQ(file.Value("Splash", "Sequence1"), std::nullopt);
}

TEST(ProfileFileSave, Utf16FileIsChangedInItsEncodingAndLineEnds) {
    struct Row {
        const char* name;
        std::u16string before;
        std::u16string after;  // with Sequence1=4 and Sequence2=0
    };
    // New lines take the file's first kind of line break, or CR LF when there is none, as with the
    // mark alone. A replaced value loses its quotes but keeps the blanks around it. Unpaired
    // surrogates must survive a save unchanged, although reading gives them as U+FFFD; writing the
    // whole file back from its decoded text would lose them. Sequence2 goes after Note, the last
    // non-blank line of the section, and not after the empty line.
    const std::vector<Row> rows = {
        {"crlf", u"[Splash]\r\nSequence1=3\r\n", u"[Splash]\r\nSequence1=4\r\nSequence2=0\r\n"},
        {"lf", u"[Splash]\nSequence1=3\n", u"[Splash]\nSequence1=4\nSequence2=0\n"},
        {"cr", u"[Splash]\rSequence1=3\r", u"[Splash]\rSequence1=4\rSequence2=0\r"},
        {"the look of the key line", u"[Splash]\r\n sequence1 = '3' \r\n",
         u"[Splash]\r\n sequence1 = 4 \r\nSequence2=0\r\n"},
        {"every other unit kept",
         u"[\u00c9t\u00e9]\r\nNom=\u20ac \U0001F600 \xD800 \u0d0a\r\n\r\n[Splash]\r\n"
         u"Sequence1=3\r\nNote=\xDC00\r\n\r\n[Tail]\r\nX=1",
         u"[\u00c9t\u00e9]\r\nNom=\u20ac \U0001F600 \xD800 \u0d0a\r\n\r\n[Splash]\r\n"
         u"Sequence1=4\r\nNote=\xDC00\r\nSequence2=0\r\n\r\n[Tail]\r\nX=1"},
        {"a new section after a last line without a break", u"[Other]\nA=1",
         u"[Other]\nA=1\n[Splash]\nSequence1=4\nSequence2=0\n"},
        {"the mark alone", u"", u"[Splash]\r\nSequence1=4\r\nSequence2=0\r\n"},
    };
    for (const ByteOrder order : kByteOrders) {
        for (const auto& row : rows) {
            for (const std::string oddByte : {"", "\x7F"}) {
                SCOPED_TRACE(std::string(NameOf(order)) + ": " + row.name +
                             (oddByte.empty() ? "" : ", odd last byte"));
                ProfileFile file(Utf16File(row.before, order) + oddByte);
                file.SetValue("Splash", "Sequence1", "4");
                file.SetValue("Splash", "Sequence2", "0");
                // The odd byte must stay the very last byte even when text is added at the end of
                // the file: with the mark alone, the new section goes between the mark and 7F.
                EXPECT_EQ(file.Bytes(), Utf16File(row.after, order) + oddByte);
            }
        }
    }
}

TEST(ProfileFileSave, Utf16ValuesBeyondAsciiAreWrittenAsUtf16) {
    for (const ByteOrder order : kByteOrders) {
        SCOPED_TRACE(NameOf(order));
        ProfileFile file(Utf16File(u"[Splash]\r\n", order));
        const std::string value = "\xE2\x82\xAC\xF0\x9F\x98\x80";  // euro sign, U+1F600
        file.SetValue("Splash", "Name", value);
        // The seven UTF-8 bytes become three units: 20AC, then the surrogate pair D83D DE00.
        // Reading the saved bytes again must give the same UTF-8 value.
        EXPECT_EQ(file.Bytes(), Utf16File(u"[Splash]\r\nName=\u20ac\U0001F600\r\n", order));
        EXPECT_EQ(ProfileFile(file.Bytes()).Value("Splash", "Name"), value);
    }
}

TEST(ProfileFileSave, SingleByteFilesAndUtf16WithoutAMarkChangeAsBefore) {
    const std::vector<std::string> files = {
        "[Splash]\r\nSequence1=3\r\n",
        "\xEF\xBB\xBF[Splash]\nSequence1=3\n",
        Utf16File(u"[Splash]\r\nSequence1=3\r\n", ByteOrder::BigEndian, false),
    };
    for (const auto& bytes : files) {
        // The leading :: is needed because inside this namespace a plain testing means
        // splash::testing. The rows have no names, so the bytes themselves are printed to identify
        // a failure.
        SCOPED_TRACE(::testing::PrintToString(bytes));
        ProfileFile file(bytes);
        ProfileText text(bytes);
        file.SetValue("Splash", "Sequence1", "4");
        text.SetValue("Splash", "Sequence1", "4");
        // ProfileText is the yardstick here: the test demands that both classes agree, and doesn't
        // spell out the resulting bytes.
        EXPECT_EQ(file.Bytes(), text.Bytes());
    }
}

}  // namespace
}  // namespace splash
