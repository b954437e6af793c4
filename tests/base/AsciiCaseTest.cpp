/*
 * Compares pairs of byte strings that differ in case, length or content and checks the expected
 * answer with the arguments both ways round.
 */
#include "base/AsciiCase.h"

#include <gtest/gtest.h>

#include <string_view>

namespace splash {
namespace {

struct CompareRow {
    const char* name;
    std::string_view a;
    std::string_view b;
    bool equal;
};

// The last row picks signs that differ in the 0x20 bit alone, as letters of two cases do: [ is
// 0x5B and { is 0x7B. Folding by that bit without a range check would call them equal.
const CompareRow kCompareRows[] = {
    {"same text", "Splash", "Splash", true},
    {"letters differ in case", "sPLASH.dat", "SPLASH.DAT", true},
    {"both empty", "", "", true},
    {"different letters", "Splash", "Splosh", false},
    {"one is a prefix", "Splash", "Splash1", false},
    {"accented letters keep their case", "\xC3\xA9", "\xC3\x89", false},
    {"Windows-1252 capitals keep their case", "\xE9", "\xC9", false},
    {"signs next to the letters are no letters", "@[`{", "`{@[", false},
};

TEST(EqualsIgnoringAsciiCase, FoldsTheAsciiLettersAndNothingElse) {
    for (const auto& row : kCompareRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EqualsIgnoringAsciiCase(row.a, row.b), row.equal);
        EXPECT_EQ(EqualsIgnoringAsciiCase(row.b, row.a), row.equal);
    }
}

}  // namespace
}  // namespace splash
