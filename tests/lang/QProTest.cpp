/*
 * These tests pin down what the language loader relies on in QPro: which paths count as existing
 * files, how Encrypt2 transforms text, and how CSNull answers for an empty item. Transformed runs
 * Encrypt2 on a copy with a new QPro each time, so comparing its results compares independent
 * calls. Two calls on one shared object are tested separately.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/qpro/QPro.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

constexpr const char* kPass = "Quartz-Lantern-7";

// The text is taken by value because Encrypt2 rewrites its argument in place.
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
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Since 7 is odd, the low byte runs through all 256 values, zero included, before it
        // repeats.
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
    // The first three bytes agree because both start at the head of the keystream. The body
    // differs: after the header its first byte meets the fourth keystream byte, 0f for this pass
    // phrase, but in a call of its own it meets the first, 0d. Header and body must therefore be
    // deciphered in separate calls, as they were enciphered.
    EXPECT_EQ(Transformed("TLFa,b,c\r\n").substr(0, 3), header);
    EXPECT_NE(Transformed("TLFa,b,c\r\n").substr(3), Transformed("a,b,c\r\n"))
        << "a body in a call of its own is keyed from its own first byte";
}

TEST(QPro, Encrypt2DependsOnEveryCharacterOfThePassPhrase) {
    const std::string text(64, 'e');
    const std::string reference = Transformed(text);
    // The bound is the length of kPass and must change with it.
    for (std::size_t i = 0; i < 16; ++i) {
        std::string other = kPass;
        // Flipping the lowest bit is the smallest change to a character, such as 'Q' to 'P'.
        other[i] = static_cast<char>(other[i] ^ 1);
        SCOPED_TRACE(i);
        EXPECT_NE(Transformed(text, other), reference);
    }
}

// Every language file made so far depends on the keystream byte for byte. The rows are pass
// phrases shorter than a block, of a block's length and more, and of lengths that fall across
// blocks; 21 bytes end inside the third block, 100,003 bytes of varied text inside a far one.
TEST(QPro, Encrypt2KeepsTheKeystreamThatLanguageFilesWereMadeWith) {
    struct Row {
        const char* passPhrase;
        const char* keystream;  // of the first 21 positions, in hex
        std::uint64_t digest;   // FNV-1a of a long text after the call
    };
    const Row rows[] = {
        {"", "30ffa46b017c81c31693bcc0acda0c101b1bf6ec69", 0xdf511de6a6cdf211ull},
        {"k", "c8c1561901c32d7df6a0e77e0efb88e9f5a98a7392", 0x4bbd3ce7e2568a7aull},
        {"abc", "51fe5c8d664f824b4efe1372d1ab14287a50430980", 0xd22ced2c66b32596ull},
        {"Quartz-Lantern-7", "0de2950fd89542a7b2ced7dad6421fab129aa9bd82", 0x5d5618d8825e710eull},
        {"a pass phrase of 23 ch.", "7f7874b455136606898068e46debdd0841272fdd91",
         0x61c23b42f352bb99ull},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.passPhrase);
        std::string hex;
        // Zero bytes bring out the keystream itself. The bytes must be unsigned, or one such as e2
        // would shift to a negative index into the digits.
        for (const unsigned char c : Transformed(std::string(21, '\0'), row.passPhrase)) {
            constexpr const char* kDigits = "0123456789abcdef";
            hex += kDigits[c >> 4];
            hex += kDigits[c & 15];
        }
        EXPECT_EQ(hex, row.keystream);
        std::string text(100003, '\0');
        for (std::size_t i = 0; i < text.size(); ++i) {
            text[i] = static_cast<char>(i * 131 + 7);
        }
        std::uint64_t digest = 14695981039346656037ull;
        // Unsigned again matters: a negative char would be sign-extended and disturb the upper
        // bits of the digest. The multiplication is meant to wrap at 64 bits.
        for (const unsigned char c : Transformed(text, row.passPhrase)) {
            digest = (digest ^ c) * 1099511628211ull;
        }
        EXPECT_EQ(digest, row.digest);
    }
}

// CSNull can change the item through its reference, so both strings are checked again after the
// calls.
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
