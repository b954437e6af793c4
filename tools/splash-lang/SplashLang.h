#pragma once

// splash-lang: the translators' tool for the language file.
//
//   splash-lang make [--code-page N] PLAIN.txt TAMBRELLO.LNG   UTF-8 plain text in, file out
//   splash-lang show [--code-page N] TAMBRELLO.LNG             the file's plain text, as UTF-8
//   splash-lang --help                                         the usage, on the standard output
//
// The plain text is kept in UTF-8 because that is what editors write today; the program reads a
// Windows code page (on Windows the system's ANSI code page), so `make` converts to the code page
// of the systems the file is meant for and refuses characters that code page lacks, and `show`
// converts back. Unless told, both take this build's SPLASH_LANGUAGE_CODE_PAGE (Windows-1252
// unless the build names another), the code page this build's program reads. The pass phrase
// and header signature are this build's; neither is printed.

#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// What the tool needs of the system it runs on; each program's main gives its own. File names
// and everything written are UTF-8 text.
class ToolSystem {
public:
    virtual ~ToolSystem() = default;

    // Relative paths are taken from the working folder.
    virtual FileSystem& Files() = 0;
    // True when both paths name one existing file, under whatever names.
    virtual bool SameFile(const std::string& a, const std::string& b) = 0;
    // The standard output, byte for byte; false when it could not be written.
    virtual bool WriteOutput(std::string_view utf8) = 0;
    // Messages for the user on the standard error.
    virtual void WriteError(std::string_view utf8) = 0;
};

// Runs the tool on its arguments (without the program's name): 0 when it did its work or showed
// the usage it was asked for, 1 when it could not (the error says why), 2 for arguments it does not
// understand (it shows its usage on the standard error).
int RunSplashLang(std::vector<std::string> args, ToolSystem& system);

}  // namespace splash
