#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Accessibility.h"
#include "catalogue/Preview.h"
#include "lang/Language.h"
#include "platform/FileSystem.h"
#include "platform/FormControls.h"
#include "platform/ImageControl.h"
#include "platform/ListBox.h"
#include "platform/Profile.h"
#include "platform/Screen.h"
#include "platform/SupportLibrary.h"
#include "platform/Window.h"
#include "settings/Ini.h"

namespace splash {

// Everything the window's logic reaches the world through. The front end owns these objects;
// they outlive the FrmSelect that uses them.
struct FrmSelectPlatform {
    ListBox& lstLeft;
    ListBox& lstRight;
    ImageControl& imgPreview;
    Screen& screen;
    Window& window;
    FormControls& controls;
    FileSystem& files;
    Profile& profile;
    SupportLibrary& qpro;
};

// Language file settings; the defaults are the program's build settings.
struct LanguageSettings {
    std::string passPhrase;
    std::string headerSignature;
    // How the file's texts are decoded; null: as Windows-1252.
    TextDecoder decode = nullptr;
    static LanguageSettings FromBuild();
};

// A show order longer than this cannot be saved: the settings file has 64 slots.
inline constexpr int kMaxSavedImages = 64;
// Add stops once lstRight holds this many entries, the placeholder entry included.
inline constexpr int kMaxShowOrderEntries = 256;

// The window frmSelect: its start-up sequence, its event handlers and the state it owns.
// Construction wires the lists' Click and DblClick events to the handlers below.
class FrmSelect {
public:
    explicit FrmSelect(const FrmSelectPlatform& platform,
                       LanguageSettings language = LanguageSettings::FromBuild());
    FrmSelect(const FrmSelect&) = delete;
    FrmSelect& operator=(const FrmSelect&) = delete;

    // The start-up sequence. Ends the program (Window::EndProgram) when there is no image;
    // otherwise the window is ready to be shown.
    void Load();

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdFromLeft_Click();
    void cmdFromRight_Click();
    void cmdReset_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void lstLeft_Click();
    void lstRight_Click();
    void lstLeft_DblClick();
    void lstRight_DblClick();
    // Runs the Click handler of the push button named `name` (kButtonClicks); false, and nothing
    // run, when no button of the window has that name. Every front end sends its buttons here.
    bool ClickButton(std::string_view name);

    const std::vector<std::string>& ImageFiles() const { return imageFiles_; }
    std::int16_t ImageCount() const { return imageCount_; }
    const PreviewBox& Preview() const { return previewBox_; }
    const Ini& Settings() const { return ini_; }
    const Language& Lang() const { return language_; }
    // What a screen reader gets from the window; decided during Load, after the language texts.
    const AccessibleTexts& Accessible() const { return accessible_; }

private:
    std::string ImagePath(std::int32_t imageNumber) const;
    // Previews the list's selected entry and hands the preview's description on.
    void ShowEntry(const ListBox& list, bool placeholderIsEmpty);
    // The picture shown for the list's selected entry; nullopt when the preview stays empty.
    std::optional<ShownPicture> PreviewEntry(const ListBox& list, bool placeholderIsEmpty);
    // Every change of the show order ends here, once its selection is set: a screen reader is
    // told the selected entry and its position.
    void TellShowOrder();
    void CentreWindow();
    void FillLists();
    void ShowError(const std::string& prompt);
    // Takes entry `from` of lstRight out and puts it back at `to`, selected.
    void MoveEntry(int from, int to);

    FrmSelectPlatform p_;
    Ini ini_;
    Language language_;
    AccessibleTexts accessible_;
    std::vector<std::string> imageFiles_;
    std::int16_t imageCount_ = 0;
    PreviewBox previewBox_;
};

// Which handler the Click of each push button runs, by the button's name in the layout. Every
// front end wires its buttons from this table.
struct ButtonClick {
    std::string_view button;
    void (FrmSelect::*handler)();
};
inline constexpr std::array<ButtonClick, 7> kButtonClicks = {{
    {"cmdOK", &FrmSelect::cmdOK_Click},
    {"cmdCancel", &FrmSelect::cmdCancel_Click},
    {"cmdFromLeft", &FrmSelect::cmdFromLeft_Click},
    {"cmdFromRight", &FrmSelect::cmdFromRight_Click},
    {"cmdReset", &FrmSelect::cmdReset_Click},
    {"cmdUp", &FrmSelect::cmdUp_Click},
    {"cmdDown", &FrmSelect::cmdDown_Click},
}};

}  // namespace splash
