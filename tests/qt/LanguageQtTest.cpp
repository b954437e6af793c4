#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "QtTestSupport.h"
#include "lang/LanguageFixture.h"
#include "qt/QtFormControls.h"
#include "qt/QtFrmSelectDialog.h"
#include "tests/fakes/FakeScreen.h"

namespace splash {
namespace {

// The language texts on the real window: captions, the frame's title, tooltips, and nothing on
// the kinds that take no text.
class LanguageOnQtWindow : public ::testing::Test {
protected:
    void Apply(const std::string& plain) {
        lang_.LoadPlain(plain);
        ASSERT_GT(lang_.language.LangCount(), 0);
        lang_.language.ApplyLanguage(controls_);
    }
    QPushButton& Button(const char* name) { return *dialog_.Button(name); }

    QApplication& app_ = testing::TestApp();  // before any widget
    FakeScreen screen_;
    QtFrmSelectDialog dialog_{screen_};
    QtFormControls controls_{dialog_};
    LanguageFixture lang_;
};

TEST_F(LanguageOnQtWindow, SetsTheWindowCaptionTextsTheFrameTitleAndTooltips) {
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

    EXPECT_EQ(dialog_.windowTitle(), QString::fromUtf8("Mordavel — écrans d’accueil"));
    EXPECT_EQ(Button("cmdOK").text(), QStringLiteral("Valider"));
    EXPECT_EQ(Button("cmdOK").toolTip(), QStringLiteral("Enregistrer et fermer"));
    EXPECT_EQ(Button("cmdReset").text(), QString::fromUtf8("&Réinitialiser"));
    EXPECT_TRUE(Button("cmdReset").toolTip().isEmpty());
    EXPECT_EQ(static_cast<QLabel*>(dialog_.Control("lblLeft"))->text(),
              QStringLiteral("Images disponibles :"));
    EXPECT_EQ(static_cast<QGroupBox*>(dialog_.Control("Frame1"))->title(), QStringLiteral("Ordre"));
    EXPECT_EQ(Button("cmdUp").toolTip(), QStringLiteral("Avancer"));
    EXPECT_TRUE(Button("cmdUp").text().isEmpty());
    EXPECT_EQ(Button("cmdDown").toolTip(), QStringLiteral("Move the text down in the order"))
        << "a control the file does not name keeps its layout texts";
}

TEST_F(LanguageOnQtWindow, EntriesNamingTheListsOrThePreviewChangeNothing) {
    const QString leftTip = dialog_.Control("lstLeft")->toolTip();
    const QString previewTip = dialog_.Control("imgPreview")->toolTip();
    Apply(
        "frmSelect,lstLeft,Liste\r\n"
        "frmSelect,lstLeft.ToolTipText,Liste\r\n"
        "frmSelect,imgPreview,Aper\xE7u\r\n"
        "frmSelect,imgPreview.ToolTipText,Aper\xE7u\r\n");
    EXPECT_EQ(dialog_.Control("lstLeft")->toolTip(), leftTip);
    EXPECT_EQ(dialog_.Control("imgPreview")->toolTip(), previewTip);
    EXPECT_EQ(static_cast<QListWidget*>(dialog_.Control("lstLeft"))->count(), 0);
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Mordavel"));
}

}  // namespace
}  // namespace splash
