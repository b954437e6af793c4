/*
 * Builds the program's objects around one dialog, sends the dialog's events into the form logic,
 * and runs start-up, reporting whether the window survived it.
 */
#include "win32/Win32Api.h"

#include "win32/Win32Program.h"

#include <string_view>

#include "settings/Ini.h"
#include "win32/Win32Text.h"

namespace splash {
namespace {

// This program's own file, which the save mode runs.
std::string ProgramFile() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // GetModuleFileNameW returns 0 on failure and the whole buffer size when the path is cut
    // short; both give an empty path.
    path.resize(length < path.size() ? length : 0);
    return Narrow(path);
}

}  // namespace

// The header's declaration order decides construction: dialog_ must precede elevatedSave_, which
// takes its handle, and profile_ must precede form_.
Win32Program::Win32Program(Win32FileSystem& files, Win32StartupReads& reads)
    : ownProfile_(files),
      elevatedSave_(ProgramFile(), dialog_.Handle()),
      profile_(ownProfile_, elevatedSave_, Ini(ownProfile_, files).GetWindowsDir() + kIniFileName),
      form_(FrmSelectPlatform{dialog_.lstLeft(), dialog_.lstRight(), dialog_.imgPreview(),
                              dialog_.WindowScreen(), window_, controls_, files, profile_,
                              reads.Qpro()},
            reads.Reads()) {
    dialog_.OnButton([this](std::string_view name) { form_.ClickButton(name); });
    dialog_.OnCloseBox([this] { form_.CloseBox(); });
    dialog_.OnDensityChanged([this] { form_.DensityChanged(); });
}

bool Win32Program::Start() {
    form_.Load();
    return !window_.Ended();
}

}  // namespace splash
