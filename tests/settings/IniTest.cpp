/*
 * Checks how Ini turns a settings file and the images on disk into a show order, and how it stores
 * that order again. The calls go from Ini through IniProfile to a fake file system: ReadSequence
 * fills the slots, SequenceCount and ImagesOnDisk, the test may change slots, and WriteSequence
 * stores them up to the first 0. IniPath, the images and any settings file have to be set before
 * ReadSequence. Results are compared as slot values and counts or as the exact bytes of the file.
 */
#include "settings/Ini.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "settings/IniProfile.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

const std::string kPath = "/win/Vantory.INI";

std::vector<std::string> ImageNames(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back("SPLASH" + std::to_string(i) + ".DAT");
    }
    return names;
}

// Slots 1 to n as a list.
std::vector<std::int16_t> FirstSlots(const Ini& ini, int n) {
    // Zeros are kept and do not end the list, so a test can also check where the order closes.
    std::vector<std::int16_t> slots;
    for (int i = 1; i <= n; ++i) {
        slots.push_back(ini.Slot(i));
    }
    return slots;
}

// Both ends are included: Counting(1, 3) is {1, 2, 3}.
std::vector<std::int16_t> Counting(int from, int to) {
    std::vector<std::int16_t> values;
    for (int i = from; i <= to; ++i) {
        values.push_back(static_cast<std::int16_t>(i));
    }
    return values;
}

class IniTest : public ::testing::Test {
protected:
    IniTest() { ini.IniPath = kPath; }

    void Images(int count) { files.AddImages(ImageNames(count)); }
    // The section header is put in front, so body holds just the key lines, with their own line
    // ends.
    void Settings(const std::string& body) { files.AddFile(kPath, "[Splash]\r\n" + body); }

    FakeFileSystem files;
    IniProfile profile{files};
    Ini ini{profile, files};
};

TEST_F(IniTest, WindowsDirAlwaysEndsWithTheSeparator) {
    const std::string sep(1, kPathSeparator);
    struct Row {
        const char* name;
        std::string folder;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"without separator", sep + "etc", sep + "etc" + sep},
        {"with separator", sep + "etc" + sep, sep + "etc" + sep},
        {"unknown", "", sep},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // ini was built before the folder changes, so each call of GetWindowsDir has to ask for
        // the present one. An unknown folder gives the bare separator.
        files.windowsDirectory = row.folder;
        EXPECT_EQ(ini.GetWindowsDir(), row.expected);
    }
}

struct ReconcileCase {
    const char* name;
    std::optional<std::string> settings;  // the Splash section's lines; nullopt: no file
    int images;
    std::vector<std::int16_t> slots;  // slots 1.. as far as listed; the rest must be 0
    // This can differ from the number of slots in use: seventy images fill 64 slots but count 70,
    // and a stored order kept after the image count changed counts 0.
    std::int16_t sequenceCount;
};

TEST(IniReconcile, ReadsAndReconcilesTheStoredOrder) {
    const std::string stored =
        "Initialized=1\r\nNumImagesOnDisk=5\r\nSequence1=2\r\nSequence2=0\r\n";
    // Initialized=1 or an equal image count keeps the stored slots; otherwise they become 1 to the
    // image count. Slot text is cut to three characters before it is read as a number, so 12345
    // gives 123, while 9E9 survives the cut and is too large for 16 bits. The two other keys wrap
    // at 32 bits first and then read as 0 outside 16 bits: 4294967297 becomes 1, 65537 becomes 0,
    // and 4294967299 becomes 3, which matches the three images.
    const std::vector<ReconcileCase> cases = {
        {"no file, five images", std::nullopt, 5, {1, 2, 3, 4, 5, 0}, 5},
        {"no file, seventy images", std::nullopt, 70, Counting(1, 64), 70},
        {"no file, no images", std::nullopt, 0, {}, 0},
        {"stored order, same image count", stored, 5, {2, 0}, 1},
        {"stored order, image count changed", stored, 6, {2, 0}, 0},
        {"not initialized, image count changed",
         "NumImagesOnDisk=5\r\nSequence1=2\r\nSequence2=0\r\n", 6, Counting(1, 6), 6},
        {"initialized empty order stays empty",
         "Initialized=1\r\nNumImagesOnDisk=5\r\nSequence1=0\r\nSequence2=4\r\n",
         5,
         {},
         0},
        {"initialized empty order, count changed", "Initialized=1\r\nSequence1=0\r\n", 5, {}, 0},
        {"not initialized, same count keeps the order",
         "Initialized=0\r\nNumImagesOnDisk=5\r\nSequence1=3\r\n",
         5,
         {3},
         1},
        {"value cut to three characters",
         "Initialized=1\r\nNumImagesOnDisk=1\r\nSequence1=12345\r\n",
         1,
         {123},
         1},
        {"letters end the order",
         "Initialized=1\r\nNumImagesOnDisk=1\r\nSequence1=abc\r\nSequence2=1\r\n",
         1,
         {},
         0},
        {"negative value read",
         "Initialized=1\r\nNumImagesOnDisk=1\r\nSequence1=-2\r\n",
         1,
         {-2},
         1},
        {"missing key ends the order",
         "Initialized=1\r\nNumImagesOnDisk=3\r\nSequence1=3\r\nSequence3=1\r\n",
         3,
         {3},
         1},
        {"all 64 slots used",
         [] {
             std::string lines = "Initialized=1\r\nNumImagesOnDisk=2\r\n";
             // Writes 65 keys, one more than there are slots, and no closing 0, so reading has to
             // stop by itself after slot 64. The values alternate 2, 1, 2, 1.
             for (int i = 1; i <= 65; ++i) {
                 lines += "Sequence" + std::to_string(i) + "=" + std::to_string(i % 2 + 1) + "\r\n";
             }
             return lines;
         }(),
         2,
         [] {
             std::vector<std::int16_t> slots;
             for (int i = 1; i <= 64; ++i) {
                 slots.push_back(static_cast<std::int16_t>(i % 2 + 1));
             }
             return slots;
         }(),
         64},
        {"slot beyond the 16-bit range ends the order",
         "Initialized=1\r\nNumImagesOnDisk=2\r\nSequence1=1\r\nSequence2=9E9\r\nSequence3=2\r\n",
         2,
         {1},
         1},
        {"Initialized beyond the 16-bit range reads as 0",
         "Initialized=65537\r\nNumImagesOnDisk=5\r\nSequence1=2\r\n",
         3,
         {1, 2, 3},
         3},
        {"NumImagesOnDisk beyond the 16-bit range reads as 0",
         "Initialized=1\r\nNumImagesOnDisk=65536\r\nSequence1=2\r\n",
         0,
         {2},
         1},
        {"Initialized beyond 32 bits wraps to 1 and keeps the stored order",
         "Initialized=4294967297\r\nNumImagesOnDisk=5\r\nSequence1=2\r\n",
         3,
         {2},
         0},
        {"NumImagesOnDisk beyond 32 bits wraps to the image count",
         "Initialized=1\r\nNumImagesOnDisk=4294967299\r\nSequence1=2\r\n",
         3,
         {2},
         1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FakeFileSystem files;
        IniProfile profile{files};
        Ini ini{profile, files};
        ini.IniPath = kPath;
        files.AddImages(ImageNames(row.images));
        if (row.settings) {
            files.AddFile(kPath, "[Splash]\r\n" + *row.settings);
        }
        ini.ReadSequence();
        const int listed = static_cast<int>(row.slots.size());
        EXPECT_EQ(FirstSlots(ini, listed), row.slots);
        // Values behind the end must not show up: with Sequence1=0 and Sequence2=4, slot 2 has to
        // be 0.
        for (int i = listed + 1; i <= kSequenceSlotCount; ++i) {
            EXPECT_EQ(ini.Slot(i), 0) << "slot " << i;
        }
        EXPECT_EQ(ini.SequenceCount, row.sequenceCount);
        EXPECT_EQ(ini.ImagesOnDisk, row.images);
    }
}

TEST_F(IniTest, UnreadableSettingsFileGivesTheDefaultOrder) {
    Images(2);
    files.AddUnreadable(kPath);
    ini.ReadSequence();
    EXPECT_EQ(FirstSlots(ini, 3), (std::vector<std::int16_t>{1, 2, 0}));
    EXPECT_EQ(ini.SequenceCount, 2);
}

TEST_F(IniTest, ImageCountStopsAtTheLargestImageNumber) {
    // One image more than the limit. SequenceCount follows the image count up to kMaxImages,
    // although just 64 slots can be filled.
    Images(kMaxImages + 1);
    ini.ReadSequence();
    EXPECT_EQ(ini.ImagesOnDisk, kMaxImages);
    EXPECT_EQ(ini.SequenceCount, kMaxImages);
    EXPECT_EQ(FirstSlots(ini, kSequenceSlotCount), Counting(1, 64));
}

TEST_F(IniTest, SaveWritesTheKeysInOrderUpToTheFirstZero) {
    Images(5);
    ini.ReadSequence();
    const IoResult result = ini.WriteSequence();
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(files.replaceCount, 1);
    EXPECT_EQ(files.Contents(kPath),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\n"
              "Sequence1=1\r\nSequence2=2\r\nSequence3=3\r\nSequence4=4\r\nSequence5=5\r\n"
              "Sequence6=0\r\n");
}

TEST_F(IniTest, SaveOfAFullOrderWritesAll64Slots) {
    Images(70);
    ini.ReadSequence();
    ASSERT_TRUE(ini.WriteSequence().ok);
    std::string expected = "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=70\r\n";
    // With all 64 slots in use there is no room for a closing 0, so no Sequence65 is expected.
    for (int i = 1; i <= 64; ++i) {
        expected += "Sequence" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(files.Contents(kPath), expected);
}

TEST_F(IniTest, ShorterOrderLeavesOlderKeysBehindTheEnd) {
    Images(5);
    Settings(
        "Initialized=1\r\nNumImagesOnDisk=5\r\nSequence1=1\r\nSequence2=2\r\nSequence3=3\r\n"
        "Sequence4=4\r\nSequence5=5\r\nSequence6=0\r\n");
    ini.ReadSequence();
    // The file held five slots and the new order is 5, -3, 1, so without the clearing slots 4 and
    // 5 would still belong to it. Sequence4 becomes the closing 0; Sequence5 and Sequence6 stay as
    // they were, behind the point where reading stops.
    ini.SequenceSlots.fill(0);
    ini.SetSlot(1, 5);
    ini.SetSlot(2, -3);
    ini.SetSlot(3, 1);
    ASSERT_TRUE(ini.WriteSequence().ok);
    EXPECT_EQ(files.Contents(kPath),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\nSequence1=5\r\nSequence2=-3\r\n"
              "Sequence3=1\r\nSequence4=0\r\nSequence5=5\r\nSequence6=0\r\n");
}

TEST_F(IniTest, SaveOfAnEmptyOrder) {
    Images(3);
    ini.ReadSequence();
    // An empty order is stored as Sequence1=0. Together with Initialized=1 this keeps it empty on
    // the next read instead of bringing back the default order.
    ini.SequenceSlots.fill(0);
    ASSERT_TRUE(ini.WriteSequence().ok);
    EXPECT_EQ(files.Contents(kPath),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=0\r\n");
}

TEST_F(IniTest, SaveKeepsEveryOtherByte) {
    Images(2);
    // The section has neither Initialized nor NumImagesOnDisk, so the stored 9 gives way to the
    // default order 1, 2. The key sequence1 keeps its blanks and lower case, and the new keys take
    // the file's LF and go before the blank line that ends the section.
    files.AddFile(kPath,
                  "; splash settings\n[Display]\nMode = full ; no comment syntax\n\n"
                  "[SPLASH]\nsequence1 = 9\n\n[Sound]\nOn=1");
    ini.ReadSequence();
    ASSERT_TRUE(ini.WriteSequence().ok);
    EXPECT_EQ(files.Contents(kPath),
              "; splash settings\n[Display]\nMode = full ; no comment syntax\n\n"
              "[SPLASH]\nsequence1 = 1\nInitialized=1\nNumImagesOnDisk=2\nSequence2=2\n"
              "Sequence3=0\n\n[Sound]\nOn=1");
}

TEST_F(IniTest, UnchangedOrderDoesNotTouchTheFile) {
    Images(2);
    ini.ReadSequence();
    ASSERT_TRUE(ini.WriteSequence().ok);
    // Loads the order just saved, so the second save has nothing to change and replaceCount stays
    // at 1.
    ini.ReadSequence();
    ASSERT_TRUE(ini.WriteSequence().ok);
    EXPECT_EQ(files.replaceCount, 1);
}

TEST_F(IniTest, FailedSaveReportsTheReasonAndKeepsTheFile) {
    Images(2);
    const std::string before = "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\n";
    files.AddFile(kPath, before);
    ini.ReadSequence();
    ini.SetSlot(1, 1);
    // Set after the slot is changed, so the save has something to write and fails at the
    // replacement; the new value is then in memory but not in the file.
    files.replaceFailure = "Read-only file system";
    const IoResult result = ini.WriteSequence();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "Read-only file system");
    EXPECT_EQ(files.Contents(kPath), before);
}

TEST_F(IniTest, SavedOrderReadsBackExceptForLongNumbers) {
    Images(3);
    ini.ReadSequence();
    ini.SequenceSlots.fill(0);
    ini.SetSlot(1, 3);
    ini.SetSlot(2, 1000);
    ASSERT_TRUE(ini.WriteSequence().ok);
    // Clears the slots so that what is checked next comes from the file. 1000 was saved in full,
    // but three characters are read back, which gives 100.
    ini.SequenceSlots.fill(0);
    ini.ReadSequence();
    EXPECT_EQ(FirstSlots(ini, 3), (std::vector<std::int16_t>{3, 100, 0}));
    EXPECT_EQ(ini.SequenceCount, 2);
}

}  // namespace
}  // namespace splash
