#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// The program's save mode, which the window starts with an administrator's rights when its own
// save is refused for lack of them: "splash-select.exe --save Initialized=1 NumImagesOnDisk=3
// Sequence1=3 ...". It takes only what the Linux settings helper takes (ParseSaveArguments), reads
// no bitmap and no language file, opens no window, and writes the one settings file through the
// program's own save. Its exit status is kPrivilegedSaveSaved, ...Refused or ...Failed.
inline constexpr const char* kSaveModeOption = "--save";

// The arguments after "--save" when `commandLine` (as GetCommandLineW gives it: the program's
// name, perhaps quoted, then the arguments) starts the save mode; nullopt for any other start.
// Arguments are split at blanks: the save mode's own never hold one.
std::optional<std::vector<std::string>> SaveModeArguments(const std::wstring& commandLine);

// The save mode's work, apart from the process: the settings file is the one of `files`.
int RunSaveMode(const std::vector<std::string>& arguments, FileSystem& files);

}  // namespace splash
