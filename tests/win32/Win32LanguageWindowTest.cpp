/*
 * Applies language texts to the real Win32 dialog and checks what its windows then show. Each test
 * passes plain entries to Apply, which loads them through the fixture and has the language put
 * them on the form controls; captions are then read back from the windows and tooltips from the
 * dialog. An entry names a control, with .ToolTipText after it for the tooltip.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>

#include "lang/LanguageFixture.h"
#include "tests/fakes/FakeScreen.h"
#include "win32/Win32FormControls.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Text.h"

namespace splash {
namespace {

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The language texts on the real window: captions, the frame's title, tooltips, and nothing on
// the kinds that take no text.
class LanguageOnWin32Window : public ::testing::Test {
protected:
    // The count check stops text that yields no entries from passing as text that changed nothing.
    void Apply(const std::string& plain) {
        lang_.LoadPlain(plain);
        ASSERT_GT(lang_.language.LangCount(), 0);
        lang_.language.ApplyLanguage(controls_);
    }
    HWND Control(const char* name) { return dialog_.Control(name); }
    // The dialog finds tooltips by position in the layout table, so the name becomes an index
    // first; an unlisted name gives an empty string.
    std::string ToolTip(const char* name) {
        const auto& layout = FrmSelectControls();
        for (int i = 0; i < kFrmSelectControlCount; ++i) {
            if (layout[static_cast<std::size_t>(i)].name == name) {
                return dialog_.ToolTip(i);
            }
        }
        return {};
    }

    FakeScreen screen_;
    Win32FrmSelectDialog dialog_{screen_};
    Win32FormControls controls_{dialog_};
    LanguageFixture lang_;
};

TEST_F(LanguageOnWin32Window, SetsTheWindowCaptionTextsTheFrameTitleAndTooltips) {
    // The bytes are Windows-1252: 0x97 is the dash, 0x92 the apostrophe. The literals break after
    // \xE9 and \x92 because the next letters, c and a, are hex digits and would be read into the
    // escape.
    Apply(
        "frmSelect,frmSelect,Mordavel \x97 \xE9"
        "crans d\x92"
        "accueil\r\n"
        "frmSelect,cmdOK,Valider\r\n"
        "frmSelect,cmdOK.ToolTipText,Enregistrer et fermer\r\n"
        "frmSelect,cmdReset,&R\xE9initialiser\r\n"
        "frmSelect,lblLeft,Images disponibles :\r\n"
        "frmSelect,Frame1,Ordre\r\n"
        "frmSelect,cmdUp.ToolTipText,Avancer\r\n");

    EXPECT_EQ(TextOf(dialog_.Handle()), L"Mordavel \u2014 \u00E9crans d\u2019accueil");
    EXPECT_EQ(TextOf(Control("cmdOK")), L"Valider");
    EXPECT_EQ(ToolTip("cmdOK"), "Enregistrer et fermer");
    EXPECT_EQ(TextOf(Control("cmdReset")), L"&R\u00E9initialiser");
    EXPECT_EQ(ToolTip("cmdReset"), "");
    EXPECT_EQ(TextOf(Control("lblLeft")), L"Images disponibles :");
    EXPECT_EQ(TextOf(Control("Frame1")), L"Ordre");
    EXPECT_EQ(ToolTip("cmdUp"), "Avancer");
    EXPECT_EQ(TextOf(Control("cmdUp")), L"");
    EXPECT_EQ(ToolTip("cmdDown"), "Move the text down in the order")
        << "a control the file does not name keeps its layout texts";
}

TEST_F(LanguageOnWin32Window, EntriesNamingTheListsOrThePreviewChangeNothing) {
    Apply(
        "frmSelect,lstLeft,Liste\r\n"
        "frmSelect,lstLeft.ToolTipText,Liste\r\n"
        "frmSelect,imgPreview,Aper\xE7u\r\n"
        "frmSelect,imgPreview.ToolTipText,Aper\xE7u\r\n");
    EXPECT_EQ(ToolTip("lstLeft"), "");
    EXPECT_EQ(ToolTip("imgPreview"), "");
    // No form is loaded here, so a count of 0 means the entry's text was not added as a list row.
    EXPECT_EQ(dialog_.lstLeft().ListCount(), 0);
    EXPECT_EQ(TextOf(dialog_.Handle()), L"Mordavel");
}

}  // namespace
}  // namespace splash
