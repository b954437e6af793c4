// A save killed between writing the temporary file and renaming it over the settings file, ones
// killed while they rewrite a settings file in place, and one whose folder cannot be listed for
// what killed saves left.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "hardening/RealFiles.h"
#include "support/ChildProcess.h"

namespace {

// Set in a child only: its next rename kills it, at the one moment the atomic save has written
// and flushed the temporary file but not yet put it in place.
bool killAtRename = false;
// The same for the in-place save: its cut of the file to the new length comes right after the
// new contents were written over the old. Its first rename, of the copy of the old contents,
// comes once that copy is whole and flushed.
bool killAtTruncate = false;
// Set by a test only: a folder cannot be listed, as when memory runs out.
bool failListing = false;

}  // namespace

// Takes the place of the C library's renameat for this test program (the linker binds the
// atomic save's call here), so that the kill lands exactly between the two steps without a hook
// in the code under test. Every other rename goes on to the C library.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept {
    if (killAtRename) {
        std::raise(SIGKILL);
    }
    using Rename = int (*)(int, const char*, int, const char*);
    static const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat"));
    return next(fromFolder, from, toFolder, to);
}

extern "C" int ftruncate(int fd, off_t length) noexcept {
    if (killAtTruncate) {
        std::raise(SIGKILL);
    }
    using Truncate = int (*)(int, off_t);
    static const auto next = reinterpret_cast<Truncate>(::dlsym(RTLD_NEXT, "ftruncate"));
    return next(fd, length);
}

extern "C" DIR* fdopendir(int fd) {
    if (failListing) {
        errno = ENOMEM;
        return nullptr;
    }
    using OpenListing = DIR* (*)(int);
    static const auto next = reinterpret_cast<OpenListing>(::dlsym(RTLD_NEXT, "fdopendir"));
    return next(fd);
}

namespace splash {
namespace {

using testing::kOrderTwoIni;
using testing::kResetOrderIni;
using testing::RealFiles;

// Starts the program in a child, resets the order and presses OK, with `killSwitch` set so that
// the save is killed part way; the child's result says what went wrong when it was not.
std::optional<IoResult> SaveKilledBy(bool& killSwitch, RealFiles& h) {
    return testing::RunInChild([&]() -> IoResult {
        killSwitch = true;
        h.Load();
        h.form->cmdReset_Click();
        h.PressOk();
        return IoResult{false, "the save was not killed"};
    });
}

TEST(InterruptedSave, KillBeforeTheRenameKeepsTheOldFileAndTheNextSaveWorks) {
    RealFiles h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
    h.WriteIni(kOrderTwoIni);
    const auto killed = SaveKilledBy(killAtRename, h);
    ASSERT_FALSE(killed.has_value()) << killed->reason;

    EXPECT_EQ(h.Ini(), kOrderTwoIni) << "the old file is whole";
    const std::vector<std::string> leftOver = h.SettingsFolderNames();
    ASSERT_EQ(leftOver.size(), 2u) << "the settings file and the dead save's temporary file";
    const std::string stale = leftOver[0];
    EXPECT_TRUE(stale.starts_with(".Vantory.INI.tmp-")) << stale;
    EXPECT_EQ(h.files.ReadFile(h.settingsFolder + "/" + stale, 1000), kResetOrderIni);

    // The next start reads the old order; its save goes through and removes the dead save's file.
    h.Restart();
    EXPECT_EQ(h.lstRight.Data(), (std::vector<std::int32_t>{2, 0}));
    h.form->cmdReset_Click();
    EXPECT_TRUE(h.PressOk());
    EXPECT_EQ(h.Ini(), kResetOrderIni);
    EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"})
        << "the stale temporary file is gone";
}

// A save in place that is killed leaves the file as it was, or torn (new contents over old ones
// that were not cut yet), and beside it the copy of the old contents: still under its temporary
// name while it may not be whole, else under its own. The next save puts a named copy back
// before it reads the file, so that it builds on what was there before the killed save, never on
// a torn file; a copy that may not be whole is only removed. A save killed while it puts the
// copy back leaves it for the save after it.
TEST(InterruptedSave, AWriteInPlaceKilledPartWayIsUndoneByTheNextSave) {
    // NumImagesOnDisk=12 makes the new contents one byte shorter than the old: written over the
    // old ones but not yet cut, they leave the old file's last byte behind them.
    const std::string oldIni =
        "[Splash]\nInitialized=1\nNumImagesOnDisk=12\nSequence1=2\nSequence2=1\nSequence3=0\n";
    const std::string newIni =
        "[Splash]\nInitialized=1\nNumImagesOnDisk=2\nSequence1=1\nSequence2=2\nSequence3=0\n";
    const std::string torn = newIni + oldIni.substr(newIni.size());
    struct Row {
        const char* name;
        std::vector<bool*> kills;
        std::string left;
        std::string copyPrefix;
    };
    const std::vector<Row> rows = {
        {"killed with the copy flushed, before it is named",
         {&killAtRename},
         oldIni,
         ".Vantory.INI.tmp-"},
        {"killed with the new contents written, not yet cut",
         {&killAtTruncate},
         torn,
         ".Vantory.INI.old-"},
        {"killed again while the next save puts the copy back",
         {&killAtTruncate, &killAtTruncate},
         oldIni,
         ".Vantory.INI.old-"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RealFiles h;
        h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        h.WriteIni(oldIni);
        // A second name makes the save write the file in place.
        const std::string secondName = h.dir / "second-name.INI";
        ASSERT_EQ(::link(h.iniPath.c_str(), secondName.c_str()), 0);
        for (bool* kill : row.kills) {
            const auto killed = SaveKilledBy(*kill, h);
            ASSERT_FALSE(killed.has_value()) << killed->reason;
        }

        EXPECT_EQ(h.Ini(), row.left);
        EXPECT_EQ(h.files.ReadFile(secondName, 1000), h.Ini()) << "still one file";
        const std::vector<std::string> leftOver = h.SettingsFolderNames();
        ASSERT_EQ(leftOver.size(), 2u) << "the settings file and the copy of its old contents";
        const std::string copy = leftOver[0];
        EXPECT_TRUE(copy.starts_with(row.copyPrefix)) << copy;
        EXPECT_EQ(h.files.ReadFile(h.settingsFolder + "/" + copy, 1000), oldIni)
            << "the old contents are whole";

        // Started again, the window shows what the file holds, torn or not; Reset and OK make of
        // the old contents what they would have made without the kill, in the same file.
        h.Restart();
        h.form->cmdReset_Click();
        EXPECT_TRUE(h.PressOk());
        EXPECT_EQ(h.Ini(), newIni);
        EXPECT_EQ(h.files.ReadFile(secondName, 1000), newIni);
        EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"});
    }
}

// The settings folder cannot be listed for what killed saves left: the save goes on without, and
// leaves no descriptor open behind it.
TEST(InterruptedSave, AFolderThatCannotBeListedLeavesNoDescriptorOpen) {
    const auto openDescriptors = [] {
        int open = 0;
        for (int fd = 0; fd < 1024; ++fd) {
            open += ::fcntl(fd, F_GETFD) != -1 ? 1 : 0;
        }
        return open;
    };
    RealFiles h;
    h.WriteIni(kOrderTwoIni);
    const int before = openDescriptors();
    failListing = true;
    for (int save = 0; save < 3; ++save) {
        const IoResult result = h.files.ReplaceFile(h.iniPath, kResetOrderIni);
        EXPECT_TRUE(result.ok) << result.reason;
    }
    failListing = false;
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(h.Ini(), kResetOrderIni);
}

}  // namespace
}  // namespace splash
