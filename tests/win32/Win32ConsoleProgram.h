#pragma once

#include "win32/Win32Api.h"

#include <string>
#include <vector>

#include "Win32TestSupport.h"

namespace splash::testing {

// What a run of one of the console tools gave.
struct ConsoleRun {
    DWORD exitCode = 0xFFFFFFFF;
    std::string out;
    std::string err;
};

// Runs the command line in `folder` with no input and its output and errors on files of the
// folder (the output on `out` instead, when given), and waits for it; false when it could not be
// started.
bool RunToEnd(std::wstring commandLine, const WindowsTempDir& folder, HANDLE out, DWORD& exitCode,
              DWORD creationFlags = 0);

// Starts `program` in `folder` with `args`, each quoted, its standard output on `out` (a file of
// the folder when null), and waits for it.
ConsoleRun RunConsoleProgram(const std::string& program, const WindowsTempDir& folder,
                             const std::vector<std::string>& args, HANDLE out = nullptr);

}  // namespace splash::testing
