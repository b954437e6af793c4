// Faults of the settings folder and the settings file, on real files: the window must read what
// it can, say why a save failed, stay open with the user's order, and never lose the old file.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hardening/RealFiles.h"
#include "support/BitmapWriter.h"
#include "support/ChildProcess.h"

namespace splash {
namespace {

namespace fs = std::filesystem;
using testing::RealFiles;

const std::vector<std::string> kImages{"SPLASH1.DAT", "SPLASH2.DAT"};
const std::string kOldIni =
    "[Display]\r\nMode=7\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\n"
    "Sequence2=0\r\n";
// kOldIni after Reset and OK: the order 1, 2.
const std::string kResetIni =
    "[Display]\r\nMode=7\r\n[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=1\r\n"
    "Sequence2=2\r\nSequence3=0\r\n";

// The prompt of the one message the window showed, or why there is not exactly one.
std::string OnlyMessage(const FakeWindow& window) {
    if (window.messages.size() != 1) {
        return "<" + std::to_string(window.messages.size()) + " messages>";
    }
    return window.messages[0].prompt;
}

// OK that cannot save: the program stays open, says why, and the order is still on the list.
// The message names the settings file once, then gives the system's reason.
void ExpectSaveRefused(RealFiles& h, const std::string& reason) {
    const std::vector<std::int32_t> order = h.lstRight.Data();
    EXPECT_FALSE(h.PressOk()) << "the program stays open";
    EXPECT_NE(OnlyMessage(h.window).find(reason), std::string::npos)
        << OnlyMessage(h.window) << "\nshould give the reason: " << reason;
    EXPECT_EQ(OnlyMessage(h.window),
              "The show order could not be saved to " + h.iniPath + ": " + reason + ".");
    EXPECT_EQ(h.lstRight.Data(), order) << "the user's order is still there";
}

TEST(SettingsFolderFaults, StartUpReadsDefaultsAndOkSaysWhyItCannotSave) {
    struct Row {
        const char* name;
        std::function<void(const RealFiles&)> fault;
        const char* reason;
        // What must still be at the settings folder's path afterwards, as a check.
        std::function<void(const RealFiles&)> unchanged;
    };
    const Row rows[] = {
        {"settings folder missing", [](const RealFiles& h) { fs::remove_all(h.settingsFolder); },
         "No such file or directory",
         [](const RealFiles& h) { EXPECT_FALSE(fs::exists(h.settingsFolder)); }},
        {"a file in the settings folder's place",
         [](const RealFiles& h) {
             fs::remove_all(h.settingsFolder);
             testing::WriteBytes(h.settingsFolder, "not a folder");
         },
         "Not a directory",
         [](const RealFiles& h) {
             EXPECT_EQ(h.files.ReadFile(h.settingsFolder, 100), "not a folder");
         }},
        {"Vantory.INI is a folder",
         [](const RealFiles& h) {
             fs::create_directory(h.iniPath);
             testing::WriteBytes(h.iniPath + "/inside", "kept");
         },
         "Is a directory",
         [](const RealFiles& h) {
             EXPECT_EQ(h.files.ReadFile(h.iniPath + "/inside", 100), "kept");
             EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"})
                 << "no temporary file is left";
         }},
        {"Vantory.INI is a fifo (never waited on)",
         [](const RealFiles& h) { ::mkfifo(h.iniPath.c_str(), 0644); }, "Not an ordinary file",
         [](const RealFiles& h) {
             EXPECT_TRUE(fs::is_fifo(h.iniPath));
             EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"});
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RealFiles h;
        h.AddImages(kImages);
        row.fault(h);
        h.Load();
        EXPECT_EQ(h.lstRight.Data(), (std::vector<std::int32_t>{1, 2, 0})) << "the default order";
        ExpectSaveRefused(h, row.reason);
        row.unchanged(h);
    }
}

// Permissions do not bind root, so the save runs in a child as an ordinary user.
TEST(SettingsFolderFaults, ReadOnlyFolderKeepsTheOldFile) {
    RealFiles h;
    h.AddImages(kImages);
    h.WriteIni(kOldIni);
    ::chmod(h.settingsFolder.c_str(), 0555);
    const auto outcome = testing::RunUnprivileged(
        [&]() -> IoResult {
            h.Load();
            h.form->cmdReset_Click();
            const bool ended = h.PressOk();
            return IoResult{!ended, OnlyMessage(h.window)};
        },
        h.dir.Path());
    if (!outcome) {
        GTEST_SKIP() << "cannot run a child as an ordinary user here, and permissions do not bind "
                        "root";
    }
    EXPECT_TRUE(outcome->ok) << "the program stays open";
    EXPECT_NE(outcome->reason.find("Permission denied"), std::string::npos) << outcome->reason;
    EXPECT_EQ(h.Ini(), kOldIni);
    EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"});
}

// Fills the file system that holds `folder` up to the last byte.
bool FillUp(const std::string& folder) {
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(512, 'f');
    for (int i = 0; i < 1 << 16 && filler; ++i) {
        filler.write(block.data(), static_cast<std::streamsize>(block.size()));
        filler.flush();
    }
    return !filler;
}

// A 16 KiB tmpfs over the settings folder, in a mount namespace of the child's own, so nothing
// is left mounted whatever happens. The child reports whether the save failed as it should.
TEST(SettingsFolderFaults, FullDiskKeepsTheOldFile) {
    RealFiles h;
    h.AddImages(kImages);
    const auto outcome = testing::RunInChild([&]() -> IoResult {
        if (::unshare(CLONE_NEWNS) != 0 ||
            // A change of propagation ignores source and type; they are named all the same, as
            // valgrind checks them.
            ::mount("none", "/", "none", MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", h.settingsFolder.c_str(), "tmpfs", 0, "size=16k") != 0) {
            return IoResult{false, "no mount"};
        }
        h.WriteIni(kOldIni);
        if (!FillUp(h.settingsFolder)) {
            return IoResult{false, "the tmpfs did not fill up"};
        }
        h.Load();
        h.form->cmdReset_Click();
        const bool ended = h.PressOk();
        const bool kept =
            h.Ini() == kOldIni &&
            h.SettingsFolderNames() == std::vector<std::string>{"Vantory.INI", "filler"};
        return IoResult{!ended && kept, OnlyMessage(h.window)};
    });
    ASSERT_TRUE(outcome.has_value()) << "the child did not finish";
    if (!outcome->ok && outcome->reason == "no mount") {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount namespaces); "
                        "WriteLimitKeepsTheOldFile injects the write failure instead";
    }
    EXPECT_TRUE(outcome->ok) << "stays open, old file and no temporary file: " << outcome->reason;
    EXPECT_NE(outcome->reason.find("No space left on device"), std::string::npos)
        << outcome->reason;
}

// The same fault where no tmpfs can be mounted: the file size limit makes the write fail.
TEST(SettingsFolderFaults, WriteLimitKeepsTheOldFile) {
    RealFiles h;
    h.AddImages(kImages);
    h.WriteIni(kOldIni);
    const auto outcome = testing::RunInChild([&]() -> IoResult {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        h.Load();
        h.form->cmdReset_Click();
        const bool ended = h.PressOk();
        return IoResult{!ended, OnlyMessage(h.window)};
    });
    ASSERT_TRUE(outcome.has_value()) << "the child did not finish";
    EXPECT_TRUE(outcome->ok) << "the program stays open";
    EXPECT_NE(outcome->reason.find("File too large"), std::string::npos) << outcome->reason;
    EXPECT_EQ(h.Ini(), kOldIni);
    EXPECT_EQ(h.SettingsFolderNames(), std::vector<std::string>{"Vantory.INI"});
}

}  // namespace
}  // namespace splash
