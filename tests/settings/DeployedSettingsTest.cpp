// Settings files as the configuration tools of many machines write them (Group Policy
// Preferences' Ini Files items, Ansible's ini_file, Puppet's ini_setting): read as the program's
// own file, and saved over in their own form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "support/Utf16Text.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

using testing::ByteOrder;
using testing::Utf16File;

// A path inside the fake file system only; the tests put the file there with AddFile and hand the
// same path to Ini.
const std::string kPath = "/etc/Vantory.INI";

// Five images unless a row says otherwise: SPLASH1.DAT to SPLASHn.DAT.
void AddImages(FakeFileSystem& files, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back("SPLASH" + std::to_string(i) + ".DAT");
    }
    files.AddImages(names);
}

// The show order as the window fills it: the slots up to the first 0.
std::vector<std::int16_t> ShowOrder(const Ini& ini) {
    // Slots count from 1. Slots 3, 1, 0 give {3, 1}; a 0 in slot 1 gives an empty order, and
    // without any 0 the slot count ends the loop.
    std::vector<std::int16_t> order;
    for (int i = 1; i <= kSequenceSlotCount && ini.Slot(i) != 0; ++i) {
        order.push_back(ini.Slot(i));
    }
    return order;
}

std::string Utf16(std::u16string_view text, ByteOrder order) {
    return Utf16File(text, order);
}

// Each row gets a fake file system, profile and Ini of its own, so nothing read for one row can
// carry over into the next. SCOPED_TRACE puts the row's name into a failure message, and EXPECT_EQ
// lets the remaining rows run after a mismatch.
TEST(DeployedSettings, FilesOfTheConfigurationToolsReadAsTheProgramsOwn) {
    // `images` is how many image files the machine has, which may differ from the NumImagesOnDisk
    // written in `file`; `order` is the show order expected after reading.
    struct Row {
        const char* name;
        std::string file;
        int images;
        std::vector<std::int16_t> order;
    };
    // The rows on missing keys pin down when the file's order counts. With Initialized=1 it is
    // taken whatever NumImagesOnDisk says: 99 against 5 images still gives {3}. Without
    // Initialized the count must match the images present: 5 against 5 gives {3}, while 4 against
    // 5, or no count, gives the default 1 to 5. A sequence key that is absent ends the order just
    // as a written 0 does.
    const std::vector<Row> rows = {
        {"the program's own file",
         "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\nSequence1=3\r\nSequence2=1\r\n"
         "Sequence3=0\r\n",
         5,
         {3, 1}},
        {"blanks around '=', as Ansible and Puppet write them",
         "# managed by ansible\n[Splash]\nInitialized = 1\nNumImagesOnDisk = 5\n"
         "Sequence1 = 3\nSequence2 = 1\nSequence3 = 0\n",
         5,
         {3, 1}},
        {"indented keys and tabs",
         "[ Splash ]\n  Initialized\t=\t1\n  NumImagesOnDisk = 5\n  Sequence1 = 3\n"
         "  Sequence2 = 1\n  Sequence3 = 0\n",
         5,
         {3, 1}},
        {"keys in another order",
         "[Splash]\r\nSequence2 = 1\r\nSequence3 = 0\r\nSequence1 = 3\r\nNumImagesOnDisk = 5\r\n"
         "Initialized = 1\r\n",
         5,
         {3, 1}},
        {"another letter case",
         "[SPLASH]\r\ninitialized=1\r\nnumimagesondisk=5\r\nSEQUENCE1=3\r\nsequence2=0\r\n",
         5,
         {3}},
        {"no final line break",
         "[Splash]\nInitialized=1\nNumImagesOnDisk=5\nSequence1=3\nSequence2=1",
         5,
         {3, 1}},
        {"lines ended by CR LF and LF alike, as a tool's edit of a Windows file leaves them",
         "[Splash]\r\nInitialized = 1\nNumImagesOnDisk=5\r\nSequence1 = 3\nSequence2=0\r\n",
         5,
         {3}},
        {"Initialized missing, NumImagesOnDisk the machine's image count: the deployed order",
         "[Splash]\nNumImagesOnDisk = 5\nSequence1 = 3\nSequence2 = 0\n",
         5,
         {3}},
        {"Initialized missing, NumImagesOnDisk another count: the default order",
         "[Splash]\nNumImagesOnDisk = 4\nSequence1 = 3\nSequence2 = 0\n",
         5,
         {1, 2, 3, 4, 5}},
        {"Initialized and NumImagesOnDisk missing: the default order",
         "[Splash]\nSequence1 = 3\nSequence2 = 0\n",
         5,
         {1, 2, 3, 4, 5}},
        {"Initialized=1, NumImagesOnDisk another count: the deployed order all the same",
         "[Splash]\nInitialized = 1\nNumImagesOnDisk = 99\nSequence1 = 3\nSequence2 = 0\n",
         5,
         {3}},
        {"Initialized=1 and nothing else: an empty order", "[Splash]\nInitialized = 1\n", 5, {}},
        // Windows' profile calls read the first section of a name only; the splash component
        // reads through them, so a key of the second section is as good as absent.
        {"section written twice: only the first counts",
         "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\nSequence1=2\r\n\r\n[Other]\r\nA=1\r\n"
         "[Splash]\r\nSequence1=3\r\nSequence2=0\r\n",
         5,
         {2}},
        {"a slot naming an image the machine lacks is read as it stands",
         "[Splash]\nInitialized = 1\nNumImagesOnDisk = 5\nSequence1 = 7\nSequence2 = 2\n"
         "Sequence3 = 0\n",
         5,
         {7, 2}},
        {"UTF-16LE with a byte-order mark",
         Utf16(u"[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\nSequence1=3\r\nSequence2=1\r\n"
               u"Sequence3=0\r\n",
               ByteOrder::LittleEndian),
         5,
         {3, 1}},
        {"UTF-16BE with a byte-order mark, blanks and no final line break",
         Utf16(u"[Splash]\r\nInitialized = 1\r\nNumImagesOnDisk = 5\r\nSequence1 = 3",
               ByteOrder::BigEndian),
         5,
         {3}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF[Splash]\nInitialized = 1\nNumImagesOnDisk = 5\nSequence1 = 3\n",
         5,
         {3}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeFileSystem files;
        AddImages(files, row.images);
        files.AddFile(kPath, row.file);
        // The images and the file are in place and IniPath is set before ReadSequence, because the
        // resulting order depends on both the file's keys and the number of images.
        IniProfile profile{files};
        Ini ini{profile, files};
        ini.IniPath = kPath;
        ini.ReadSequence();
        EXPECT_EQ(ShowOrder(ini), row.order);
    }
}

// A save over a deployed file keeps its form: its encoding, line ends and the blanks around
// '=' of the lines it changes; keys it adds are written as the program writes them.
TEST(DeployedSettings, SaveOverADeployedFileKeepsItsForm) {
    // `before` and `after` are whole files, compared byte for byte, so encoding, line ends, blanks
    // and the position of added keys all count.
    struct Row {
        const char* name;
        std::string before;
        std::string after;
    };
    // Every row saves the order 2, 4, closed by Sequence3=0; later slots are not written. A key
    // already there keeps its place and blanks, so "Sequence1 = 3" becomes "Sequence1 = 2".
    // Missing keys go to the end of the first [Splash] section, ahead of a following section, with
    // Initialized and NumImagesOnDisk before the sequence keys. A last line without a line break
    // gets one before anything is added after it.
    const std::vector<Row> rows = {
        {"blanks around '='",
         "[Splash]\nInitialized = 1\nNumImagesOnDisk = 5\nSequence1 = 3\nSequence2 = 0\n",
         "[Splash]\nInitialized = 1\nNumImagesOnDisk = 5\nSequence1 = 2\nSequence2 = 4\n"
         "Sequence3=0\n"},
        {"Initialized missing, keys in another order, no final line break",
         "[Splash]\nSequence2 = 0\nSequence1 = 3\nNumImagesOnDisk = 5",
         "[Splash]\nSequence2 = 4\nSequence1 = 2\nNumImagesOnDisk = 5\nInitialized=1\n"
         "Sequence3=0\n"},
        {"section written twice: the first is written, the second left alone",
         "[Splash]\r\nInitialized=1\r\n[Splash]\r\nSequence1=3\r\n",
         "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\nSequence1=2\r\nSequence2=4\r\n"
         "Sequence3=0\r\n[Splash]\r\nSequence1=3\r\n"},
        {"UTF-16LE stays UTF-16LE",
         Utf16(u"[Splash]\r\nInitialized = 1\r\nSequence1 = 3\r\n", ByteOrder::LittleEndian),
         Utf16(u"[Splash]\r\nInitialized = 1\r\nSequence1 = 2\r\nNumImagesOnDisk=5\r\n"
               u"Sequence2=4\r\nSequence3=0\r\n",
               ByteOrder::LittleEndian)},
        {"UTF-16BE stays UTF-16BE", Utf16(u"[Splash]\nSequence1 = 3", ByteOrder::BigEndian),
         Utf16(u"[Splash]\nSequence1 = 2\nInitialized=1\nNumImagesOnDisk=5\nSequence2=4\n"
               u"Sequence3=0\n",
               ByteOrder::BigEndian)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeFileSystem files;
        // Five images are why the rows whose file lacks NumImagesOnDisk gain NumImagesOnDisk=5 in
        // the saved text.
        AddImages(files, 5);
        files.AddFile(kPath, row.before);
        IniProfile profile{files};
        Ini ini{profile, files};
        ini.IniPath = kPath;
        ini.ReadSequence();
        // Clears what ReadSequence loaded, so that the order saved is exactly 2, 4 for every row.
        // The UTF-16BE row has neither Initialized nor a count and so reads as the default 1 to 5;
        // without the clearing, slots 3 to 5 would keep 3, 4, 5 and Sequence3 would not be 0.
        ini.SequenceSlots.fill(0);
        ini.SetSlot(1, 2);
        ini.SetSlot(2, 4);
        const IoResult saved = ini.WriteSequence();
        // A failed save ends the whole test here, rows after it included, since comparing the
        // contents would then say nothing about the form of a save.
        ASSERT_TRUE(saved.ok) << saved.reason;
        EXPECT_EQ(files.Contents(kPath), row.after);
    }
}

}  // namespace
}  // namespace splash
