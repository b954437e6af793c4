/*
 * Feeds byte strings to DisplayText and compares the UTF-8 text it gives back, in which a byte
 * outside a well-formed sequence is shown as the replacement mark.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf8.h"

namespace splash {
namespace {

TEST(DisplayText, KeepsUtf8AndReplacesEveryOtherByte) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string shown;
    };
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    // Marks are counted per byte, not per broken sequence: the encoded surrogate ED A0 80 gives
    // three, the cut-short E2 82 gives two.
    const std::vector<Row> rows = {
        {"ASCII", "SPLASH1.DAT", "SPLASH1.DAT"},
        {"UTF-8 letters stay", "SPLASH\xC3\xA9\xE2\x82\xAC.DAT", "SPLASH\xC3\xA9\xE2\x82\xAC.DAT"},
        {"a Latin-1 byte", "SPLASH\xE9.DAT", "SPLASH" + r + ".DAT"},
        {"two stray bytes, two marks", "\xFF\xFE", r + r},
        {"a sequence cut short", "a\xE2\x82", "a" + r + r},
        {"an overlong slash", "\xC0\xAF", r + r},
        {"an encoded surrogate", "\xED\xA0\x80", r + r + r},
        {"a stray byte before a letter", "\x80\xC3\xA9", r + "\xC3\xA9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DisplayText(row.bytes), row.shown);
    }
}

}  // namespace
}  // namespace splash
