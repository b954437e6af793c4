/*
 * Checks how SlotValueFromText turns text into a 16-bit number, with one table of inputs and
 * expected results. The call returns a bare number and no error, so text without a leading number
 * and numbers outside -32768 to 32767 both come back as 0. A caller can't tell these from a real
 * 0.
 */
#include "settings/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace splash {
namespace {

TEST(SlotValueFromText, ConvertsTheLeadingNumber) {
    struct Row {
        const char* name;
        std::string text;
        std::int16_t expected;
    };
    // Blanks and tabs are ignored even between digits, and reading stops at the first character
    // that can't continue the number. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4,
    // and 15E-1 is 1.5 and gives 2. 32767.5 would round to 32768, which no longer fits, so it
    // gives 0. &H8000 is also 32768 and gives 0 instead of wrapping to -32768.
    const std::vector<Row> rows = {
        {"digits", "123", 123},
        {"negative", "-2", -2},
        {"plus sign", "+7", 7},
        {"leading blank", " 7", 7},
        {"blanks anywhere", "1 2\t3", 123},
        {"blank after sign", "- 5", -5},
        {"letters", "abc", 0},
        {"empty", "", 0},
        {"digits then letters", "12a", 12},
        {"minus zero", "-0", 0},
        {"sign only", "-", 0},
        {"point only", ".", 0},
        {"half rounds to even below", "2.5", 2},
        {"half rounds to even above", "3.5", 4},
        {"negative half", "-2.5", -2},
        {"below half", "2.4", 2},
        {"above half", "2.6", 3},
        {"fraction only", ".6", 1},
        {"trailing point", "5.", 5},
        {"second point ends it", "1.5.9", 2},
        {"exponent", "1E2", 100},
        {"lower-case exponent", "2e1", 20},
        {"negative exponent", "15E-1", 2},
        {"exponent without digits", "1E", 1},
        {"exponent sign without digits", "7E+", 7},
        {"comma is no decimal point", "1,5", 1},
        {"hexadecimal", "&H1F", 31},
        {"lower-case hexadecimal", "&hff", 255},
        {"hexadecimal stops at non-digit", "&H1G", 1},
        {"octal", "&O17", 15},
        {"octal stops at eight", "&O18", 1},
        {"prefix without digits", "&H", 0},
        {"ampersand only", "&", 0},
        {"sign before prefix", "-&H1", 0},
        {"largest", "32767", 32767},
        {"smallest", "-32768", -32768},
        {"rounds past the top", "32767.5", 0},
        {"above the range", "32768", 0},
        {"below the range", "-32769", 0},
        {"exponent beyond the range", "9E9", 0},
        {"hexadecimal beyond the range", "&H8000", 0},
        {"beyond a double", "1E999", 0},
        {"tiny", "1E-999", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SlotValueFromText(row.text), row.expected) << '"' << row.text << '"';
    }
}

}  // namespace
}  // namespace splash
