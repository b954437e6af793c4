/*
 * Joins the dialog's buttons, close box and density changes to the form, then runs the form's
 * loading and reports whether the window survived it.
 */
#include "qt/QtProgram.h"

#include <string_view>

namespace splash {

QtProgram::QtProgram(ProgramFiles& files)
    : dialog_(screen_),
      window_(dialog_, screen_),
      controls_(dialog_),
      form_(FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(), screen_,
                              window_, controls_, files.Files(), files.SaveProfile(), files.Qpro()},
            files.Reads()) {
    // These callbacks hold `this`; the class cannot be copied or moved, so the pointer stays good.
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
