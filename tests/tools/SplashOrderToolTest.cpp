// splash-order as an administrator or a script runs it: real folders, the standard streams and
// the exit status.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/BitmapWriter.h"
#include "support/BuiltTool.h"
#include "support/TempDir.h"

namespace splash {
namespace {

using testing::ToolRun;

class SplashOrderTool : public ::testing::Test {
protected:
    testing::TempDir dir;
    std::string images = dir / "images";
    std::string settings = dir / "Vantory.INI";

    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Path())) << "build splash-order first: " << Path();
        std::filesystem::create_directory(images);
    }

    static std::string Path() {
        return testing::BuiltToolPath("splash-order", "SPLASH_ORDER_TOOL");
    }

    void AddImage(const std::string& name) {
        dir.Write("images/" + name, testing::BitmapBytes(testing::Bitmap(2, 2)));
    }

    ToolRun Order(std::vector<std::string> args) {
        args.insert(args.begin() + 1, {"--folder", images + "/", "--settings", settings});
        return testing::RunTool(Path(), args, dir);
    }
};

TEST_F(SplashOrderTool, SetThenShowGivesTheOrderBackOnTheStandardOutputAlone) {
    // A Linux name need not be UTF-8: it is printed, and taken, as the bytes it is.
    const std::string odd = "SPLASH_\xE9t\xE9.DAT";
    for (const std::string& name :
         {std::string("SPLASH_A.DAT"), std::string("SPLASH_B.DAT"), odd}) {
        AddImage(name);
    }
    const ToolRun set = Order({"set", odd, "1", "splash_b.dat"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(set.out + set.err, "");

    const ToolRun shown = Order({"show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, odd + "\nSPLASH_A.DAT\nSPLASH_B.DAT\n");
    EXPECT_EQ(shown.err, "");

    EXPECT_EQ(Order({"check"}).exitCode, 0);
}

TEST_F(SplashOrderTool, ExitStatusTellsScriptsWhatHappened) {
    AddImage("SPLASH1.DAT");
    dir.Write("Vantory.INI", "[splash]\nSequence1=1\n");
    const ToolRun checked = Order({"check"});
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_NE(checked.err.find("line 1: the section is named [splash]"), std::string::npos)
        << checked.err;

    EXPECT_EQ(Order({"set", "SPLASH2.DAT"}).exitCode, 1);
    EXPECT_EQ(*dir.Read("Vantory.INI"), "[splash]\nSequence1=1\n");
    EXPECT_EQ(Order({"sort"}).exitCode, 2);

    const ToolRun help = testing::RunTool(Path(), {"--help"}, dir);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("usage: splash-order show")) << help.out;
}

TEST_F(SplashOrderTool, AFolderWithoutImagesIsSaidAndShowsNothing) {
    const ToolRun shown = Order({"show"});
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_EQ(shown.out, "");
    EXPECT_NE(shown.err.find("no splash images (SPLASH*.DAT) were found in " + images),
              std::string::npos)
        << shown.err;
}

}  // namespace
}  // namespace splash
