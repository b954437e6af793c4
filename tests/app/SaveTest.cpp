/*
 * Presses OK, Cancel or the close box on a loaded window and checks what reaches the settings
 * file, what the user is told and whether the program ends. Images, settings and language texts go
 * into the harness before Load; the order is then changed through the lists and buttons as a user
 * would do it. An OK that succeeds replaces the file once and ends the program. One that is
 * refused or fails shows a single message and leaves the window, the order and the file as they
 * were, so that OK can be pressed again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Layout.h"
#include "support/FormHarness.h"
#include "support/ListBoxContents.h"

namespace splash {
namespace {

using testing::FormHarness;
using testing::ListData;

// Counting from 101 keeps the numbers at three digits up to 899 images, so the names sort as text
// in the order of their numbers. With plain numbers, 10 would sort before 2.
std::vector<std::string> Names(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.push_back("SPLASH" + std::to_string(100 + i) + ".DAT");
    }
    return names;
}

// With no stored order the three images are shown in turn, and a 0 in slot 4 marks the end. Slots
// after the end are not written.
TEST(Save, OkWithoutSettingsFileWritesTheDefaultOrderAndEnds) {
    FormHarness h;
    h.AddImages(Names(3));
    h.Load();
    h.form->cmdOK_Click();

    EXPECT_EQ(h.Ini(),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=1\r\nSequence2=2\r\n"
              "Sequence3=3\r\nSequence4=0\r\n");
    EXPECT_EQ(h.files.replaceCount, 1) << "one save is one replacement";
    EXPECT_EQ(h.window.endProgramCount, 1);
}

// Only the values of the owned keys may change. The text has bare line feeds, a section name in
// lower case, a foreign key between two slots and another section with a Sequence1 of its own, and
// all of that must survive.
TEST(Save, OkKeepsEveryByteOutsideTheKeysItOwns) {
    FormHarness h;
    h.AddImages(Names(3));
    h.WriteIni(
        "; written by hand\n[Display]\nMode=7\n\n[splash]\nInitialized=1\nNumImagesOnDisk=3\n"
        "Sequence1=2\nColour = blue\nSequence2=0\nSequence3=3\n\n[Tail]\nSequence1=9\n");
    h.Load();
    // The stored order is image 2 alone, since Sequence2=0 ends it and Sequence3=3 lies behind the
    // end. Image 3 goes in above the selected entry.
    h.lstLeft.SetListIndex(2);
    h.form->cmdFromLeft_Click();  // above image 2: order 3, 2
    h.form->cmdOK_Click();

    // Slots 1 and 2 take the new order 3, 2, and slot 3 goes from 3 to 0 to end it.
    EXPECT_EQ(h.Ini(),
              "; written by hand\n[Display]\nMode=7\n\n[splash]\nInitialized=1\nNumImagesOnDisk=3\n"
              "Sequence1=3\nColour = blue\nSequence2=2\nSequence3=0\n\n[Tail]\nSequence1=9\n");
}

TEST(Save, SavesExactlyWhatTheShowOrderHolds) {
    struct Row {
        const char* name;
        int images;
        std::vector<std::int32_t> order;
        std::vector<std::int16_t> expectedSlots;  // the first slots; the rest must be 0
    };
    const Row rows[] = {
        {"only the placeholder saves an empty order", 2, {}, {0}},
        {"repetitions are kept", 3, {2, 2, 1, 2}, {2, 2, 1, 2, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormHarness h;
        h.LoadWithOrder(Names(row.images), row.order, 0, 0);
        h.form->cmdOK_Click();

        // Walks through every slot, not just those expected, so that leftovers behind the end
        // would be noticed.
        for (int i = 1; i <= kSequenceSlotCount; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            // Slots count from 1 and the vector from 0. In the second row slot 5 is the listed 0
            // and slot 6 onwards falls back to 0.
            EXPECT_EQ(h.form->Settings().Slot(i),
                      k < row.expectedSlots.size() ? row.expectedSlots[k] : 0)
                << "slot " << i;
        }
        EXPECT_TRUE(h.window.Ended());
    }
}

// The largest order that fits. It uses up the last slot, so no room is left for the closing 0 and
// the order ends with the slots themselves.
TEST(Save, SixtyFourImagesFillEverySlot) {
    FormHarness h;
    h.AddImages(Names(64));
    h.Load();
    h.form->cmdReset_Click();
    h.form->cmdOK_Click();

    const std::string ini = *h.Ini();
    EXPECT_NE(ini.find("Sequence64=64\r\n"), std::string::npos);
    EXPECT_EQ(ini.find("=0\r\n"), std::string::npos) << "no slot ends the order";
    EXPECT_TRUE(h.window.Ended());
}

TEST(Save, MoreThanSixtyFourImagesAreRefusedWithAMessage) {
    FormHarness h;
    h.AddImages(Names(65));
    h.Load();
    h.form->cmdReset_Click();
    h.form->cmdOK_Click();

    // Has to stop the test on failure, because the next lines read the first message.
    ASSERT_EQ(h.window.messages.size(), 1u);
    EXPECT_NE(h.window.messages[0].prompt.find("65"), std::string::npos);
    EXPECT_NE(h.window.messages[0].prompt.find("64"), std::string::npos);
    EXPECT_FALSE(h.window.Ended());
    EXPECT_EQ(h.files.replaceCount, 0);
    // 65 images and the placeholder.
    EXPECT_EQ(h.lstRight.ListCount(), 66) << "the order stays as it was";

    // Taking out one entry leaves 64, exactly the limit, and the same window can then save.
    h.lstRight.SetListIndex(0);
    h.form->cmdFromRight_Click();
    h.form->cmdOK_Click();
    EXPECT_TRUE(h.window.Ended()) << "64 images are saved";
}

// Slots are read back as at most 3 characters, by the program and by the splash component:
// image 1000 would be saved as Sequence1=1000 and shown as image 100. Adding it stays possible;
// OK names it and keeps the window and the order.
TEST(Save, AnImageNumberThatWouldReadBackAsAnotherIsRefusedByName) {
    FormHarness h;
    std::vector<std::string> names;
    // Five-digit numbers keep 1001 names in numeric order when sorted as text.
    for (int i = 1; i <= 1001; ++i) {
        names.push_back("SPLASH" + std::to_string(10000 + i) + ".DAT");
    }
    h.AddImages(names);
    h.WriteIni(
        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=1001\r\nSequence1=2\r\n"
        "Sequence2=0\r\n");
    h.Load();
    // Selecting the last entry, the placeholder, makes each image go in just before it, so the
    // three end up in the order they are listed here. Image n is row n - 1 of lstLeft.
    for (const int image : {1001, 1000, 999}) {
        h.lstLeft.SetListIndex(image - 1);
        h.lstRight.SetListIndex(h.lstRight.ListCount() - 1);
        h.form->cmdFromLeft_Click();
    }
    ASSERT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{2, 1001, 1000, 999, 0}));
    const std::optional<std::string> before = h.Ini();
    h.form->cmdOK_Click();

    ASSERT_EQ(h.window.messages.size(), 1u);
    // Images 1001 and 1000 are both too high; the message names the one that comes first in the
    // order, image 1001.
    EXPECT_EQ(h.window.messages[0].prompt,
              "The image SPLASH11001.DAT cannot be saved in the show order: only the first 999 "
              "images can be. Remove it from the show order and press OK again.");
    EXPECT_FALSE(h.window.Ended());
    EXPECT_EQ(h.Ini(), before);
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{2, 1001, 1000, 999, 0}));

    // Entry 1 is removed twice: after 1001 is gone, 1000 has moved up into its place. That leaves
    // 2, 999, so 999 is saved in slot 2.
    for (int removed = 0; removed < 2; ++removed) {
        h.lstRight.SetListIndex(1);
        h.form->cmdFromRight_Click();
    }
    h.form->cmdOK_Click();
    EXPECT_TRUE(h.window.Ended()) << "999 reads back as itself";
    EXPECT_NE(h.Ini().value_or("").find("Sequence2=999\r\n"), std::string::npos);
}

// OK carries the shield only when trying showed that the settings file needs an administrator's
// rights; a program that has them, or one that could not tell, shows none.
TEST(Save, OkIsMarkedWhenTheSettingsFileNeedsAnAdministratorsRights) {
    const struct {
        const char* name;
        WriteAccess access;
        bool marked;
    } rows[] = {
        {"writable", WriteAccess::Allowed, false},
        {"refused for lack of rights", WriteAccess::DeniedForLackOfRights, true},
        {"not found out", WriteAccess::Unknown, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FormHarness h;
        h.AddImages(Names(2));
        // Set before Load, because the mark is expected as soon as the window is loaded.
        h.files.writeAccess = row.access;
        h.Load();
        using Operation = FakeFormControls::Operation;
        // Stays empty for the unmarked rows, so even a call that sets the mark to false would
        // fail.
        std::vector<FakeFormControls::Call> expected;
        if (row.marked) {
            expected.push_back(
                {Operation::SetControlElevationRequired, ControlPosition("cmdOK"), "true"});
        }
        EXPECT_EQ(h.controls.CallsOf(Operation::SetControlElevationRequired), expected);
    }
}

TEST(Save, AFailedSaveSaysWhyKeepsTheWindowOpenAndLosesNothing) {
    FormHarness h;
    h.AddImages(Names(3));
    const std::string before = "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\n";
    h.WriteIni(before);
    h.Load();
    h.form->cmdReset_Click();
    // Makes the fake file system fail the replacement with this reason, which must then appear in
    // the message.
    h.files.replaceFailure = "No space left on device";
    h.form->cmdOK_Click();

    ASSERT_EQ(h.window.messages.size(), 1u);
    EXPECT_NE(h.window.messages[0].prompt.find(h.IniPath()), std::string::npos);
    EXPECT_NE(h.window.messages[0].prompt.find("No space left on device"), std::string::npos);
    EXPECT_EQ(h.window.messages[0].style, kMbIconExclamation);
    EXPECT_EQ(h.window.messages[0].title, "Mordavel")
        << "the window's caption, without a language file";
    EXPECT_FALSE(h.window.Ended());
    EXPECT_EQ(h.Ini(), before);
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{1, 2, 3, 0}));

    // Nothing but the cause is changed, so the second OK shows that the order from Reset was still
    // there to be saved.
    h.files.replaceFailure.reset();
    h.form->cmdOK_Click();
    EXPECT_TRUE(h.window.Ended()) << "once the cause is gone, OK saves";
    EXPECT_NE(h.Ini()->find("Sequence3=3"), std::string::npos);
}

// Both messages of OK are language texts of their own, so a translated window never shows an
// English box; without a language file they are the English ones.
TEST(Save, TheMessagesOfOkComeFromTheLanguageFile) {
    // The whole message is compared, so prompt, title and icon must all match.
    struct Row {
        const char* name;
        int images;
        bool saveFails;
        std::string languageFile;
        FakeWindow::Message expected;
    };
    const std::string ini = "/win/Vantory.INI";
    // %1 and %2 are filled in with the count and the limit, or with the path and the reason. The
    // language file spells the line break as a backslash and an r, which comes out as a carriage
    // return and a line feed. A text missing from the file falls back to English, as the title
    // does in the last row.
    const std::vector<Row> rows = {
        {"too many, in English",
         65,
         false,
         "",
         {"The show order holds 65 images, but at most 64 can be saved. Remove some of them and "
          "press OK again.",
          "Mordavel", kMbIconExclamation}},
        {"too many, translated",
         65,
         false,
         "TooManyImages,Text,%1 images, %2 au plus.\r\nMessageBox,Text,Mordavel (fr)\r\n",
         {"65 images, 64 au plus.", "Mordavel (fr)", kMbIconExclamation}},
        {"save failed, in English",
         3,
         true,
         "",
         {"The show order could not be saved to " + ini + ": Disk full.", "Mordavel",
          kMbIconExclamation}},
        {"save failed, translated, line break and all",
         3,
         true,
         "SaveFailed,Text,Impossible d'enregistrer %1 :\\r%2\r\n",
         {"Impossible d'enregistrer " + ini + " :\r\nDisk full", "Mordavel", kMbIconExclamation}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormHarness h;
        h.AddImages(Names(row.images));
        if (!row.languageFile.empty()) {
            h.AddLanguageFile(row.languageFile);
        }
        h.Load();
        h.form->cmdReset_Click();
        if (row.saveFails) {
            h.files.replaceFailure = "Disk full";
        }
        h.form->cmdOK_Click();
        ASSERT_EQ(h.window.messages.size(), 1u);
        EXPECT_EQ(h.window.messages[0], row.expected);
        EXPECT_FALSE(h.window.Ended());
    }
}

TEST(Save, CancelAndTheCloseBoxWriteNothing) {
    // Runs the same steps through a pointer to each of the two handlers.
    for (void (FrmSelect::*leave)() : {&FrmSelect::cmdCancel_Click, &FrmSelect::CloseBox}) {
        FormHarness h;
        h.AddImages(Names(3));
        h.Load();
        // Puts a step into the window before it is left, so that there is an edit which could
        // wrongly be saved.
        h.form->cmdReset_Click();
        (h.form.get()->*leave)();

        EXPECT_EQ(h.window.endProgramCount, 1);
        EXPECT_FALSE(h.Ini().has_value());
        EXPECT_EQ(h.files.replaceCount, 0);
    }
}

// Goes through the file and not through memory: the second window has a harness of its own and
// receives only the text that the first one saved.
TEST(Save, TheSavedOrderIsShownAtTheNextStart) {
    FormHarness first;
    first.AddImages(Names(3));
    first.Load();
    // Moves image 1 below image 2, so the saved order 2, 1, 3 differs from the default and cannot
    // appear by chance.
    first.lstRight.SetListIndex(0);
    first.form->cmdDown_Click();
    first.form->cmdOK_Click();

    FormHarness second;
    second.AddImages(Names(3));
    second.WriteIni(*first.Ini());
    second.Load();
    EXPECT_EQ(ListData(second.lstRight), (std::vector<std::int32_t>{2, 1, 3, 0}));
}

}  // namespace
}  // namespace splash
