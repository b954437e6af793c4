#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/Accessibility.h"
#include "app/Layout.h"
#include "support/BitmapWriter.h"
#include "support/FormHarness.h"

namespace splash {
namespace {

using testing::FormHarness;
using Operation = FakeFormControls::Operation;

// Tests count on there being three: the placeholder then stands at index 3 of lstRight. The first
// is the image the preview describes after loading.
const std::vector<std::string> kImages = {"SPLASH1.DAT", "SPLASH2.DAT", "SPLASH3.DAT"};

// The fake window holds every control of the layout table, at its table position.
void AddLayoutControls(FakeFormControls& controls) {
    for (const ControlLayout& control : FrmSelectControls()) {
        controls.AddControl(control.kind, std::string(control.name));
    }
}

// Finds the right control only in a window that AddLayoutControls has filled, since a position in
// the table is used as an index into the controls.
const FakeFormControls::Control& ControlNamed(const FormHarness& h, std::string_view name) {
    return h.controls.controls.at(static_cast<std::size_t>(ControlPosition(name)));
}

std::string EntryNameOf(const FormHarness& h, std::string_view list, const std::string& text) {
    const auto& namer = ControlNamed(h, list).entryNamer;
    // No row expects this text, so a list without a namer shows up as a failed comparison.
    return namer ? namer(text) : "(no namer)";
}

// Starts the window over the three images with the whole layout and, when given, a language file.
void Start(FormHarness& h, const std::string& languageFile = {}) {
    AddLayoutControls(h.controls);
    h.AddImages(kImages);
    if (!languageFile.empty()) {
        h.AddLanguageFile(languageFile);
    }
    h.Load();
}

TEST(Accessibility, EveryControlIsNamedInEnglishWithoutALanguageFile) {
    FormHarness h;
    Start(h);

    const std::map<std::string, std::string> expected = {
        {"cmdReset", "Reset to Defaults"},
        {"Frame1", ""},
        {"cmdUp", "Move up"},
        {"cmdDown", "Move down"},
        {"cmdFromRight", "Remove from the show order"},
        {"cmdFromLeft", "Add to the show order"},
        {"lstRight", "Show images in this order:"},
        {"lstLeft", "Available Images:"},
        {"lblRight", "Show images in this order:"},
        {"lblLeft", "Available Images:"},
        {"cmdCancel", "Cancel"},
        {"cmdOK", "OK"},
        {"imgPreview", "Preview"},
    };
    // Walks the layout table, not the map, so a control new to the table without an expected name
    // makes at() throw and fails the test.
    for (const ControlLayout& control : FrmSelectControls()) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(ControlNamed(h, control.name).accessibleName,
                  expected.at(std::string(control.name)));
    }
    EXPECT_EQ(h.controls.accessibleName, "Mordavel");
    // Descriptions are the tooltips; the preview describes its picture.
    EXPECT_EQ(ControlNamed(h, "cmdUp").accessibleDescription, "Move the vantory up in the order");
    EXPECT_EQ(ControlNamed(h, "cmdOK").accessibleDescription, "");
    EXPECT_EQ(ControlNamed(h, "imgPreview").accessibleDescription, "SPLASH1.DAT, 4 by 3 pixels");
}

// A name whose bytes are not UTF-8 (possible on Linux) is described as the list shows it, so that
// a screen reader is handed text.
TEST(Accessibility, ThePreviewDescribesAPictureByItsShownName) {
    FormHarness h;
    AddLayoutControls(h.controls);
    h.AddImages({"SPLASH\xE9t\xE9.DAT"});
    h.Load();
    EXPECT_EQ(ControlNamed(h, "imgPreview").accessibleDescription,
              "SPLASH\xEF\xBF\xBDt\xEF\xBF\xBD.DAT, 4 by 3 pixels");
}

TEST(Accessibility, ThePreviewIsAPictureAndEveryOtherRoleIsTheToolkits) {
    FormHarness h;
    Start(h);
    for (const ControlLayout& control : FrmSelectControls()) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(ControlNamed(h, control.name).accessibleRole,
                  control.name == "imgPreview" ? AccessibleRole::Graphic : AccessibleRole::Default);
    }
    // Given before the name, once.
    const auto& calls = h.controls.Calls();
    // The log is in the order of the calls, so a smaller distance from its start means an earlier
    // call.
    const auto role = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.operation == Operation::SetControlAccessibleRole;
    });
    // ASSERT rather than EXPECT, because the next lines read through the iterator, which must not
    // be the end.
    ASSERT_NE(role, calls.end());
    EXPECT_EQ(role->position, ControlPosition("imgPreview"));
    EXPECT_EQ(h.controls.CallsOf(Operation::SetControlAccessibleRole).size(), 1u);
    const auto name = std::find_if(calls.begin(), calls.end(), [&](const auto& call) {
        return call.operation == Operation::SetControlAccessibleName &&
               call.position == role->position;
    });
    EXPECT_LT(role - calls.begin(), name - calls.begin());
}

TEST(Accessibility, LanguageTextsNameTheControls) {
    // The file is in Windows-1252, as the tool writes it; the names come out in UTF-8.
    FormHarness h;
    // A line is form, item and text; a plain control name as item is the caption, a suffix such as
    // .ToolTipText or .AccessibleName names another text. Each \xFC ends at the g after it, since
    // g is no hex digit; a letter from a to f there would be read as part of the escape.
    Start(h,
          "frmSelect,frmSelect,Auswahl\r\n"
          "frmSelect,lblLeft,&Verf\xFCgbare Bilder:\r\n"
          "frmSelect,lblRight,Reihenfolge && Anzeige:\r\n"
          "frmSelect,cmdOK,&Speichern\r\n"
          "frmSelect,cmdOK.ToolTipText,Speichert die Reihenfolge\r\n"
          "frmSelect,cmdFromLeft.AccessibleName,Hinzuf\xFCgen\r\n"
          "frmSelect,cmdUp.AccessibleName,\r\n"
          "frmSelect,cmdCancel.AccessibleName,Abbrechen ohne Speichern\r\n"
          "frmSelect,lstRight.EndEntryName,Ende der Reihenfolge\r\n"
          "frmSelect,imgPreview.AccessibleName,Vorschau\r\n"
          "frmSelect,imgPreview.PictureDescription,{name} ({width} mal {height})\r\n"
          "frmSelect,imgPreview.EmptyDescription,Keine Vorschau\r\n");

    struct Row {
        const char* control;
        const char* name;
    };
    const Row rows[] = {
        {"lstLeft", "Verf\xC3\xBCgbare Bilder:"},        // the label's text, mark removed
        {"lblLeft", "Verf\xC3\xBCgbare Bilder:"},        // a label reads as it is shown
        {"lstRight", "Reihenfolge & Anzeige:"},          // "&&" is a literal ampersand
        {"cmdOK", "Speichern"},                          // the button's new caption
        {"cmdFromLeft", "Hinzuf\xC3\xBCgen"},            // its own item
        {"cmdUp", "Move up"},                            // an empty item keeps the English
        {"cmdCancel", "Abbrechen ohne Speichern"},       // any control may take an item
        {"cmdFromRight", "Remove from the show order"},  // not in the file: English
        {"imgPreview", "Vorschau"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        EXPECT_EQ(ControlNamed(h, row.control).accessibleName, row.name);
    }
    EXPECT_EQ(h.controls.accessibleName, "Auswahl");
    EXPECT_EQ(ControlNamed(h, "cmdOK").accessibleDescription, "Speichert die Reihenfolge");
    EXPECT_EQ(EntryNameOf(h, "lstRight", ""), "Ende der Reihenfolge");
    // The translated pattern with {name}, {width} and {height} filled in for the 4 by 3 image.
    EXPECT_EQ(ControlNamed(h, "imgPreview").accessibleDescription, "SPLASH1.DAT (4 mal 3)");
    // The last entry is the placeholder, which has no image to describe.
    h.lstRight.UserClick(h.lstRight.ListCount() - 1);
    EXPECT_EQ(ControlNamed(h, "imgPreview").accessibleDescription, "Keine Vorschau");
}

TEST(Accessibility, NamesFollowWhatTheWindowShowsWhenAnAssignmentFails) {
    FormHarness h;
    // Set before Start, since the captions are assigned while the form loads.
    h.controls.Fail(Operation::SetControlCaption, ControlPosition("lblLeft"));
    h.controls.Fail(Operation::SetCaption);
    Start(h, "frmSelect,frmSelect,Auswahl\r\nfrmSelect,lblLeft,Bilder:\r\n");

    // The list takes its name from its label. As the label still shows the English text, the name
    // must be that and not "Bilder:".
    EXPECT_EQ(ControlNamed(h, "lstLeft").accessibleName, "Available Images:");
    EXPECT_EQ(h.controls.accessibleName, "Mordavel");
}

TEST(Accessibility, ListEntriesAreNamedWithoutTheLeadingBlank) {
    FormHarness h;
    Start(h);

    struct Row {
        const char* name;
        const char* list;
        std::string text;
        std::string expected;
    };
    // The texts go straight to the namer, so they need not be entries of the list. The last two
    // rows give both lists the same empty text: only the show order has a placeholder to name.
    const Row rows[] = {
        {"image entry", "lstLeft", " SPLASH1.DAT", "SPLASH1.DAT"},
        {"show order entry", "lstRight", " SPLASH2.DAT", "SPLASH2.DAT"},
        {"only one blank goes", "lstRight", "  SPLASH3.DAT", " SPLASH3.DAT"},
        {"no blank to remove", "lstRight", "SPLASH3.DAT", "SPLASH3.DAT"},
        {"placeholder entry", "lstRight", "", "End of the show order"},
        {"an empty entry on the left has no name", "lstLeft", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EntryNameOf(h, row.list, row.text), row.expected);
    }
}

TEST(Accessibility, AccessKeyMarksAreRemovedFromCaptions) {
    struct Row {
        const char* name;
        const char* caption;
        const char* read;
    };
    // The rows fit one rule: an ampersand is dropped and the character after it kept as it is. So
    // "&&" leaves one, "A & B" keeps both blanks, and a last ampersand, with nothing after it,
    // stays.
    const Row rows[] = {
        {"mark before a letter", "&Reset to Defaults", "Reset to Defaults"},
        {"mark inside", "Re&set", "Reset"},
        {"double ampersand", "Save && close", "Save & close"},
        {"every mark goes", "&A&B", "AB"},
        {"mark before a blank", "A & B", "A  B"},
        {"last ampersand stays", "Rock &", "Rock &"},
        {"no mark", "OK", "OK"},
        {"empty", "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WithoutAccessKeyMarks(row.caption), row.read);
    }
}

TEST(Accessibility, ThePreviewDescribesWhatItShows) {
    FormHarness h;
    AddLayoutControls(h.controls);
    h.files.AddImages({"SPLASH1.DAT"}, testing::BitmapBytes(testing::Bitmap(640, 480)));
    // A top-down bitmap stores its height as a negative number; the description must say 7, not
    // -7.
    h.files.AddImages({"SPLASH2.DAT"}, testing::BitmapBytes(testing::TopDownBitmap(5, 7)));
    h.files.AddImages({"SPLASH3.DAT"}, "not a bitmap");
    // Filling {name} first and then {width} in the whole text would turn this name into
    // SPLASH2.DAT.
    h.files.AddImages({"SPLASH{width}.DAT"}, testing::BitmapBytes(testing::Bitmap(2, 2)));
    h.Load();
    const std::string& description = ControlNamed(h, "imgPreview").accessibleDescription;

    struct Row {
        const char* name;
        FakeListBox& list;
        int entry;
        const char* expected;
    };
    const Row rows[] = {
        {"an image by its size", h.lstLeft, 0, "SPLASH1.DAT, 640 by 480 pixels"},
        {"a top-down image by its height", h.lstLeft, 1, "SPLASH2.DAT, 5 by 7 pixels"},
        {"a file that shows nothing", h.lstLeft, 2, "No preview"},
        {"a name like a placeholder stays", h.lstLeft, 3, "SPLASH{width}.DAT, 2 by 2 pixels"},
        {"the show order's entry", h.lstRight, 1, "SPLASH2.DAT, 5 by 7 pixels"},
        {"the placeholder entry", h.lstRight, 4, "No preview"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.list.UserClick(row.entry);
        EXPECT_EQ(description, row.expected);
    }
}

TEST(Accessibility, EveryChangeOfTheShowOrderTellsItsSelectionOnce) {
    struct Row {
        const char* name;
        const char* button;
        int rightSelected;
        // Adding with the placeholder at 3 selected puts the image at 3 and moves the placeholder
        // to 4. Removing entry 1 leaves index 1 selected, now the image that was at 2.
        int expectedSelected;  // -1: no change, nothing told
    };
    // The show order starts as every image and the placeholder: 1, 2, 3, end.
    const Row rows[] = {
        {"Up", "cmdUp", 1, 0},
        {"Down", "cmdDown", 1, 2},
        {"add before an entry", "cmdFromLeft", 1, 1},
        {"add at the end: the placeholder stays selected", "cmdFromLeft", 3, 4},
        {"remove", "cmdFromRight", 1, 1},
        {"reset", "cmdReset", 2, 0},
        {"Up at the top changes nothing", "cmdUp", 0, -1},
        {"remove on the placeholder changes nothing", "cmdFromRight", 3, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new window for each row, so that no row starts from an order another has changed.
        FormHarness h;
        Start(h);
        h.lstRight.UserClick(row.rightSelected);
        // Counted after the click, so that only what the button causes is measured.
        const auto before = h.controls.CallsOf(Operation::TellSelection).size();

        h.form->ClickButton(row.button);

        const auto told = h.controls.CallsOf(Operation::TellSelection);
        if (row.expectedSelected < 0) {
            EXPECT_EQ(told.size(), before);
            continue;
        }
        ASSERT_EQ(told.size(), before + 1);
        EXPECT_EQ(told.back().position, ControlPosition("lstRight"));
        EXPECT_EQ(h.lstRight.ListIndex(), row.expectedSelected);
    }
}

TEST(Accessibility, DoubleClicksTellTheShowOrderLikeTheirButtons) {
    FormHarness h;
    Start(h);
    // The left list's double click adds like cmdFromLeft, the right one's removes like
    // cmdFromRight.
    h.lstLeft.UserDblClick(2);
    h.lstRight.UserDblClick(0);

    // Counted from the very start, so loading must not tell a selection either.
    EXPECT_EQ(h.controls.CallsOf(Operation::TellSelection).size(), 2u);
}

TEST(Accessibility, AWindowWithoutTheControlsIsLeftAlone) {
    // A window that holds none of the layout's controls: only its own name is handed on.
    FormHarness h;
    h.AddImages(kImages);
    h.Load();
    // In a full window a reset tells its selection, as the "reset" row above shows; here there is
    // no list to tell it for.
    h.form->ClickButton("cmdReset");

    EXPECT_EQ(h.controls.accessibleName, "Mordavel");
    EXPECT_TRUE(h.controls.CallsOf(Operation::TellSelection).empty());
    EXPECT_TRUE(h.controls.CallsOf(Operation::SetControlAccessibleDescription).empty());
}

}  // namespace
}  // namespace splash
