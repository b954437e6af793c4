/*
 * Joins the form to the dialog, window and controls it works through, and runs its load step.
 */
#include "win32/Win32Api.h"

#include "win32/Win32Program.h"

#include <string_view>

#include "win32/Win32Text.h"

namespace splash {
namespace {

// Keeps the build's language settings except the decoder, which becomes the ANSI one.
LanguageSettings AnsiLanguage() {
    LanguageSettings language = LanguageSettings::FromBuild();
    language.decode = &AnsiToUtf8;
    return language;
}

}  // namespace

Win32Program::Win32Program(Win32FileSystem& files)
    : profile_(files),
      qpro_(files),
      form_(FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(),
                              dialog_.WindowScreen(), window_, controls_, files, profile_, qpro_},
            AnsiLanguage()) {
    // The callbacks hold `this` and call form_, which is already constructed here.
    dialog_.OnButton([this](std::string_view name) { form_.ClickButton(name); });
    dialog_.OnCloseBox([this] { form_.CloseBox(); });
    dialog_.OnDensityChanged([this] { form_.DensityChanged(); });
}

bool Win32Program::Start() {
    form_.Load();
    // Asked after Load, which may have ended the window.
    return !window_.Ended();
}

}  // namespace splash
