// splash-order's work over the window's own fakes: what it shows is what the window starts with,
// and what it saves is what the window's OK saves, byte for byte.

#include "tools/splash-order/SplashOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/FormHarness.h"

namespace splash {
namespace {

using testing::FormHarness;

// Stands in for the system around the tool and gives it the harness's files and settings, the same
// ones the window's form works on. What the tool prints is gathered in out and err.
class FakeOrderSystem : public OrderToolSystem {
public:
    explicit FakeOrderSystem(FormHarness& harness) : harness_(harness) {}

    std::string InstalledFolder() override { return harness_.files.ProgramFolder(); }
    // The folder and settings file asked for are ignored: whatever the arguments, the tool gets
    // the harness's own.
    OrderPlace Open(const std::string& /*imageFolder*/,
                    const std::optional<std::string>& /*settingsFile*/) override {
        return {harness_.files, harness_.profile};
    }
    bool WriteOutput(std::string_view bytes) override {
        out += bytes;
        return true;
    }
    void WriteError(std::string_view utf8) override { err += utf8; }
    std::string RightsAdvice() override { return "ask an administrator"; }

    std::string out;
    std::string err;

private:
    // Held by reference, so what the tool saves stays in the harness after this object is gone.
    FormHarness& harness_;
};

struct OrderRun {
    int status;
    std::string out;
    std::string err;
};

// Each call has a new FakeOrderSystem, so the result holds the output of that run alone, while
// changes to the files carry over to the next run on the same harness.
OrderRun RunTool(FormHarness& harness, const std::vector<std::string>& args) {
    FakeOrderSystem system(harness);
    const int status = RunSplashOrder(args, system);
    return {status, system.out, system.err};
}

// Image names in the order the catalogue numbers them: SPLASH0001.DAT is image 1.
std::vector<std::string> Names(int count) {
    // Numbers are padded to four digits, 7 to 0007, so that sorting by name and by number agree.
    // The count must stay below 10000: with five digits the unsigned 4 - digits.size() would wrap
    // round.
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        const std::string digits = std::to_string(i);
        names.push_back("SPLASH" + std::string(4 - digits.size(), '0') + digits + ".DAT");
    }
    return names;
}

// The names the window's show order lists at start-up, one a line, as `show` prints them.
std::string WindowStartingOrder(FormHarness& harness, const std::vector<std::string>& names) {
    harness.Load();
    std::string shown;
    // The entry with data 0 is the end entry, not an image. The others hold image numbers counted
    // from 1, hence the - 1 into names.
    for (const std::int32_t image : harness.lstRight.Data()) {
        if (image != 0) {
            shown += names[static_cast<std::size_t>(image - 1)] + "\n";
        }
    }
    return shown;
}

// ini is nullopt for a folder without a settings file, which is not the same as a file that is
// there but empty.
struct StartCase {
    const char* name;
    int images;
    std::optional<std::string> ini;
};

TEST(SplashOrderShow, PrintsTheOrderTheWindowStartsWith) {
    const std::vector<StartCase> cases = {
        {"no settings file: every image", 3, std::nullopt},
        {"a saved order", 4,
         "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=4\r\nSequence1=3\r\nSequence2=1\r\n"
         "Sequence3=0\r\n"},
        {"not initialized, images added since: the default order", 4,
         "[Splash]\nNumImagesOnDisk=3\nSequence1=2\n"},
        {"not initialized, the same images: the stored order", 3,
         "[Splash]\nNumImagesOnDisk=3\nSequence1=2\n"},
        {"initialized, images added since: the stored order", 5,
         "[Splash]\nInitialized=1\nNumImagesOnDisk=3\nSequence1=2\nSequence2=1\n"},
        {"a slot naming no image is passed over", 3,
         "[Splash]\nInitialized=1\nNumImagesOnDisk=3\nSequence1=9\nSequence2=2\n"},
        {"an empty saved order", 3, "[Splash]\nInitialized=1\nNumImagesOnDisk=3\nSequence1=0\n"},
        {"the default order is capped at the 64 slots", 70, std::nullopt},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        const std::vector<std::string> names = Names(c.images);
        harness.AddImages(names);
        if (c.ini) {
            harness.WriteIni(*c.ini);
        }
        // The tool runs before the window is loaded, so it sees the files just as the case set
        // them up. The expected text then comes from the window itself on the same harness, which
        // ties the two together without writing out any order here.
        const OrderRun run = RunTool(harness, {"show"});
        EXPECT_EQ(run.status, kOrderToolDone);
        EXPECT_EQ(run.out, WindowStartingOrder(harness, names));
        EXPECT_EQ(run.err, "");
    }
}

// An empty ini means that no settings file exists at the start. windowOrder holds image numbers
// counted from 1.
struct SetCase {
    const char* name;
    std::string ini;
    std::vector<std::string> images;        // as given to set
    std::vector<std::int32_t> windowOrder;  // the same order made in the window
};

TEST(SplashOrderSet, WritesWhatTheWindowsOkWrites) {
    // The text mixes LF and CR LF, a comment, another section, a further key in [Splash] and a
    // sequence key in lower case. Tool and window must treat all of these alike for the files to
    // match.
    const std::string other = "; kept\n[Other]\nA = 1\n[Splash]\nDelay = 5\r\nsequence2=7\n";
    const std::vector<SetCase> cases = {
        {"a new file, by number and by name", "", {"3", "SPLASH0001.DAT", "2"}, {3, 1, 2}},
        {"a name in another letter case", "", {"splash0004.dat"}, {4}},
        {"an image twice", "", {"2", "2"}, {2, 2}},
        {"a file of other tools' lines", other, {"4", "1"}, {4, 1}},
        {"an empty order", other, {"--empty"}, {}},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> names = Names(4);
        // Tool and window each get a harness of their own with the same images and settings, so
        // neither save can affect the other.
        FormHarness tool;
        tool.AddImages(names);
        FormHarness window;
        window.AddImages(names);
        if (!c.ini.empty()) {
            tool.WriteIni(c.ini);
            window.WriteIni(c.ini);
        }
        std::vector<std::string> args{"set"};
        args.insert(args.end(), c.images.begin(), c.images.end());
        const OrderRun run = RunTool(tool, args);
        EXPECT_EQ(run.status, kOrderToolDone) << run.err;

        window.Load();
        // Removes the first entry until just the end entry is left, so the order can be built from
        // nothing whatever the settings file held.
        while (window.lstRight.ListCount() > 1) {
            window.lstRight.SetListIndex(0);
            window.form->cmdFromRight_Click();
        }
        // An image is added in front of the selected entry, so selecting the end entry each time
        // appends it: 3, 1, 2 grows as 3; 3, 1; 3, 1, 2. The index image - 1 relies on the left
        // list keeping its images when they are added, which also lets image 2 go in twice.
        for (const std::int32_t image : c.windowOrder) {
            window.lstLeft.SetListIndex(image - 1);
            window.lstRight.SetListIndex(window.lstRight.ListCount() - 1);
            window.form->cmdFromLeft_Click();
        }
        ASSERT_TRUE(window.PressOk());
        EXPECT_EQ(tool.Ini(), window.Ini());
    }
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* said;
};

TEST(SplashOrderSet, RefusesWhatCannotBeSavedAndLeavesTheFileAlone) {
    // 65 is one more than can be saved. Repeating image 1 is allowed in itself, so the length is
    // the sole reason to refuse.
    std::vector<std::string> tooMany{"set"};
    tooMany.insert(tooMany.end(), 65, "1");
    const std::vector<RefusedCase> cases = {
        {"no image named", {"set"}, "give --empty for an empty one"},
        {"an image not present", {"set", "1", "SPLASH999.DAT"}, "there is no image SPLASH999.DAT"},
        {"a number beyond the images", {"set", "5"}, "there is no image 5"},
        {"image 0", {"set", "0"}, "there is no image 0"},
        {"more than 64", tooMany, "the order holds 65 images, but at most 64 can be saved"},
    };
    // A valid saved order, compared in full after each run, so even a harmless rewrite of the file
    // would be noticed.
    const std::string before = "[Splash]\nInitialized=1\nNumImagesOnDisk=4\nSequence1=2\n";
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        harness.AddImages(Names(4));
        harness.WriteIni(before);
        const OrderRun run = RunTool(harness, c.args);
        EXPECT_EQ(run.status, kOrderToolRefused);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("nothing was saved"), std::string::npos) << run.err;
        EXPECT_EQ(harness.Ini(), before);
    }
}

// Image 1000 would be stored and read back, by the window and the splash component alike, as
// image 100.
TEST(SplashOrderSet, RefusesAnImageWhoseNumberWouldReadBackAsAnother) {
    FormHarness harness;
    const std::vector<std::string> names = Names(1000);
    harness.AddImages(names);
    // names[999] is SPLASH1000.DAT, image 1000. Image 999 still fits in three digits and comes
    // first, so the run also shows that one bad image stops the whole save: no settings file is
    // made.
    const OrderRun run = RunTool(harness, {"set", "999", names[999]});
    EXPECT_EQ(run.status, kOrderToolRefused);
    EXPECT_NE(run.err.find("the image " + names[999] + " cannot be saved"), std::string::npos)
        << run.err;
    EXPECT_EQ(harness.Ini(), std::nullopt);
}

TEST(SplashOrderSet, AFailedSaveSaysWhyAndHowToGetTheRights) {
    FormHarness harness;
    harness.AddImages(Names(2));
    // The fake file system fails when the settings file is replaced, with this text as the reason.
    // The denied flag marks it as a matter of rights, for which the message must also carry the
    // advice from RightsAdvice.
    harness.files.replaceFailure = "Permission denied";
    harness.files.replaceDenied = true;
    const OrderRun run = RunTool(harness, {"set", "2"});
    EXPECT_EQ(run.status, kOrderToolFailed);
    EXPECT_NE(run.err.find("could not be saved to /win/Vantory.INI: Permission denied."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("ask an administrator"), std::string::npos) << run.err;
}

struct ArgumentsCase {
    const char* name;
    std::vector<std::string> args;
};

TEST(SplashOrder, ArgumentsItDoesNotUnderstandShowTheUsage) {
    // These are faults in the command line itself, with a status of their own. A well-formed set
    // whose images can't be saved is refused instead, as is a bare "set".
    const std::vector<ArgumentsCase> cases = {
        {"nothing", {}},
        {"an unknown command", {"list"}},
        {"an unknown option", {"show", "--all"}},
        {"a folder option without its path", {"check", "--folder"}},
        {"images for show", {"show", "1"}},
        {"--empty with images", {"set", "--empty", "1"}},
    };
    for (const ArgumentsCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        harness.AddImages(Names(2));
        const OrderRun run = RunTool(harness, c.args);
        EXPECT_EQ(run.status, kOrderToolUsage);
        EXPECT_NE(run.err.find("usage: splash-order show"), std::string::npos) << run.err;
        EXPECT_EQ(harness.Ini(), std::nullopt);
    }
}

TEST(SplashOrderCheck, ExitStatusSaysWhetherThereIsAnythingToReport) {
    FormHarness harness;
    harness.AddImages(Names(3));
    harness.WriteIni("[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\n");
    EXPECT_EQ(RunTool(harness, {"check"}).status, kOrderToolDone);

    // Only the letter case of the section name differs from the file before. The whole error text
    // is compared, so this must be the one thing reported.
    harness.WriteIni("[SPLASH]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\n");
    const OrderRun run = RunTool(harness, {"check"});
    EXPECT_EQ(run.status, kOrderToolRefused);
    EXPECT_EQ(run.err,
              "/win/Vantory.INI: line 1: the section is named [SPLASH]; the programs write "
              "[Splash], and a tool that matches the letter case adds a second section\n");
    EXPECT_EQ(run.out, "");

    // Comes last because the harness is shared and its settings file can't be read from here on. A
    // check that could not be done has a different status from one that found something.
    harness.files.AddUnreadable(harness.IniPath());
    EXPECT_EQ(RunTool(harness, {"check"}).status, kOrderToolFailed);
}

}  // namespace
}  // namespace splash
