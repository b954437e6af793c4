// The settings file on real files: our profile reader and writer over the POSIX file system.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "posix/PosixFileSystem.h"
#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace splash {
namespace {

using testing::TempDir;

// Sets up a temporary folder with the images in prog and room for the settings file in etc, then
// runs Ini over the real file system. The settings file itself is not created, so a test that
// wants one writes it before ReadSequence.
class IniFileTest : public ::testing::Test {
protected:
    IniFileTest() {
        std::filesystem::create_directory(dir / "prog");
        std::filesystem::create_directory(dir / "etc");
        // The three names differ in letter case and still count as three images, as
        // NumImagesOnDisk=3 in the first test shows.
        for (const char* name : {"SPLASH1.DAT", "splash2.dat", "Splash3.Dat"}) {
            dir.Write(std::string("prog/") + name, "BM");
        }
        ini.IniPath = dir / "etc/Vantory.INI";
    }

    // The order of these members matters: each one is built from those above it, and destruction
    // runs the other way round, so the folder goes last.
    TempDir dir;
    PosixFileSystem files{dir / "prog"};
    IniProfile profile{files};
    Ini ini{profile, files};
};

TEST_F(IniFileTest, FirstSaveCreatesTheFileAndReadsBack) {
    ini.ReadSequence();
    const IoResult result = ini.WriteSequence();
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read("etc/Vantory.INI"),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=2\r\n"
              "Sequence3=3\r\nSequence4=0\r\n");

    Ini again{profile, files};
    again.IniPath = ini.IniPath;
    again.ReadSequence();
    EXPECT_EQ(again.SequenceSlots, ini.SequenceSlots);
    EXPECT_EQ(again.SequenceCount, 3);
}

TEST_F(IniFileTest, SaveKeepsOtherSectionsByteForByte) {
    dir.Write("etc/Vantory.INI",
              "\xEF\xBB\xBF; Vantory\r\n[Main]\r\nPath = C:\\Vantory \r\n\r\n[splash]\r\n"
              "Initialized=1\r\nNumImagesOnDisk=3\r\nSequence1=3\r\nSequence2=0\r\n\r\n"
              "[Tail]\rX=1");
    ini.ReadSequence();
    EXPECT_EQ(ini.SequenceCount, 1);
    // Slot 2 held the closing 0, so filling it moves the end to slot 3: Sequence2 changes in place
    // and Sequence3=0 is added right after it, ahead of the blank line before [Tail].
    ini.SetSlot(2, 1);
    ASSERT_TRUE(ini.WriteSequence().ok);
    EXPECT_EQ(dir.Read("etc/Vantory.INI"),
              "\xEF\xBB\xBF; Vantory\r\n[Main]\r\nPath = C:\\Vantory \r\n\r\n[splash]\r\n"
              "Initialized=1\r\nNumImagesOnDisk=3\r\nSequence1=3\r\nSequence2=1\r\nSequence3=0\r\n"
              "\r\n[Tail]\rX=1");
}

TEST_F(IniFileTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheFile) {
    const std::string before = "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\n";
    dir.Write("etc/Vantory.INI", before);
    // The mode takes write permission from the folder, not from the file, so it is the folder that
    // makes the save fail. The save has to run unprivileged because root is not bound by these
    // mode bits.
    ASSERT_EQ(::chmod((dir / "etc").c_str(), 0555), 0);
    ini.ReadSequence();
    ini.SetSlot(1, 3);
    const auto result = testing::RunUnprivileged([&] { return ini.WriteSequence(); }, dir.Path());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, "Permission denied");
    EXPECT_EQ(dir.Read("etc/Vantory.INI"), before);
}

TEST_F(IniFileTest, FileThatCannotBeReadIsNotClobbered) {
    const std::string before = "[Other]\r\nSecret=1\r\n";
    dir.Write("etc/Vantory.INI", before);
    ASSERT_EQ(::chmod((dir / "etc/Vantory.INI").c_str(), 0222), 0);
    // The open folder would let a replacement go through, so the refusal has to come from the
    // failed read. ReadSequence runs inside the unprivileged call too, since root could read the
    // file despite mode 0222.
    ASSERT_EQ(::chmod((dir / "etc").c_str(), 0777), 0);
    const auto result = testing::RunUnprivileged(
        [&] {
            ini.ReadSequence();
            return ini.WriteSequence();
        },
        dir.Path());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->reason.empty());
    EXPECT_EQ(dir.Read("etc/Vantory.INI"), before);
}

TEST_F(IniFileTest, PathThatIsAFolderFails) {
    // A folder at the path holds no settings to read, so the three images give the default order;
    // a save must report the failure and leave the folder standing.
    std::filesystem::create_directory(ini.IniPath);
    ini.ReadSequence();
    EXPECT_EQ(ini.SequenceCount, 3);
    const IoResult result = ini.WriteSequence();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(ini.IniPath));
}

}  // namespace
}  // namespace splash
