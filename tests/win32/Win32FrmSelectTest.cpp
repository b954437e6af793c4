/*
 * Drives the select form's logic over the real Win32 dialog, screen and window, on files in the
 * test's own folders, and also runs the shared file suite on Windows folders. Setup writes three
 * bitmaps and loads the form; tests then click entries through window messages or call the form's
 * handlers directly. Results are read from the dialog's lists and picture, from the window's ended
 * state and from the saved settings file.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "support/BitmapWriter.h"
#include "support/FrmSelectOnFilesSuite.h"
#include "support/ListBoxContents.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Screen.h"
#include "win32/Win32Window.h"

namespace splash::testing {

// The window's logic with fake controls over Windows files.
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FrmSelectOnFiles, Win32Folders);

namespace {

// The window's logic on the Win32 adapters, as the program puts them together, over a program
// folder of three bitmaps and a settings folder of the test's own.
class Win32FrmSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The widths 60, 120 and 180 let a test tell from the shown bitmap which image it is. The
        // files have to exist before Load, which lists them.
        for (int i = 1; i <= 3; ++i) {
            folders_.Write(folders_.programFolder + "\\SPLASH" + std::to_string(i) + ".DAT",
                           BitmapBytes(Bitmap(60 * i, 30)));
        }
        form_.Load();
        PumpMessages();
    }

    // The order of these members matters: later ones are built from earlier ones, and form_ comes
    // last because it is handed parts of all the others. Destruction runs the other way.
    Win32Folders folders_;
    Win32Screen screen_;
    Win32FrmSelectDialog dialog_{screen_};
    Win32Window window_{dialog_.Handle(), screen_};
    Win32FormControls controls_{dialog_};
    IniProfile profile_{folders_.files};
    QPro qpro_{folders_.files};
    FrmSelect form_{FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(),
                                      screen_, window_, controls_, folders_.files, profile_,
                                      qpro_}};
};

TEST_F(Win32FrmSelectTest, LoadFillsBothListsAndPreviewsTheFirstImage) {
    EXPECT_EQ(ListTexts(dialog_.lstLeft()),
              (std::vector<std::string>{" SPLASH1.DAT", " SPLASH2.DAT", " SPLASH3.DAT"}));
    EXPECT_EQ(ListData(dialog_.lstRight()), (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(dialog_.lstLeft().ListIndex(), 0);
    ASSERT_NE(dialog_.imgPreview().Picture(), nullptr);
    BITMAP shown{};
    GetObjectW(dialog_.imgPreview().Picture(), sizeof(shown), &shown);
    EXPECT_EQ(shown.bmWidth, 60);
    EXPECT_FALSE(window_.Ended());
}

TEST_F(Win32FrmSelectTest, ClickingAnEntryPreviewsItAndOkSavesTheEditedOrder) {
    HWND left = dialog_.lstLeft().Handle();
    ClickAt(left, EntryCentre(left, 2));
    BITMAP shown{};
    GetObjectW(dialog_.imgPreview().Picture(), sizeof(shown), &shown);
    EXPECT_EQ(shown.bmWidth, 180) << "the third image";

    // The right list holds 1, 2, 3, 0; moving index 2 up gives 1, 3, 2, 0, which are the Sequence
    // values expected below.
    dialog_.lstRight().SetListIndex(2);
    form_.cmdUp_Click();
    form_.cmdOK_Click();
    EXPECT_TRUE(window_.Ended());
    EXPECT_EQ(folders_.files.ReadFile(folders_.settingsFolder + "\\Vantory.INI", 1000),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=3\r\n"
              "Sequence3=2\r\nSequence4=0\r\n");
}

// Windows' own loader reads past the end of a file that claims more than it holds; the preview
// never hands it one.
TEST_F(Win32FrmSelectTest, ABitmapItsFileCannotHoldIsNeverLoadedAndTheWindowGoesOn) {
    struct Row {
        const char* name;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"header claims 60000 x 60000 pixels", BitmapHeaders(Bitmap(60000, 60000))},
        {"headers without their pixels", BitmapHeaders(Bitmap(100, 100))},
    };
    HWND left = dialog_.lstLeft().Handle();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WriteWholeFile(folders_.programFolder + "\\SPLASH2.DAT", row.bytes));
        ClickAt(left, EntryCentre(left, 1));
        EXPECT_EQ(dialog_.imgPreview().Picture(), nullptr);
        // Besides showing that a good image still loads, this moves the selection off entry 1, so
        // the next row's click there changes the selection again; a click on the entry already
        // selected raises nothing.
        ClickAt(left, EntryCentre(left, 2));
        EXPECT_NE(dialog_.imgPreview().Picture(), nullptr) << "the next image shows";
    }
    EXPECT_FALSE(window_.Ended());
}

}  // namespace
}  // namespace splash::testing
