// How often the settings file is read: once for the whole stored order at start-up, and once
// more by a save, which must see what another program changed in between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

const std::string kPath = "/win/Vantory.INI";

// The fake file system, counting the reads of each file.
class CountingFileSystem : public FakeFileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path,
                                        std::size_t maxBytes) const override {
        if (path == kPath) {
            ++settingsReads;
        }
        return FakeFileSystem::ReadFile(path, maxBytes);
    }

    mutable int settingsReads = 0;
};

std::string StoredOrder(int length) {
    std::string lines = "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n";
    for (int i = 1; i <= length; ++i) {
        lines += "Sequence" + std::to_string(i) + "=" + std::to_string(i % 2 + 1) + "\r\n";
    }
    return lines + "Sequence" + std::to_string(length + 1) + "=0\r\n";
}

TEST(IniReadCount, TheStoredOrderIsReadWithOneReadOfTheFile) {
    struct Row {
        const char* name;
        std::optional<std::string> file;
        int slotsRead;
    };
    const std::vector<Row> rows = {
        {"an order of two", StoredOrder(2), 2},
        {"a full order of 64", StoredOrder(64), 64},
        {"no settings file", std::nullopt, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CountingFileSystem files;
        files.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        if (row.file) {
            files.AddFile(kPath, *row.file);
        }
        IniProfile profile{files};
        Ini ini{profile, files};
        ini.IniPath = kPath;
        ini.ReadSequence();
        EXPECT_EQ(ini.SequenceCount, row.slotsRead);
        EXPECT_EQ(files.settingsReads, 1);
    }
}

TEST(IniReadCount, ASaveReadsTheFileAgainAndKeepsAChangeMadeMeanwhile) {
    CountingFileSystem files;
    files.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
    files.AddFile(kPath, StoredOrder(2));
    IniProfile profile{files};
    Ini ini{profile, files};
    ini.IniPath = kPath;
    ini.ReadSequence();

    // Another program adds a section while the window is open.
    files.AddFile(kPath, "[Other]\r\nAdded=1\r\n" + StoredOrder(2));
    ini.SetSlot(1, 1);
    ini.SetSlot(2, 2);
    ASSERT_TRUE(ini.WriteSequence().ok);
    EXPECT_EQ(files.settingsReads, 3) << "at the start, for the save, and just before the write";
    EXPECT_EQ(files.Contents(kPath),
              "[Other]\r\nAdded=1\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n"
              "Sequence1=1\r\nSequence2=2\r\nSequence3=0\r\n");
}

}  // namespace
}  // namespace splash
