#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"
#include "settings/SaveRequest.h"

namespace splash {

// splash-select-save: the settings helper, which polkit starts as root for a program whose own
// save was refused. It takes no arguments and reads a save request (settings/SaveRequest.h) from
// its standard input; it writes nothing but the settings file of its build, through the same
// save as the program.
//
// Its exit statuses:
inline constexpr int kHelperSaved = kPrivilegedSaveSaved;
// The arguments or the request were not taken; the file is untouched. The error output says why.
inline constexpr int kHelperRefused = kPrivilegedSaveRefused;
// The save failed and the file is as it was; the standard output holds the system's reason as
// one line, for the program to show, and the error output says it in full.
inline constexpr int kHelperSaveFailed = kPrivilegedSaveFailed;

// What a run of the helper gives back: its exit status and its two outputs.
struct HelperRun {
    int status = kHelperSaved;
    std::string output;
    std::string errors;
};

// The helper's work, apart from the process: `argumentCount` arguments after the program's name,
// `request` its standard input (read as far as one byte past the largest request), the settings
// file the one of `files` (its settings folder and "Vantory.INI", as the program has it).
HelperRun RunSaveHelper(int argumentCount, std::string_view request, FileSystem& files);

}  // namespace splash
