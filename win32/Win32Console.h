#pragma once

// The standard streams of the console tools. A console shows text through WriteConsoleW, whatever
// its code page; redirected to a file or a pipe, a stream gets the UTF-8 bytes themselves, as a
// script or another tool reads them.

#include "win32/Win32Api.h"

#include <string>
#include <string_view>
#include <vector>

namespace splash {

// What a console tool does first, before anything can load a DLL (it lies in a folder its users
// may be able to write to): restricts the DLL search. Gives the arguments after the program's
// name, which Windows hands over in UTF-16 (wmain), as UTF-8.
std::vector<std::string> StartConsoleTool(int argc, wchar_t** argv);

// Writes `utf8` whole to STD_OUTPUT_HANDLE or STD_ERROR_HANDLE; false when it could not.
bool WriteStandardStream(DWORD which, std::string_view utf8);

}  // namespace splash
