#include "qt/QtProgram.h"

#include <string_view>
#include <utility>

namespace splash {

QtProgram::QtProgram(std::string programFolder, std::optional<std::string> settingsFolder)
    : QtProgram(std::make_unique<ProgramFiles>(std::move(programFolder), std::move(settingsFolder)),
                nullptr) {}

QtProgram::QtProgram(ProgramFiles& files) : QtProgram(nullptr, &files) {}

QtProgram::QtProgram(std::unique_ptr<ProgramFiles> ownFiles, ProgramFiles* files)
    : dialog_(screen_),
      window_(dialog_, screen_),
      controls_(dialog_),
      ownFiles_(std::move(ownFiles)),
      files_(files != nullptr ? *files : *ownFiles_),
      form_(FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(), screen_,
                              window_, controls_, files_.Files(), files_.SaveProfile(),
                              files_.Qpro()},
            files_.Reads()) {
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
