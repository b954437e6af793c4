/*
 * Sends language texts down the path a real file takes and checks what arrives on a fake window.
 * Plain lines are enciphered, stored as TAMBRELLO.LNG in a fake file system, loaded into a
 * Language's table and put on the form by ApplyLanguage. The checks read the controls afterwards
 * or the calls the form recorded. Loading has to come before applying, since ApplyLanguage is
 * handed the form alone and works from the last table loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lang/LanguageFixture.h"
#include "tests/fakes/FakeFormControls.h"

namespace splash {
namespace {

using Op = FakeFormControls::Operation;

// The window as laid out, in the order it holds its controls, with two kinds the layout lacks
// and a control array, members 0, 1 and 2.
struct Window {
    FakeFormControls form;
    int cmdReset, Frame1, cmdUp, lstRight, lblLeft, cmdOK, imgPreview, txtNote, opt0, opt1, opt2;

    // AddControl returns the control's position in form.controls, so these members hold only while
    // nothing there is removed or reordered. The loader lower-cases section and item, so the
    // mixed-case names also test that the lookup ignores case.
    Window() {
        form.name = "frmSelect";
        form.caption = "Mordavel";
        cmdReset = form.AddControl(ControlKind::PushButton, "cmdReset");
        Frame1 = form.AddControl(ControlKind::Frame, "Frame1");
        cmdUp = form.AddControl(ControlKind::PushButton, "cmdUp");
        lstRight = form.AddControl(ControlKind::ListBox, "lstRight");
        lblLeft = form.AddControl(ControlKind::Label, "lblLeft");
        cmdOK = form.AddControl(ControlKind::PushButton, "cmdOK");
        imgPreview = form.AddControl(ControlKind::Image, "imgPreview");
        txtNote = form.AddControl(ControlKind::TextBox, "txtNote");
        opt0 = form.AddControl(ControlKind::OptionButton, "optMode", 0);
        opt1 = form.AddControl(ControlKind::OptionButton, "optMode", 1);
        opt2 = form.AddControl(ControlKind::OptionButton, "optMode", 2);
        form.controls[cmdUp].toolTipText = "Move the vantory up in the order";
        form.controls[cmdOK].caption = "OK";
    }
    const FakeFormControls::Control& operator[](int position) const {
        return form.controls[position];
    }
};

struct ApplyLanguageTest : testing::Test {
    LanguageFixture lang;
    Window window;

    // A second call in one test replaces the table but keeps the window, so captions from the
    // first call are still there.
    void Apply(const std::string& plain) {
        lang.LoadPlain(plain);
        lang.language.ApplyLanguage(window.form);
    }
};

// No file was added, so the table stays empty; the empty call list means ApplyLanguage returns
// before it asks the form for its controls.
TEST_F(ApplyLanguageTest, WithAnEmptyTableReadsAndChangesNothing) {
    lang.language.LoadLanguageFile("TAMBRELLO.LNG");
    lang.language.ApplyLanguage(window.form);
    EXPECT_TRUE(window.form.Calls().empty());
    EXPECT_EQ(window.form.caption, "Mordavel");
}

// The two cmdOK lines become one entry, because the loader lower-cases the item and cuts it at the
// tooltip marker. The second line's item is "cmdok .x", which names no control. An entry writes
// both its halves, so a half the file leaves out is written as empty text.
TEST_F(ApplyLanguageTest, PutsTextsAndTooltipsOnTheTextBearingControls) {
    Apply(
        "frmSelect,cmdOK,&Fertig\r\n"
        "FRMSELECT, CMDOK .x,ignored\r\n"
        "frmselect,cmdOK.ToolTipText,Speichern\r\n"
        "frmselect,Frame1,Bilder\r\n"
        "frmselect,lblLeft,Vorhanden:\r\n"
        "frmselect,txtNote,Zeile 1\\rZeile 2\r\n"
        "frmselect,cmdUp.tooltip,Nach oben\r\n"
        "frmselect,cmdReset,Zur\xFC"
        "cksetzen\r\n");

    EXPECT_EQ(window[window.cmdOK].caption, "&Fertig");
    EXPECT_EQ(window[window.cmdOK].toolTipText, "Speichern");
    EXPECT_EQ(window[window.Frame1].caption, "Bilder");
    EXPECT_EQ(window[window.lblLeft].caption, "Vorhanden:");
    EXPECT_EQ(window[window.txtNote].text, "Zeile 1\r\nZeile 2");
    EXPECT_EQ(window[window.txtNote].caption, "") << "a text box takes Text, not Caption";
    EXPECT_EQ(window[window.cmdUp].caption, "") << "a tooltip-only entry empties the caption";
    EXPECT_EQ(window[window.cmdUp].toolTipText, "Nach oben");
    // Byte FC in the file is the u umlaut of Windows-1252 and becomes C3 BC in UTF-8. The literals
    // are split there because the next letter, c, is a hex digit and would be read as part of the
    // escape.
    EXPECT_EQ(window[window.cmdReset].caption,
              "Zur\xC3\xBC"
              "cksetzen");
    EXPECT_EQ(window[window.cmdReset].toolTipText, "") << "a text-only entry removes the tooltip";
    EXPECT_EQ(window.form.caption, "Mordavel");
}

TEST_F(ApplyLanguageTest, EntriesNamingListBoxesImagesOrOtherSectionsChangeNothing) {
    Apply(
        "frmselect,lstRight,Liste\r\n"
        "frmselect,lstRight.tooltip,Liste\r\n"
        "frmselect,imgPreview,Bild\r\n"
        "frmselect,cmdNowhere,Nichts\r\n"
        "frmOther,cmdOK,Anders\r\n"
        "frmOther,frmOther,Anders\r\n");
    // Looking at calls rather than values also catches a write of an unchanged text. The LangText
    // check at the end proves that the entries were loaded and merely found no target.
    EXPECT_TRUE(window.form.CallsOf(Op::SetControlCaption).empty());
    EXPECT_TRUE(window.form.CallsOf(Op::SetControlText).empty());
    EXPECT_TRUE(window.form.CallsOf(Op::SetControlToolTipText).empty());
    EXPECT_TRUE(window.form.CallsOf(Op::SetCaption).empty());
    EXPECT_EQ(lang.language.LangText("frmOther"), "Anders");
}

TEST_F(ApplyLanguageTest, TheWindowCaptionTakesTheLastEntryNamingTheWindowAndNoTooltip) {
    Apply(
        "frmselect,frmselect,Erster\r\n"
        "frmselect,frmSelect.tooltip,Tipp\r\n"
        "frmselect,cmdOK,Fertig\r\n");
    EXPECT_EQ(window.form.caption, "Erster");
    EXPECT_EQ(window.form.CallsOf(Op::SetCaption).size(), 1u);

    // Only the CSNull exemption can give a window two caption entries: an empty window name.
    window.form.name = "";
    // Both lines have an empty section and item, which match the empty window name. The title
    // takes the last match, whereas a control takes the first.
    Apply(",,Eins\r\n,,Zwei\r\n");
    EXPECT_EQ(window.form.caption, "Zwei");

    window.form.name = "frmSelect";
    Apply("frmselect,frmselect.tooltip,Nur Tipp\r\n");
    EXPECT_EQ(window.form.caption, "") << "a tooltip-only caption entry empties the title";
}

// Member 0 is looked up as optmode, member 2 as optmode(2). The line for optMode(0) therefore
// matches nothing; if index 0 were spelled out, opt0 would read "nicht so" instead of "Null".
TEST_F(ApplyLanguageTest, AddressesControlArrayMembersAboveZeroWithTheirIndex) {
    Apply(
        "frmselect,optMode(2),Zwei\r\n"
        "frmselect,optmode,Null\r\n"
        "frmselect,optMode(0),nicht so\r\n"
        "frmselect,optmode(1),Eins\r\n"
        "frmselect,optmode(1).tooltip,Tipp 1\r\n");
    EXPECT_EQ(window[window.opt0].caption, "Null");
    EXPECT_EQ(window[window.opt1].caption, "Eins");
    EXPECT_EQ(window[window.opt1].toolTipText, "Tipp 1");
    EXPECT_EQ(window[window.opt2].caption, "Zwei");
}

// A library that exempts every text line from merging, so the table may name a control twice.
class AlwaysAppend : public QPro {
public:
    using QPro::QPro;
    std::int32_t CSNull(std::string&) override { return -1; }
};

TEST_F(ApplyLanguageTest, AControlTakesTheFirstEntryForItsNameAndSameNamedControlsTakeTurns) {
    // The fixture's Language is bound to a plain QPro, so this test builds its own set, with files
    // and qpro first because Language is constructed from them.
    FakeFileSystem files;
    AlwaysAppend qpro(files);
    Language language(files, qpro, kTestPassPhrase, kTestSignature);
    files.AddFile(files.InProgramFolder("TAMBRELLO.LNG"),
                  Encipher("frmselect,cmdOK,Erster\r\nfrmselect,cmdOK,Zweiter\r\n"));
    language.LoadLanguageFile("TAMBRELLO.LNG");
    ASSERT_EQ(language.LangCount(), 2);

    language.ApplyLanguage(window.form);
    EXPECT_EQ(window[window.cmdOK].caption, "Erster");

    // Two controls with one lookup name: each entry goes to the next one not yet done.
    const int second = window.form.AddControl(ControlKind::Label, "CMDOK");
    // Each call starts afresh: if cmdOK still counted as done from the call before, the new label
    // would get "Erster".
    language.ApplyLanguage(window.form);
    EXPECT_EQ(window[second].caption, "Zweiter");
}

// A refused caption stops neither the tooltip of the same control nor the other entries. With the
// index unreadable all three members answer to optmode, so the single optmode entry goes to the
// first of them and optmode(1) finds no control.
TEST_F(ApplyLanguageTest, IgnoresEveryFailureAndGoesOn) {
    window.form.Fail(Op::SetControlCaption, window.cmdOK);
    window.form.Fail(Op::SetCaption);
    window.form.Fail(Op::ControlIndex);
    Apply(
        "frmselect,frmselect,Titel\r\n"
        "frmselect,cmdOK,Fertig\r\n"
        "frmselect,cmdOK.tooltip,Tipp\r\n"
        "frmselect,optmode(1),Eins\r\n"
        "frmselect,optmode,Null\r\n"
        "frmselect,lblLeft,Links\r\n");

    EXPECT_EQ(window.form.caption, "Mordavel");
    EXPECT_EQ(window[window.cmdOK].caption, "OK");
    EXPECT_EQ(window[window.cmdOK].toolTipText, "Tipp");
    EXPECT_EQ(window[window.opt0].caption, "Null") << "without Index, members go by name alone";
    EXPECT_EQ(window[window.opt1].caption, "");
    EXPECT_EQ(window[window.lblLeft].caption, "Links");
}

TEST_F(ApplyLanguageTest, AWindowWithoutControlsStillGetsItsCaption) {
    window.form.controls.clear();
    Apply("frmselect,frmselect,Titel\r\n");
    EXPECT_EQ(window.form.caption, "Titel");
}

// The key is compared with the section, and the item plays no part. The two NoImages lines differ
// in item, so they stay separate entries and the first one answers. A missing key gives empty
// text, not an error.
TEST(LangText, FindsTheFirstEntryOfTheKeyInAnyLetterCase) {
    LanguageFixture f;
    EXPECT_EQ(f.language.LangText("NoImages"), "") << "empty table";
    f.LoadPlain(
        "NoImages,Text,Keine Bilder\\rgefunden.\r\n"
        "noimages,other,zweiter\r\n"
        "MessageBox,Caption,Hinweis\r\n"
        "\xC9T\xC9,x,\xE9t\xE9\r\n");
    for (const char* key : {"NoImages", "noimages", "NOIMAGES", "nOiMaGeS"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(f.language.LangText(key), "Keine Bilder\r\ngefunden.");
    }
    EXPECT_EQ(f.language.LangText("MessageBox"), "Hinweis");
    EXPECT_EQ(f.language.LangText("\xC3\x89t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(f.language.LangText("Missing"), "");
}

// The one answer every window asks (the fake here, the Qt and Win32 windows alike).
TEST(TakesCaption, NamesTheKindsWhoseCaptionALanguageTextReplaces) {
    struct Row {
        const char* name;
        ControlKind kind;
        bool caption;
        bool languageText;
    };
    // The text box is the one row where the two answers differ, so a window has to ask both
    // questions to know whether to write Caption or Text.
    const std::vector<Row> rows = {
        {"label", ControlKind::Label, true, true},
        {"push button", ControlKind::PushButton, true, true},
        {"option button", ControlKind::OptionButton, true, true},
        {"check box", ControlKind::CheckBox, true, true},
        {"frame", ControlKind::Frame, true, true},
        {"text box: its Text instead", ControlKind::TextBox, false, true},
        {"list box", ControlKind::ListBox, false, false},
        {"image", ControlKind::Image, false, false},
        {"other", ControlKind::Other, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TakesCaption(row.kind), row.caption);
        EXPECT_EQ(TakesLanguageText(row.kind), row.languageText);
    }
}

}  // namespace
}  // namespace splash
