#include "qt/QtProgram.h"

#include <string_view>
#include <utility>

namespace splash {

QtProgram::QtProgram(std::string programFolder, std::optional<std::string> settingsFolder)
    : dialog_(screen_),
      window_(dialog_, screen_),
      controls_(dialog_),
      rights_(DecideSettingsRights(settingsFolder.has_value())),
      files_(programFolder, settingsFolder, rights_.trust),
      ownProfile_(files_),
      helper_(SettingsHelperPath(programFolder)),
      profile_(ownProfile_, helper_, rights_.helperSettingsPath),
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
