#include "qt/QtProgram.h"

#include <unistd.h>

#include <string_view>
#include <utility>

#include "settings/Ini.h"

namespace splash {

namespace {

constexpr const char* kHelperName = "splash-select-save";

// The settings file the helper writes: the build's, as the window's logic names it. None (an
// empty path) when the program was given a settings folder of its own, and for root, whose own
// save is as good as the helper's.
std::string HelperSettingsPath(const std::optional<std::string>& settingsFolder, Profile& profile,
                               const FileSystem& files) {
    if (settingsFolder || ::geteuid() == 0) {
        return {};
    }
    return Ini(profile, files).GetWindowsDir() + kIniFileName;
}

// Root writes the build's settings file only through folders that root alone may change: a
// folder a user may write could hold a link, swapped in between a check and the write, that
// leads root's write to any file. A test's own settings folder is the test's.
FolderTrust SaveTrust(const std::optional<std::string>& settingsFolder) {
    return FolderTrust{!settingsFolder && ::geteuid() == 0, {}};
}

}  // namespace

QtProgram::QtProgram(std::string programFolder, std::optional<std::string> settingsFolder)
    : dialog_(screen_),
      window_(dialog_, screen_),
      controls_(dialog_),
      files_(programFolder, settingsFolder, SaveTrust(settingsFolder)),
      ownProfile_(files_),
      helper_(programFolder + kPathSeparator + kHelperName),
      profile_(ownProfile_, helper_, HelperSettingsPath(settingsFolder, ownProfile_, files_)),
      qpro_(files_),
      form_(FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(), screen_,
                              window_, controls_, files_, profile_, qpro_}) {
    dialog_.OnButton([this](std::string_view name) { form_.ClickButton(name); });
    dialog_.OnCloseBox([this] { form_.CloseBox(); });
    // Measured, and the preview fitted, on the screen the window is on.
    screen_.Follow(&dialog_);
    dialog_.OnDensityChanged([this] { form_.DensityChanged(); });
}

bool QtProgram::Start() {
    form_.Load();
    return !window_.Ended();
}

}  // namespace splash
