#include "hardening/RealFiles.h"

#include <algorithm>
#include <filesystem>

#include "support/BitmapWriter.h"
#include "support/FormHarness.h"

namespace splash::testing {

namespace fs = std::filesystem;

RealFiles::RealFiles() {
    fs::create_directory(programFolder);
    fs::create_directory(settingsFolder);
    // The label the language tests look at; a window without controls could not show a change.
    controls.AddControl(ControlKind::Label, "lblLeft");
    controls.controls.back().caption = "Available images";
}

void RealFiles::AddImages(const std::vector<std::string>& names) const {
    for (const auto& name : names) {
        WriteBytes(programFolder + "/" + name, BitmapBytes(Bitmap(4, 3)));
    }
}

void RealFiles::WriteIni(const std::string& contents) const {
    WriteBytes(iniPath, contents);
}

std::optional<std::string> RealFiles::Ini() const {
    return files.ReadFile(iniPath, std::size_t{64} << 20);
}

void RealFiles::AddLanguageFile(const std::string& plainText) {
    std::string header = kTestSignature;
    std::string body = plainText;
    qpro.Encrypt2(header, kTestPassPhrase);
    qpro.Encrypt2(body, kTestPassPhrase);
    WriteBytes(LanguagePath(), header + body);
}

FrmSelect& RealFiles::Load() {
    const FrmSelectPlatform platform{lstLeft,  lstRight, imgPreview, screen, window,
                                     controls, files,    profile,    qpro};
    form = std::make_unique<FrmSelect>(platform, LanguageSettings{kTestPassPhrase, kTestSignature});
    form->Load();
    return *form;
}

FrmSelect& RealFiles::Restart() {
    lstLeft.Clear();
    lstRight.Clear();
    window = FakeWindow{};
    return Load();
}

bool RealFiles::PressOk() {
    form->cmdOK_Click();
    return window.Ended();
}

std::vector<std::string> RealFiles::SettingsFolderNames() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(settingsFolder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace splash::testing
