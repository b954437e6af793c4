/*
 * Checks the state of the program's window once start-up has run: the two lists, the preview, the
 * language texts, the window's place and the message for a folder without images. A case fills a
 * FormHarness with image files, settings, a language file or screen sizes, calls its load, and
 * then reads back what the fakes recorded. The set-up has to come before the load, because
 * start-up reads it there. Images go by their number in name order, counted from 1, and that
 * number links the settings' Sequence values to the data of the list entries. A 0 closes the show
 * order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/FormHarness.h"
#include "support/ListBoxContents.h"

namespace splash {
namespace {

using testing::FormHarness;
using testing::ListData;
using testing::ListTexts;

TEST(Startup, WithoutSettingsFileBothListsShowEveryImageInNameOrder) {
    FormHarness h;
    // Added out of order on purpose. Names compare character by character, not by their number, so
    // SPLASH10 comes before SPLASH2.
    h.AddImages({"SPLASH2.DAT", "SPLASH10.DAT", "SPLASH1.DAT"});
    h.Load();

    const std::vector<std::string> images = {" SPLASH1.DAT", " SPLASH10.DAT", " SPLASH2.DAT"};
    EXPECT_EQ(ListTexts(h.lstLeft), images);
    EXPECT_EQ(ListData(h.lstLeft), (std::vector<std::int32_t>{1, 2, 3}));
    // Without stored settings the show order is every image, followed by the entry with no text
    // and data 0 that marks its end.
    std::vector<std::string> showOrder = images;
    showOrder.push_back("");
    EXPECT_EQ(ListTexts(h.lstRight), showOrder);
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{1, 2, 3, 0}));
    EXPECT_EQ(h.lstLeft.ListIndex(), 0);
    EXPECT_EQ(h.lstRight.ListIndex(), 0);
    EXPECT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH1.DAT"));
    EXPECT_FALSE(h.window.Ended());
    EXPECT_TRUE(h.window.messages.empty());
    EXPECT_EQ(h.files.replaceCount, 0) << "start-up never writes";
}

// A name the system gives in bytes that are not UTF-8 is shown with a replacement character, but
// the file is still opened by the name it has.
TEST(Startup, ANameThatIsNotUtf8IsShownReadablyAndPreviewedByItsOwnBytes) {
    FormHarness h;
    // The byte E9 sorts after the digit 1, so the odd name is image 2, which Sequence1=2 puts in
    // the show order.
    h.AddImages({"SPLASH\xE9.DAT", "SPLASH1.DAT"});
    h.WriteIni("[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\nSequence2=0\r\n");
    h.Load();

    EXPECT_EQ(ListTexts(h.lstLeft),
              (std::vector<std::string>{" SPLASH1.DAT", " SPLASH\xEF\xBF\xBD.DAT"}));
    EXPECT_EQ(ListTexts(h.lstRight), (std::vector<std::string>{" SPLASH\xEF\xBF\xBD.DAT", ""}));
    // ImageFiles() counts from 0, so image 2 is at index 1. It keeps the raw byte; only the list's
    // text has the replacement character, which is EF BF BD in UTF-8.
    EXPECT_EQ(h.form->ImageFiles()[1], "SPLASH\xE9.DAT");
    // Start-up leaves the left list's first image on view, so the other one must be selected
    // before its bytes can be checked. Opening it by the shown text would look for a file that
    // does not exist.
    h.lstLeft.SetListIndex(1);
    EXPECT_EQ(h.imgPreview.picture, h.ImageBytes("SPLASH\xE9.DAT"));
}

// Wherever such names stand among the others, each shows its own replacement; a name in UTF-8
// shows as it is.
TEST(Startup, NamesThatAreNotUtf8AmongOthersEachShowTheirOwnText) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2\xFF.DAT", "SPLASH3.DAT", "SPLASH\xC3\xA9.DAT",
                 "SPLASH\xE9\xE9.DAT"});
    h.Load();

    // Each stray byte gets a replacement of its own, so two E9 bytes give two characters, while C3
    // A9 is valid UTF-8 and passes unchanged. The order follows the raw bytes: 31, 32, 33, C3, E9.
    EXPECT_EQ(
        ListTexts(h.lstLeft),
        (std::vector<std::string>{" SPLASH1.DAT", " SPLASH2\xEF\xBF\xBD.DAT", " SPLASH3.DAT",
                                  " SPLASH\xC3\xA9.DAT", " SPLASH\xEF\xBF\xBD\xEF\xBF\xBD.DAT"}));
    EXPECT_EQ(ListData(h.lstLeft), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST(Startup, ShowsTheStoredOrderAndPreviewsRightThenLeft) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"});
    h.WriteIni(
        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=3\r\nSequence2=1\r\n"
        "Sequence3=0\r\n");
    h.Load();

    EXPECT_EQ(ListTexts(h.lstRight),
              (std::vector<std::string>{" SPLASH3.DAT", " SPLASH1.DAT", ""}));
    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{3, 1, 0}));
    // lstRight's first entry is shown first, then lstLeft's, which stays on view.
    EXPECT_EQ(h.imgPreview.loads,
              (std::vector<std::string>{h.ImageBytes("SPLASH3.DAT"), h.ImageBytes("SPLASH1.DAT")}));
    EXPECT_EQ(h.lstRight.clickCount, 1);
    EXPECT_EQ(h.lstLeft.clickCount, 1);
}

// With two images, 7 is too high and -1 too low. Both are skipped without ending the order, which
// only the 0 in Sequence5 does: 7, 2, -1, 1, 0 becomes 2, 1, 0.
TEST(Startup, StoredSlotsThatNameNoImageArePassedOver) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
    h.WriteIni(
        "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=7\r\nSequence2=2\r\n"
        "Sequence3=-1\r\nSequence4=1\r\nSequence5=0\r\n");
    h.Load();

    EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{2, 1, 0}));
}

// An order that is stored but empty differs from having no settings: it stays empty and is not
// filled with all the images.
TEST(Startup, AnEmptySavedOrderShowsOnlyThePlaceholderEntry) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT"});
    h.WriteIni("[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=1\r\nSequence1=0\r\n");
    h.Load();

    EXPECT_EQ(ListTexts(h.lstRight), (std::vector<std::string>{""}));
    EXPECT_EQ(h.lstRight.ListIndex(), 0);
    // The end entry is selected but has no picture, so the single load comes from the left list.
    EXPECT_EQ(h.imgPreview.loads, (std::vector<std::string>{h.ImageBytes("SPLASH1.DAT")}));
}

TEST(Startup, WithoutImagesShowsTheMessageAndEndsWithoutWriting) {
    FormHarness h;
    const std::string before = "[Splash]\r\nInitialized=1\r\nSequence1=2\r\n";
    h.WriteIni(before);
    bool windowEmptyWhileMessageOpen = false;
    // Runs while the message is open, which is the only moment to see that the program has not
    // ended yet and that no list was filled beforehand.
    h.window.onMessageBox = [&](const auto&) {
        windowEmptyWhileMessageOpen = h.lstLeft.ListCount() == 0 && !h.window.Ended();
    };
    h.Load();

    // An ASSERT, because the next check indexes messages[0], which must exist.
    ASSERT_EQ(h.window.messages.size(), 1u);
    EXPECT_EQ(
        h.window.messages[0],
        (FakeWindow::Message{"No splash images (SPLASH*.DAT) were found in /prog.\r\nPut them "
                             "in that folder and start the program again.",
                             "Mordavel", 64}))
        << "not a blank box: without language texts the program says what it looked for, and where";
    EXPECT_TRUE(windowEmptyWhileMessageOpen);
    EXPECT_EQ(h.window.endProgramCount, 1);
    EXPECT_EQ(h.lstRight.ListCount(), 0) << "no placeholder entry is added";
    EXPECT_EQ(h.imgPreview.loads.size(), 0u);
    // The settings name an image that is not there, yet they must survive unchanged, so that the
    // user's order is still stored once the images are back.
    EXPECT_EQ(h.Ini(), before);
    EXPECT_EQ(h.files.replaceCount, 0);
}

TEST(Startup, TheNoImagesMessageTakesItsTextsFromTheLanguageFile) {
    FormHarness h;
    h.AddLanguageFile("NoImages,x,Keine Bilder gefunden.\r\nMessageBox,x,Hinweis\r\n");
    h.Load();

    ASSERT_EQ(h.window.messages.size(), 1u);
    EXPECT_EQ(h.window.messages[0], (FakeWindow::Message{"Keine Bilder gefunden.", "Hinweis", 64}));
}

// The designed texts win where the language file has them; where it has none, the program's own
// text (itself a language text) and the window's caption stand in.
TEST(Startup, TheNoImagesMessageNeverShowsAnEmptyTextOrTitle) {
    struct Row {
        const char* name;
        std::string programFolder;
        // nullopt means no language file at all, as opposed to a file that lacks the text.
        std::optional<std::string> languageFile;
        FakeWindow::Message expected;
    };
    const std::string english =
        " were found in /opt/splash.\r\nPut them in that folder and start "
        "the program again.";
    // The text is chosen in this order: NoImages, then NoImagesFound, then the built-in English.
    // An empty value counts as missing. In NoImagesFound, %1 becomes the file pattern and %2 the
    // program folder; a text may leave one out, as the row with only %2 does. The title is chosen
    // separately, so a translated title can stand over an English text.
    const std::vector<Row> rows = {
        {"a title but no text",
         "/opt/splash",
         "MessageBox,x,Hinweis\r\n",
         {"No splash images (SPLASH*.DAT)" + english, "Hinweis", 64}},
        {"a text but no title",
         "/opt/splash",
         "NoImages,x,Keine Bilder.\r\n",
         {"Keine Bilder.", "Mordavel", 64}},
        {"an empty text is no text",
         "/opt/splash",
         "NoImages,x,\r\nMessageBox,x,\r\n",
         {"No splash images (SPLASH*.DAT)" + english, "Mordavel", 64}},
        {"our own text translated, the values filled in",
         "/opt/splash",
         "NoImagesFound,x,Keine Bilder (%1) in %2.\r\n",
         {"Keine Bilder (SPLASH*.DAT) in /opt/splash.", "Mordavel", 64}},
        {"the designed text wins over our own",
         "/opt/splash",
         "NoImagesFound,x,Keine Bilder in %2.\r\nNoImages,x,Keine Bilder.\r\n",
         {"Keine Bilder.", "Mordavel", 64}},
        {"a folder name that is not UTF-8 is shown with replacement characters",
         "/opt/s\xE9",
         std::nullopt,
         {"No splash images (SPLASH*.DAT) were found in /opt/s\xEF\xBF\xBD.\r\nPut them in that "
          "folder and start the program again.",
          "Mordavel", 64}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new harness for each row, so that the counts of messages and program ends start at
        // zero.
        FormHarness h;
        h.files.programFolder = row.programFolder;
        if (row.languageFile) {
            h.AddLanguageFile(*row.languageFile);
        }
        h.Load();
        ASSERT_EQ(h.window.messages.size(), 1u);
        EXPECT_EQ(h.window.messages[0], row.expected);
        EXPECT_EQ(h.window.endProgramCount, 1);
    }
}

TEST(Startup, LanguageTextsReachTheWindowBeforeItIsShown) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT"});
    // AddControl returns the control's index, which is used below to find its caption again.
    const int ok = h.controls.AddControl(ControlKind::PushButton, "cmdOK");
    // The line whose second field is frmSelect itself sets the window's caption; the others name a
    // control.
    h.AddLanguageFile("frmSelect,frmSelect,Auswahl\r\nfrmSelect,cmdOK,Speichern\r\n");
    h.Load();

    EXPECT_EQ(h.controls.caption, "Auswahl");
    EXPECT_EQ(h.controls.controls[static_cast<std::size_t>(ok)].caption, "Speichern");
}

// The arrows swap so that each still points from where an entry comes to where it goes; a
// language text for a button still wins, and the screen-reader names stay.
TEST(Startup, ALanguageFileThatReadsRightToLeftMirrorsTheWindowBeforeItsTexts) {
    struct Row {
        const char* name;
        const char* file;
        bool mirrored;
        const char* add;
        const char* remove;
    };
    // The key is matched without regard to letter case or surrounding spaces, but the value must
    // be exactly 1: "1 " with a trailing space does not mirror. The last row shows the order of
    // steps: mirroring first sets "<" and ">", then the file's text replaces "<" with "<<". The
    // other way round, the swap would overwrite the translator's arrow.
    const std::vector<Row> rows = {
        {"no such line", "frmSelect,cmdOK,OK\r\n", false, "", ""},
        {"the line", "frmSelect,frmSelect.RightToLeft,1\r\n", true, "<", ">"},
        {"letter case", "FRMSELECT, frmselect.righttoleft ,1\r\n", true, "<", ">"},
        {"another text", "frmSelect,frmSelect.RightToLeft,0\r\n", false, "", ""},
        {"not exactly 1", "frmSelect,frmSelect.RightToLeft,1 \r\n", false, "", ""},
        {"another section", "NoImages,frmSelect.RightToLeft,1\r\n", false, "", ""},
        {"the file's own arrow",
         "frmSelect,frmSelect.RightToLeft,1\r\nfrmSelect,cmdFromLeft,<<\r\n", true, "<<", ">"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormHarness h;
        h.AddImages({"SPLASH1.DAT"});
        const int add = h.controls.AddControl(ControlKind::PushButton, "cmdFromLeft");
        const int remove = h.controls.AddControl(ControlKind::PushButton, "cmdFromRight");
        h.controls.AddControl(ControlKind::PushButton, "cmdOK");
        h.AddLanguageFile(row.file);
        h.Load();

        EXPECT_EQ(h.controls.rightToLeft, row.mirrored);
        // A window that is not to be mirrored gets no call at all, not a call with false.
        EXPECT_EQ(h.controls.CallsOf(FakeFormControls::Operation::SetRightToLeft).size(),
                  row.mirrored ? 1u : 0u);
        EXPECT_EQ(h.controls.controls[static_cast<std::size_t>(add)].caption, row.add);
        EXPECT_EQ(h.controls.controls[static_cast<std::size_t>(remove)].caption, row.remove);
        // The spoken name says what the button does, not where its arrow points, so it is the same
        // in every row.
        EXPECT_EQ(h.controls.controls[static_cast<std::size_t>(add)].accessibleName,
                  "Add to the show order");
        EXPECT_EQ(h.controls.caption, "") << "the line names no control, nor the window";
    }
}

TEST(Startup, AWindowThatCannotBeMirroredStaysAsDesigned) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT"});
    const int add = h.controls.AddControl(ControlKind::PushButton, "cmdFromLeft");
    // Makes the mirroring call itself fail. The arrows may be swapped only after it succeeds, or
    // they would point the wrong way in a window still laid out left to right.
    h.controls.Fail(FakeFormControls::Operation::SetRightToLeft);
    h.AddLanguageFile("frmSelect,frmSelect.RightToLeft,1\r\n");
    h.Load();

    EXPECT_FALSE(h.controls.rightToLeft);
    EXPECT_EQ(h.controls.controls[static_cast<std::size_t>(add)].caption, "");
}

TEST(Startup, CentresTheWindowOnTheScreen) {
    struct Row {
        const char* name;
        double screenWidth, screenHeight, windowWidth, windowHeight;
        FakeWindow::Placement expected;
    };
    // The place is half the difference between screen and window: (15360 - 12162) / 2 = 1599. It
    // may be negative, as -301 / 2 gives -150, so a window that is too wide sticks out on both
    // sides. For fractions, 1001.5 rounds to 1002 and 1000.5 to 1000 before halving, giving 501
    // and 500.
    const Row rows[] = {
        {"designed window on 1024 x 768", 15360, 11520, 12162, 6264, {1599, 2628}},
        {"window wider than the screen", 12000, 11520, 12301, 6264, {-150, 2628}},
        {"half twip rounds to even, then halves truncate", 1001.5, 1000.5, 0, 0, {501, 500}},
        {"odd difference truncates toward zero", 15, -15, 0, 0, {7, -7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FormHarness h;
        h.AddImages({"SPLASH1.DAT"});
        h.screen.width = row.screenWidth;
        h.screen.height = row.screenHeight;
        h.window.width = row.windowWidth;
        h.window.height = row.windowHeight;
        h.Load();
        // Comparing the whole list also proves that the window is moved just once.
        EXPECT_EQ(h.window.moves, (std::vector<FakeWindow::Placement>{row.expected}));
    }
}

TEST(Startup, RecordsThePreviewBoxFromTheImageControl) {
    FormHarness h;
    h.AddImages({"SPLASH1.DAT"});
    // Set before the load, since the box is measured then. Left and top stay in twips, while the
    // sizes are divided by this density: 3624 twips at 12 per pixel are 302 pixels.
    h.screen.twipsPerPixelX = h.screen.twipsPerPixelY = 12;
    h.Load();

    const PreviewBox& box = h.form->Preview();
    EXPECT_EQ(box.PreviewLeft, 8280);
    EXPECT_EQ(box.PreviewTop, 900);
    EXPECT_EQ(box.PreviewWidthPx, 302);
    EXPECT_EQ(box.PreviewHeightPx, 302);
}

// Moved to a denser screen, the front end puts imgPreview back on its layout rectangle at the new
// density; the preview is then fitted as a window started on that screen fits it.
TEST(Startup, AfterADensityChangeThePreviewIsFittedAsOnAWindowStartedThere) {
    for (const bool fromShowOrder : {false, true}) {
        SCOPED_TRACE(fromShowOrder ? "the show order's entry" : "an available image");
        FormHarness moved;
        moved.LoadWithOrder({"SPLASH1.DAT", "SPLASH2.DAT"}, {2}, 0, 0);
        // The click decides which picture is on view: image 2 from the show order or image 1 from
        // the left list. The density change has to keep that choice.
        if (fromShowOrder) {
            moved.form->lstRight_Click();
        } else {
            moved.form->lstLeft_Click();
        }
        moved.screen.twipsPerPixelX = moved.screen.twipsPerPixelY = 10;
        // Stands in for the front end, which restores the control before it reports the change.
        // DensityChanged measures the box from the control, so these values must be in place
        // first.
        moved.imgPreview.left = 8280;
        moved.imgPreview.top = 900;
        moved.imgPreview.width = moved.imgPreview.height = 3624;
        // Drops the loads made so far, so that the list checked below holds only what
        // DensityChanged loads: the one picture on view, not both lists' entries again.
        moved.ResetCounters();
        moved.form->DensityChanged();

        // The yardstick: a window that had the new density from the beginning and got the same
        // click.
        FormHarness started;
        started.screen.twipsPerPixelX = started.screen.twipsPerPixelY = 10;
        started.LoadWithOrder({"SPLASH1.DAT", "SPLASH2.DAT"}, {2}, 0, 0);
        if (fromShowOrder) {
            started.form->lstRight_Click();
        } else {
            started.form->lstLeft_Click();
        }

        EXPECT_EQ(moved.form->Preview().PreviewWidthPx, 362);  // 3624 / 10
        EXPECT_EQ(moved.form->Preview().PreviewHeightPx, started.form->Preview().PreviewHeightPx);
        EXPECT_EQ(moved.imgPreview.loads, (std::vector<std::string>{moved.ImageBytes(
                                              fromShowOrder ? "SPLASH2.DAT" : "SPLASH1.DAT")}));
        EXPECT_EQ(moved.imgPreview.picture, started.imgPreview.picture);
        EXPECT_DOUBLE_EQ(moved.imgPreview.left, started.imgPreview.left);
        EXPECT_DOUBLE_EQ(moved.imgPreview.top, started.imgPreview.top);
        EXPECT_DOUBLE_EQ(moved.imgPreview.width, started.imgPreview.width);
        EXPECT_DOUBLE_EQ(moved.imgPreview.height, started.imgPreview.height);
    }
}

// A program may have the start-up reads run ahead, each on a thread of its own, as both programs
// do while their toolkits start. The window then starts as it does when it reads for itself,
// from what was read then: the files changed since are not read again. A second start reads
// afresh.
TEST(Startup, ReadsRunAheadOnThreadsGiveTheWindowItsOwnStart) {
    const std::vector<std::string> images = {"SPLASH2.DAT", "SPLASH\xE9.DAT", "SPLASH1.DAT"};
    const char* texts = "frmSelect,frmSelect,Auswahl\r\nfrmSelect,cmdOK,Speichern\r\n";
    const char* order = "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=3\r\n";
    FormHarness own;
    FormHarness ahead;
    for (FormHarness* h : {&own, &ahead}) {
        h->AddImages(images);
        h->controls.AddControl(ControlKind::PushButton, "cmdOK");
        h->AddLanguageFile(texts);
        h->WriteIni(order);
    }
    own.Load();

    // The reads must be finished before the files change below; otherwise they might pick up the
    // new contents and the comparison would depend on timing.
    ahead.ReadAhead().Finish();
    // SPLASH0 sorts first and would shift the number of every other image, so a second look at the
    // folder would show in the lists at once.
    ahead.AddImages({"SPLASH0.DAT"});
    ahead.AddLanguageFile("frmSelect,cmdOK,Sichern\r\n");
    ahead.LoadWithReads();

    EXPECT_EQ(ListTexts(ahead.lstLeft), ListTexts(own.lstLeft));
    EXPECT_EQ(ListTexts(ahead.lstRight), ListTexts(own.lstRight));
    EXPECT_EQ(ahead.form->ImageFiles(), own.form->ImageFiles());
    EXPECT_EQ(ahead.form->Lang().LangTable(), own.form->Lang().LangTable());
    // Checked against fixed texts as well, since two windows that both missed their language file
    // would also be equal.
    EXPECT_EQ(ahead.controls.caption, "Auswahl");
    EXPECT_EQ(ahead.controls.controls[0].caption, "Speichern");
    EXPECT_EQ(ahead.imgPreview.picture, own.imgPreview.picture);

    // The lists still hold the entries of the first start, so they are emptied to give the second
    // one a fresh window.
    ahead.lstLeft.Clear();
    ahead.lstRight.Clear();
    ahead.LoadWithReads();
    // Three images plus SPLASH0: reads made ahead serve one start only, and this one sees the
    // changed folder and language file.
    EXPECT_EQ(ahead.form->ImageCount(), 4);
    EXPECT_EQ(ahead.controls.controls[0].caption, "Sichern");
}

}  // namespace
}  // namespace splash
