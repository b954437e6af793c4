// splash-order.exe as an administrator's prompt or a deployment tool's script step runs it.

#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32ConsoleProgram.h"
#include "Win32RunningProgram.h"
#include "Win32TestSupport.h"
#include "support/BitmapWriter.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// A name beyond the ANSI code page of any one language (Greek), which arrives whole through the
// UTF-16 command line and goes out as UTF-8.
const std::string kGreekImage = "SPLASH_\xCE\xBA\xCE\xB1\xCE\xBB\xCE\xAE.DAT";

// Runs the tool on a folder of three images, with the settings file outside that folder. `folder`
// is declared first because the two paths are built from it.
class Win32SplashOrder : public ::testing::Test {
protected:
    WindowsTempDir folder;
    std::string images = folder / "images";
    std::string settings = folder / "Vantory.INI";

    void SetUp() override {
        ASSERT_TRUE(CreateDirectoryW(Widen(images).c_str(), nullptr));
        ASSERT_TRUE(WriteImages(images, 2));
        ASSERT_TRUE(WriteWholeFile(images + "\\" + kGreekImage, BitmapBytes(Bitmap(3, 2))));
    }

    // Puts the options right after the command, so {"show"} runs as "show --folder ... --settings
    // ...". `args` must hold at least the command.
    ConsoleRun Order(std::vector<std::string> args) {
        args.insert(args.begin() + 1, {"--folder", images, "--settings", settings});
        return RunConsoleProgram(SPLASH_ORDER_PROGRAM, folder, args);
    }

    std::string Settings() {
        return Win32FileSystem(folder.Path()).ReadFile(settings, 1 << 20).value_or("<none>");
    }
};

// The Greek name is image 3, after SPLASH1 and SPLASH2, so the order is saved as 3, 1 and a
// closing 0. "splash1.dat" matches whatever its case, and show prints the name as the file has it.
TEST_F(Win32SplashOrder, SetsTheOrderAsTheWindowSavesItAndShowsItBack) {
    const ConsoleRun set = Order({"set", kGreekImage, "splash1.dat"});
    ASSERT_EQ(set.exitCode, 0u) << set.err;
    EXPECT_EQ(set.out + set.err, "");
    EXPECT_EQ(Settings(),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=3\r\nSequence2=1\r\n"
              "Sequence3=0\r\n");

    const ConsoleRun shown = Order({"show"});
    EXPECT_EQ(shown.exitCode, 0u) << shown.err;
    EXPECT_EQ(shown.out, kGreekImage + "\nSPLASH1.DAT\n");
    EXPECT_EQ(Order({"check"}).exitCode, 0u);
}

// A refused set must leave the settings file exactly as it was, even its unusual section name,
// which check then reports.
TEST_F(Win32SplashOrder, RefusesWhatCannotBeSavedAndReportsWhatToolsMiss) {
    ASSERT_TRUE(WriteWholeFile(settings, "[SPLASH]\r\nSequence1=2\r\n"));
    const ConsoleRun refused = Order({"set", "SPLASH9.DAT"});
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_NE(refused.err.find("there is no image SPLASH9.DAT"), std::string::npos) << refused.err;
    EXPECT_EQ(Settings(), "[SPLASH]\r\nSequence1=2\r\n");

    const ConsoleRun checked = Order({"check"});
    EXPECT_EQ(checked.exitCode, 1u);
    EXPECT_NE(checked.err.find("line 1: the section is named [SPLASH]"), std::string::npos)
        << checked.err;

    // Called directly, since Order would add the folder and settings options after --help.
    const ConsoleRun help = RunConsoleProgram(SPLASH_ORDER_PROGRAM, folder, {"--help"});
    EXPECT_EQ(help.exitCode, 0u);
    EXPECT_TRUE(help.out.starts_with("usage: splash-order show")) << help.out;
}

}  // namespace
}  // namespace splash::testing
