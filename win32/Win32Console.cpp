/*
 * Starts a console tool and writes its output. A console gets UTF-16 through WriteConsoleW, so the
 * text does not depend on its code page, while a file or pipe gets the UTF-8 bytes unchanged.
 */
#include "win32/Win32Console.h"

#include <algorithm>
#include <string>

#include "win32/DllSearch.h"
#include "win32/Win32Text.h"

namespace splash {

namespace {

// GetConsoleMode fails for a handle that is not a console, which is how redirected output is
// recognised.
bool IsConsole(HANDLE stream) {
    DWORD mode = 0;
    return GetConsoleMode(stream, &mode) != 0;
}

bool WriteAll(HANDLE stream, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        // A write may take only part of the chunk, and the loop sends the rest; a write of nothing
        // counts as failure, or the loop would never end.
        if (!WriteFile(stream, bytes.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

bool WriteToConsole(HANDLE stream, std::string_view utf8) {
    const std::wstring wide = Widen(utf8);
    std::wstring_view text = wide;
    while (!text.empty()) {
        DWORD written = 0;
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        // A character outside the basic plane is never cut in two.
        if (chunk < text.size() && IS_HIGH_SURROGATE(text[chunk - 1])) {
            // With 8193 units left and a pair starting at index 8191, 8191 go out now and the
            // whole pair next.
            --chunk;
        }
        if (!WriteConsoleW(stream, text.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::vector<std::string> StartConsoleTool(int argc, wchar_t** argv) {
    RestrictDllSearch();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(Narrow(argv[i]));
    }
    return args;
}

bool WriteStandardStream(DWORD which, std::string_view utf8) {
    const HANDLE stream = GetStdHandle(which);
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) {
        return false;
    }
    return IsConsole(stream) ? WriteToConsole(stream, utf8) : WriteAll(stream, utf8);
}

}  // namespace splash
