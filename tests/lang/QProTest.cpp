/*
 * Pins down three QPro calls over an in-memory file system: Exist for paths, Encrypt2 for changing
 * text in place under a pass phrase, and CSNull for empty items. The Encrypt2 tests compare
 * results with each other instead of with fixed bytes, so they fix its properties and not its
 * output.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

constexpr const char* kPass = "Quartz-Lantern-7";

// Works on its own copy with a new QPro each time, so results from two calls can be compared
// without shared state.
std::string Transformed(std::string text, const std::string& passPhrase = kPass) {
    FakeFileSystem files;
    QPro qpro(files);
    qpro.Encrypt2(text, passPhrase);
    return text;
}

TEST(QPro, ExistIsMinusOneForOrdinaryFilesOnly) {
    FakeFileSystem files;
    files.AddFile("/prog/TAMBRELLO.LNG", "x");
    files.AddFolder("/prog/folder.LNG");
    QPro qpro(files);
    EXPECT_EQ(qpro.Exist("/prog/TAMBRELLO.LNG"), -1);
    EXPECT_EQ(qpro.Exist("/prog/folder.LNG"), 0);
    EXPECT_EQ(qpro.Exist("/prog/missing.LNG"), 0);
}

TEST(QPro, Encrypt2KeepsTheLengthAndIsItsOwnInverse) {
    std::string text(1000, '\0');
    // Steps of 7 wrap at 256 and, 7 being odd, pass through all 256 byte values, zero included.
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(i * 7);
    }
    const std::string once = Transformed(text);
    EXPECT_EQ(once.size(), text.size());
    EXPECT_NE(once, text);
    EXPECT_EQ(Transformed(once), text);
    EXPECT_EQ(Transformed(""), "");
}

TEST(QPro, Encrypt2StartsAfreshOnEveryCall) {
    FakeFileSystem files;
    QPro qpro(files);
    std::string header = "TLF";
    std::string again = "TLF";
    qpro.Encrypt2(header, kPass);
    qpro.Encrypt2(again, kPass);
    EXPECT_EQ(header, again) << "no state carries over from one call to the next";
    EXPECT_EQ(Transformed("TLFa,b,c\r\n").substr(0, 3), header);
    // The same body gives other bytes at offset 3 than at offset 0. Data transformed in separate
    // pieces must therefore be turned back in the same pieces.
    EXPECT_NE(Transformed("TLFa,b,c\r\n").substr(3), Transformed("a,b,c\r\n"))
        << "a body in a call of its own is keyed from its own first byte";
}

TEST(QPro, Encrypt2DependsOnEveryCharacterOfThePassPhrase) {
    const std::string text(64, 'e');
    const std::string reference = Transformed(text);
    // The bound is the length of kPass, 16 characters; change both together. Flipping the lowest
    // bit makes the smallest possible change to one character.
    for (std::size_t i = 0; i < 16; ++i) {
        std::string other = kPass;
        other[i] = static_cast<char>(other[i] ^ 1);
        SCOPED_TRACE(i);
        EXPECT_NE(Transformed(text, other), reference);
    }
}

TEST(QPro, CSNullIsMinusOneForAnEmptyItemOnlyAndLeavesItAlone) {
    FakeFileSystem files;
    QPro qpro(files);
    std::string empty;
    std::string item = "cmdok";
    EXPECT_EQ(qpro.CSNull(empty), -1);
    EXPECT_NE(qpro.CSNull(item), -1);
    EXPECT_EQ(item, "cmdok");
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace splash
