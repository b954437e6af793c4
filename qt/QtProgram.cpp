#include "qt/QtProgram.h"

#include <string_view>
#include <utility>

namespace splash {

QtProgram::QtProgram(std::string programFolder, std::optional<std::string> settingsFolder)
    : dialog_(screen_),
      window_(dialog_, screen_),
      controls_(dialog_),
      files_(std::move(programFolder), std::move(settingsFolder)),
      profile_(files_),
      qpro_(files_),
      form_(FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(), screen_,
                              window_, controls_, files_, profile_, qpro_}) {
    dialog_.OnButton([this](std::string_view name) { form_.ClickButton(name); });
    dialog_.OnCloseBox([this] { window_.EndProgram(); });
}

bool QtProgram::Start() {
    form_.Load();
    return !window_.Ended();
}

}  // namespace splash
