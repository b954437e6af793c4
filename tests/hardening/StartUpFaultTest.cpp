// Faults of the program's folder after start-up and at start-up, on real files: images that go
// away, language files that cannot be read, and far more images than the catalogue holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "hardening/RealFiles.h"
#include "support/BitmapWriter.h"
#include "support/ChildProcess.h"

namespace splash {
namespace {

namespace fs = std::filesystem;
using testing::RealFiles;

// Each fault strikes after Load, when SPLASH2.DAT is already on the list, so the click on its
// entry is what meets the damage. The preview must go empty without a message, and the other
// images and OK must still work.
TEST(ImageFaults, ImageThatChangedAfterStartUpLeavesThePreviewEmptySilently) {
    struct Row {
        const char* name;
        std::function<void(const std::string& path)> fault;
    };
    const Row rows[] = {
        {"deleted", [](const std::string& path) { fs::remove(path); }},
        {"replaced by a folder",
         [](const std::string& path) {
             // The file has to go first, as a folder cannot be created over it.
             fs::remove(path);
             fs::create_directory(path);
         }},
        {"replaced by a file that is not a bitmap",
         [](const std::string& path) { testing::WriteBytes(path, "GIF89a"); }},
        {"emptied", [](const std::string& path) { testing::WriteBytes(path, ""); }},
        {"replaced by a fifo (never waited on)",
         [](const std::string& path) {
             // mkfifo fails on a path that exists, and its result is not looked at here: without
             // the removal the row would run on the intact image. A plain open of a fifo for
             // reading waits for a writer, so a preview that did so would hang the test.
             fs::remove(path);
             ::mkfifo(path.c_str(), 0644);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RealFiles h;
        h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"});
        h.Load();
        // Shows that the preview works before the fault; otherwise the empty picture below would
        // prove nothing.
        ASSERT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH1.DAT"));
        row.fault(h.programFolder + "/SPLASH2.DAT");

        // List indexes start at 0, so entry 1 is SPLASH2.DAT, the damaged one.
        h.lstLeft.UserClick(1);
        EXPECT_EQ(h.imgPreview.picture, std::nullopt);
        h.lstLeft.UserClick(2);
        EXPECT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH3.DAT")) << "the window goes on";
        EXPECT_TRUE(h.window.messages.empty());
        EXPECT_TRUE(h.PressOk());
        // Still 3, although one of the images can no longer be shown: the save does not count the
        // files again.
        EXPECT_NE(h.Ini()->find("NumImagesOnDisk=3"), std::string::npos)
            << "the images counted at start-up";
    }
}

TEST(LanguageFaults, LanguageFileThatCannotBeUsedLeavesTheLayoutTexts) {
    struct Row {
        const char* name;
        std::function<void(RealFiles&)> setUp;
        std::string caption;  // of lblLeft after start-up
    };
    // The first row is the control. The others expect the text the label had from the start, which
    // they would also find if language files were never read at all.
    const Row rows[] = {
        {"a readable file changes the caption (the fixture works)",
         [](RealFiles& h) { h.AddLanguageFile("frmSelect,lblLeft,Bilder\r\n"); }, "Bilder"},
        {"a folder", [](RealFiles& h) { fs::create_directory(h.LanguagePath()); },
         "Available images"},
        {"an empty file", [](RealFiles& h) { testing::WriteBytes(h.LanguagePath(), ""); },
         "Available images"},
        {"shorter than the header",
         [](RealFiles& h) { testing::WriteBytes(h.LanguagePath(), "TL"); }, "Available images"},
        {"a fifo (never waited on)", [](RealFiles& h) { ::mkfifo(h.LanguagePath().c_str(), 0644); },
         "Available images"},
        {"a link to nowhere",
         [](RealFiles& h) { fs::create_symlink(h.dir / "nowhere", h.LanguagePath()); },
         "Available images"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RealFiles h;
        h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        // Must come before Load, which is where the language file takes effect.
        row.setUp(h);
        h.Load();
        // Control 0 is lblLeft, added by the RealFiles constructor.
        EXPECT_EQ(h.controls.controls[0].caption, row.caption);
        EXPECT_EQ(h.lstLeft.ListCount(), 2) << "start-up goes on";
        EXPECT_FALSE(h.window.Ended());
    }
}

// Permissions do not bind root, so the start-up runs in a child as an ordinary user.
TEST(LanguageFaults, UnreadableLanguageFileLeavesTheLayoutTexts) {
    RealFiles h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
    h.AddLanguageFile("frmSelect,lblLeft,Bilder\r\n");
    ::chmod(h.LanguagePath().c_str(), 0);
    // What Load changes in the child's memory does not reach this process, so the result carries
    // it back: ok holds the checks, reason holds the caption.
    const auto outcome = testing::RunUnprivileged(
        [&]() -> IoResult {
            h.Load();
            const std::string caption = h.controls.controls[0].caption;
            const bool started = h.lstLeft.ListCount() == 2 && !h.window.Ended();
            return IoResult{started && h.form->Lang().LangCount() == 0, caption};
        },
        h.dir.Path());
    if (!outcome) {
        GTEST_SKIP() << "cannot run a child as an ordinary user here, and permissions do not bind "
                        "root";
    }
    EXPECT_TRUE(outcome->ok) << "started with an empty language table";
    EXPECT_EQ(outcome->reason, "Available images");
}

// More matching files than image numbers reach: the catalogue takes the first 32,767 by name,
// the default order the first 64, and a save works as usual.
TEST(ManyImages, FortyThousandImageFilesStartAndSave) {
    RealFiles h;
    constexpr int kFiles = 40000;
    for (int i = 1; i <= kFiles; ++i) {
        // Padding to five digits makes the order by name the order by number. Without it,
        // SPLASH10.DAT would sort before SPLASH2.DAT, and the entries checked below would be
        // others.
        char name[32];
        std::snprintf(name, sizeof name, "/SPLASH%05d.DAT", i);
        // The unnamed stream creates an empty file and closes it at the end of the statement, so
        // the loop never holds thousands of files open.
        std::ofstream(h.programFolder + name);
    }
    h.Load();
    ASSERT_FALSE(h.window.Ended());
    EXPECT_EQ(h.form->ImageCount(), kMaxImages);
    ASSERT_EQ(h.lstLeft.ListCount(), kMaxImages);
    EXPECT_EQ(h.lstLeft.List(0), " SPLASH00001.DAT");
    // The last index is 32766 and holds number 32767; the remaining 7,233 of the 40,000 files are
    // left out.
    EXPECT_EQ(h.lstLeft.List(kMaxImages - 1), " SPLASH32767.DAT");
    EXPECT_EQ(h.form->Settings().ImagesOnDisk, kMaxImages);
    std::vector<std::int32_t> defaultOrder;
    for (int i = 1; i <= 64; ++i) {
        defaultOrder.push_back(i);
    }
    // The list closes with an entry whose data is 0, so it has 65 entries for 64 images.
    defaultOrder.push_back(0);
    EXPECT_EQ(h.lstRight.Data(), defaultOrder);
    EXPECT_EQ(h.imgPreview.picture, std::nullopt) << "empty files are not bitmaps";

    EXPECT_TRUE(h.PressOk());
    const std::string ini = h.Ini().value_or("");
    EXPECT_TRUE(ini.starts_with("[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=32767\r\n")) << ini;
    // With 64 images in the order, the closing 0 of the list is not written as a Sequence65. A
    // shorter order does get its zero: two images end with Sequence3=0, as in kResetOrderIni.
    EXPECT_TRUE(ini.ends_with("\r\nSequence64=64\r\n")) << ini;
}

}  // namespace
}  // namespace splash
