/*
 * Checks IniProfile, which reads and saves INI values in the manner of the Windows private profile
 * calls, against FakeFileSystem instead of the disk. A test puts a file, an unreadable entry or a
 * folder at kPath, calls the profile, and compares the answer or the bytes left at kPath. Calls
 * that take a path answer from the file as it stands then, while a snapshot keeps the state it was
 * taken in. The fake's replaceCount shows how often SaveEntries replaced the file, and it must
 * stay unchanged when a save is refused or has nothing to change.
 */
#include "settings/IniProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/Utf16Text.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

const std::string kPath = "/win/Vantory.INI";

class IniProfileTest : public ::testing::Test {
protected:
    // The size counts the terminator, so the usual 4 leaves three bytes of text. The default is
    // empty, so a missing key and an empty value look alike here; tests that must tell them apart
    // pass a default of their own.
    std::string ReadText(const std::string& key, std::size_t bufferSize = 4) const {
        return profile.GetPrivateProfileString("Splash", key, "", bufferSize, kPath);
    }

    // Must be declared before profile: members are constructed in declaration order, and profile
    // is built from this object.
    FakeFileSystem files;
    IniProfile profile{files};
};

TEST_F(IniProfileTest, TextIsCutToTheBufferLessItsTerminator) {
    files.AddFile(kPath, "[Splash]\r\nSequence1=12345\r\nSequence2=\"6789\"\r\nSequence3=12\r\n");
    EXPECT_EQ(ReadText("Sequence1"), "123");
    // The quotes come off before the cut. Cutting first would leave an opening quote and two
    // digits instead of 678.
    EXPECT_EQ(ReadText("Sequence2"), "678");
    EXPECT_EQ(ReadText("Sequence3"), "12");
    // A buffer of 1 has room for the terminator alone. A size of 0 must also give empty text,
    // although size minus one would wrap round in an unsigned type.
    EXPECT_EQ(ReadText("Sequence1", 1), "");
    EXPECT_EQ(ReadText("Sequence1", 0), "");
    // The default obeys the same limit as a stored value, so six letters come back as three.
    EXPECT_EQ(profile.GetPrivateProfileString("Splash", "Missing", "abcdef", 4, kPath), "abc");
}

TEST_F(IniProfileTest, Utf16ValueIsUtf8CutBeforeACharacterThatWouldNotFitWhole) {
    struct Row {
        const char* name;
        std::u16string value;
        std::size_t bufferSize;
        std::string expected;
    };
    // Sizes count UTF-8 bytes, not characters. With a buffer of 4, é takes two of the three free
    // bytes and the 1 takes the last, so the 2 is dropped; after a leading 1, the three-byte euro
    // sign no longer fits and is left out whole. The expected é and 1 are separate literals
    // because a hex escape would otherwise take in the digit that follows it.
    const std::vector<Row> rows = {
        {"ASCII as single bytes", u"12345", 4, "123"},
        {"two-byte character fits", u"\u00e912", 4,
         "\xC3\xA9"
         "1"},
        {"three-byte character does not fit after one", u"1\u20ac", 4, "1"},
        {"three-byte character fits alone", u"\u20ac1", 4, "\xE2\x82\xAC"},
        {"four-byte character does not fit", u"\U0001F600", 4, ""},
        {"four-byte character fits", u"\U0001F600", 5, "\xF0\x9F\x98\x80"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        files.AddFile(kPath, testing::Utf16File(u"[Splash]\r\nSequence1=" + row.value + u"\r\n",
                                                testing::ByteOrder::BigEndian));
        EXPECT_EQ(ReadText("Sequence1", row.bufferSize), row.expected);
    }
}

// The file must come back in UTF-16 little-endian with its two old keys changed in place and the
// new one added after them, although NumImagesOnDisk stands second in the entries.
TEST_F(IniProfileTest, Utf16FileIsSavedInItsEncodingOnce) {
    using testing::ByteOrder;
    using testing::Utf16File;
    files.AddFile(
        kPath, Utf16File(u"[Splash]\r\nInitialized=0\r\nSequence1=7\r\n", ByteOrder::LittleEndian));
    // The default of 5 differs from the stored 0, so a 0 here proves that the value was read.
    EXPECT_EQ(profile.GetPrivateProfileInt("Splash", "Initialized", 5, kPath), 0);
    EXPECT_EQ(ReadText("Sequence1"), "7");

    const std::vector<std::pair<std::string, std::string>> entries = {
        {"Initialized", "1"}, {"NumImagesOnDisk", "2"}, {"Sequence1", "0"}};
    ASSERT_TRUE(profile.SaveEntries("Splash", entries, kPath).ok);
    EXPECT_EQ(files.Contents(kPath),
              Utf16File(u"[Splash]\r\nInitialized=1\r\nSequence1=0\r\nNumImagesOnDisk=2\r\n",
                        ByteOrder::LittleEndian));
    // The same entries again find equal values, so the count stays at the one replacement made by
    // the first save.
    ASSERT_TRUE(profile.SaveEntries("Splash", entries, kPath).ok);
    EXPECT_EQ(files.replaceCount, 1);
}

TEST_F(IniProfileTest, SnapshotAnswersAsTheFileWasWhenItWasTaken) {
    files.AddFile(kPath, "[Splash]\r\nInitialized=1\r\nSequence1=2\r\n");
    const auto snapshot = profile.TakeSnapshot(kPath);
    files.AddFile(kPath, "[Splash]\r\nInitialized=0\r\nSequence1=3\r\n");
    EXPECT_EQ(snapshot->GetPrivateProfileInt("Splash", "Initialized", 9), 1);
    EXPECT_EQ(snapshot->GetPrivateProfileString("Splash", "Sequence1", "", 4), "2");
    EXPECT_EQ(snapshot->GetPrivateProfileString("Splash", "Missing", "abcdef", 4), "abc");
    // The profile itself keeps no old answer: asked by path, it gives the new 0 while the snapshot
    // still gives 1.
    EXPECT_EQ(profile.GetPrivateProfileInt("Splash", "Initialized", 9, kPath), 0);
    EXPECT_EQ(ReadText("Sequence1"), "3");

    files.Remove(kPath);
    // A snapshot of a missing file is still an object that can be asked, and it answers with the
    // defaults.
    const auto missing = profile.TakeSnapshot(kPath);
    EXPECT_EQ(missing->GetPrivateProfileInt("Splash", "Initialized", 9), 9);
    EXPECT_EQ(missing->GetPrivateProfileString("Splash", "Sequence1", "d", 4), "d");
}

TEST_F(IniProfileTest, MissingOrUnreadableFileGivesTheDefaults) {
    // Each call checks whatever state was last set up at kPath, since every setup step below takes
    // the place of the one before. The name tells the states apart in a failure message.
    const auto expectDefaults = [&](const char* name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(profile.GetPrivateProfileString("Splash", "Sequence1", "d", 4, kPath), "d");
        EXPECT_EQ(profile.GetPrivateProfileInt("Splash", "Initialized", 7, kPath), 7);
    };
    expectDefaults("missing file");
    files.AddUnreadable(kPath);
    expectDefaults("unreadable file");
    files.AddFolder(kPath);
    expectDefaults("folder");
    files.AddFile(kPath, "[Other]\r\nSequence1=3\r\nInitialized=1\r\n");
    expectDefaults("missing section");
    files.AddFile(kPath, "[Splash]\r\nOther=3\r\n");
    expectDefaults("missing key");
}

TEST_F(IniProfileTest, IntegerIsTheSignAndDigitsTheValueBeginsWith) {
    struct Row {
        const char* name;
        const char* value;
        std::int32_t expected;
    };
    // The value is read up to the first character that is no digit, after one optional sign, and
    // it is 0 when no digit is found. Larger numbers keep their low 32 bits: 99999999999 less 23
    // times 4294967296 is 1215752191, which is below 2^31 and so stays positive. For -2147483649,
    // adding 2^32 gives 2147483647.
    const std::vector<Row> rows = {
        {"digits", "12", 12},
        {"minus", "-3", -3},
        {"plus", "+4", 4},
        {"digits then text", "7abc", 7},
        {"decimal point ends it", "1.9", 1},
        {"text", "abc", 0},
        {"empty", "", 0},
        {"sign only", "-", 0},
        {"blank after sign", "- 5", 0},
        {"quoted", "\"8\"", 8},
        {"leading zeros", "007", 7},
        {"most negative", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"largest", "2147483647", std::numeric_limits<std::int32_t>::max()},
        // Beyond 32 bits the digits wrap modulo 2^32 into the signed range, as on Windows.
        {"2^32 wraps to 0", "4294967296", 0},
        {"2^32 + 1 wraps to 1", "4294967297", 1},
        {"2^31 wraps to the most negative", "2147483648", std::numeric_limits<std::int32_t>::min()},
        {"below the most negative wraps to the largest", "-2147483649",
         std::numeric_limits<std::int32_t>::max()},
        {"2^32 - 1 wraps to -1", "4294967295", -1},
        {"eleven digits wrap", "99999999999", 1215752191},
        {"eleven digits negated wrap", "-99999999999", -1215752191},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The blanks put around the value must not count, or "12" would be read as starting with
        // no digit.
        files.AddFile(kPath, std::string("[Splash]\r\nInitialized= ") + row.value + " \r\n");
        // No row expects 42, so a result of 0 for text or an empty value shows that a key which is
        // present never falls back to the default.
        EXPECT_EQ(profile.GetPrivateProfileInt("Splash", "Initialized", 42, kPath), row.expected);
    }
}

TEST_F(IniProfileTest, SaveCreatesAMissingFileWithOneReplacement) {
    const IoResult result = profile.SaveEntries(
        "Splash", {{"Initialized", "1"}, {"NumImagesOnDisk", "2"}, {"Sequence1", "0"}}, kPath);
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(files.replaceCount, 1);
    EXPECT_EQ(files.Contents(kPath),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=0\r\n");
}

// Section and key match without regard to case, and values are compared without their blanks and
// quotes. Since both values are equal in that sense, even the LF line ends and the spacing must
// survive.
TEST_F(IniProfileTest, SaveOfTheStoredValuesLeavesTheFileAlone) {
    const std::string stored = "[Splash]\nInitialized = 1\nSequence1='2'\n";
    files.AddFile(kPath, stored);
    const IoResult result =
        profile.SaveEntries("SPLASH", {{"initialized", "1"}, {"Sequence1", "2"}}, kPath);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(files.replaceCount, 0);
    EXPECT_EQ(files.Contents(kPath), stored);
}

TEST_F(IniProfileTest, FailedSaveReportsWhyAndKeepsTheFile) {
    const std::string stored = "[Splash]\r\nSequence1=2\r\n";
    files.AddFile(kPath, stored);
    // Makes the fake refuse the replacement, with this text as the reason that SaveEntries must
    // pass on unchanged.
    files.replaceFailure = "No space left on device";
    const IoResult result = profile.SaveEntries("Splash", {{"Sequence1", "3"}}, kPath);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "No space left on device");
    EXPECT_EQ(files.Contents(kPath), stored);
}

TEST_F(IniProfileTest, FileThatCannotBeReadIsNeverOverwritten) {
    // A file that exists but cannot be read must not be taken for a missing one, which a save
    // would create anew and so wipe out the old content.
    files.AddUnreadable(kPath);
    IoResult result = profile.SaveEntries("Splash", {{"Sequence1", "3"}}, kPath);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(files.replaceCount, 0);
    EXPECT_TRUE(files.IsOrdinaryFile(kPath));

    files.AddFolder(kPath);
    result = profile.SaveEntries("Splash", {{"Sequence1", "3"}}, kPath);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(files.replaceCount, 0);
}

// The next start would read such a file cut at the limit and lose what lies past it.
TEST_F(IniProfileTest, SaveThatWouldGrowTheFilePastTheReadingLimitIsRefused) {
    // The section line and "A=" take 11 bytes, so this file is 3 bytes short of the limit and can
    // still be read whole. The new section and key need 25 more with the line end before them,
    // which would end 22 bytes past it.
    const std::string before = "[Other]\r\nA=" + std::string(kMaxProfileFileBytes - 14, 'x');
    files.AddFile(kPath, before);
    const IoResult refused = profile.SaveEntries("Splash", {{"Sequence1", "3"}}, kPath);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "the file would grow too large to be read as a settings file");
    EXPECT_EQ(files.replaceCount, 0);
    EXPECT_EQ(files.Contents(kPath), before);

    // Grown by its line end, the section and the key, this one ends at the limit exactly.
    const std::string added = "\r\n[Splash]\r\nSequence1=3\r\n";
    // The limit itself is allowed: this file starts 25 bytes below it, the length of the added
    // text, and the save must succeed.
    files.AddFile(kPath,
                  "[Other]\r\nA=" + std::string(kMaxProfileFileBytes - 11 - added.size(), 'x'));
    EXPECT_TRUE(profile.SaveEntries("Splash", {{"Sequence1", "3"}}, kPath).ok);
    EXPECT_EQ(files.Contents(kPath)->size(), kMaxProfileFileBytes);
}

TEST_F(IniProfileTest, OversizedFileIsNotRewrittenFromACutCopy) {
    // The section and key stand at the front, so a read cut at the limit still finds the 2. A save
    // from that cut copy would drop the bytes past the limit, so it must be refused.
    files.AddFile(kPath, "[Splash]\r\nSequence1=2\r\n" + std::string(kMaxProfileFileBytes, ' '));
    EXPECT_EQ(ReadText("Sequence1"), "2");
    const IoResult result = profile.SaveEntries("Splash", {{"Sequence1", "3"}}, kPath);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(files.replaceCount, 0);
}

}  // namespace
}  // namespace splash
