/*
 * Drives RunSaveHelper, which takes an argument count and the request text and returns a status
 * with its output and error text. The tests cover the three outcomes: refused with the file
 * untouched, saved exactly as Ini::WriteSequence would save it, and failed with the reason given.
 * Each run works on real files in a temporary folder.
 */
#include "posix/SaveHelper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "posix/PosixFileSystem.h"
#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/SaveRequest.h"
#include "support/TempDir.h"

namespace splash {
namespace {

using testing::TempDir;

const std::string kBefore =
    "; kept\n[Splash]\nInitialized = 1\nNumImagesOnDisk = 3\nSequence1 = 2\nSequence2 = 0\n";
// A valid request: images 3 and 1, closed by a slot holding 0. It has no section line; the refusal
// test puts one in front to make it invalid.
const std::string kOrder =
    "Initialized=1\nNumImagesOnDisk=3\nSequence1=3\nSequence2=1\n"
    "Sequence3=0\n";

// The helper over a settings folder of its own, "etc" in a fresh folder.
struct HelperSetup {
    HelperSetup() { std::filesystem::create_directory(dir / "etc"); }
    std::string IniPath() const { return dir / "etc/Vantory.INI"; }

    // Must stay declared before the file system, whose initializer takes its paths from it.
    TempDir dir;
    PosixFileSystem files{dir / "prog", dir / "etc"};
};

TEST(SaveHelper, RefusesEverythingButASaveRequestAndWritesNothing) {
    struct Row {
        const char* name;
        int arguments;
        std::string input;
    };
    const std::vector<Row> rows = {
        {"an argument", 1, kOrder},
        {"a path as its argument", 1, ""},
        {"empty input", 0, ""},
        {"a path", 0, "/etc/shadow\n"},
        {"a whole settings file", 0, "[Splash]\n" + kOrder},
        {"a bad number", 0, "Initialized=1\nNumImagesOnDisk=3\nSequence1=1e3\nSequence2=0\n"},
        {"a key repeated", 0, "Initialized=1\nInitialized=1\nNumImagesOnDisk=3\nSequence1=0\n"},
        {"another key", 0, "Initialized=1\nNumImagesOnDisk=3\nSequence1=2\nShell=1\n"},
        {"a huge input", 0, kOrder + std::string(1 << 20, '\n')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, so a file changed by one row cannot affect the next.
        HelperSetup s;
        s.dir.Write("etc/Vantory.INI", kBefore);
        const HelperRun run = RunSaveHelper(row.arguments, row.input, s.files);
        EXPECT_EQ(run.status, kHelperRefused);
        EXPECT_EQ(run.output, "");
        EXPECT_TRUE(run.errors.starts_with("splash-select-save: ")) << run.errors;
        // The message promises that nothing was written, and the comparison with kBefore below
        // holds it to that.
        EXPECT_TRUE(run.errors.ends_with("; nothing was written\n")) << run.errors;
        EXPECT_EQ(s.dir.Read("etc/Vantory.INI"), kBefore);
    }
}

TEST(SaveHelper, WritesTheOrderAsTheProgramsOwnSaveDoes) {
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "over a file" : "a new file");
        HelperSetup helper;
        // Two separate folders start from the same state, one saved by the helper and one by the
        // program's own code, so the files can be compared byte for byte.
        HelperSetup program;
        if (exists) {
            helper.dir.Write("etc/Vantory.INI", kBefore);
            program.dir.Write("etc/Vantory.INI", kBefore);
        }
        const HelperRun run = RunSaveHelper(0, kOrder, helper.files);
        EXPECT_EQ(run.status, kHelperSaved) << run.errors;
        // Joined so that one check proves both texts empty: a successful save is silent.
        EXPECT_EQ(run.output + run.errors, "");

        IniProfile profile{program.files};
        Ini ini{profile, program.files};
        ini.IniPath = program.IniPath();
        // The same order as kOrder without its closing 0, which is not listed here.
        ini.SequenceSlots = {3, 1};
        ini.ImagesOnDisk = 3;
        ASSERT_TRUE(ini.WriteSequence().ok);
        EXPECT_EQ(helper.dir.Read("etc/Vantory.INI"), program.dir.Read("etc/Vantory.INI"));
    }
}

TEST(SaveHelper, AFailedSaveGivesTheReasonOnItsOwnLine) {
    HelperSetup s;
    // A folder under the settings file's name makes the save fail even for root, which file
    // permissions would not stop.
    std::filesystem::create_directory(s.IniPath());
    const HelperRun run = RunSaveHelper(0, kOrder, s.files);
    EXPECT_EQ(run.status, kHelperSaveFailed);
    // The output carries the bare reason, while the error text wraps it in a full sentence with
    // the path.
    EXPECT_EQ(run.output, "Is a directory\n");
    EXPECT_EQ(run.errors, "splash-select-save: the show order could not be saved to " +
                              s.IniPath() + ": Is a directory\n");
}

}  // namespace
}  // namespace splash
