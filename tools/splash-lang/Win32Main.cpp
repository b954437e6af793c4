// splash-lang on Windows, a console program. Windows hands the arguments over in UTF-16 (wmain),
// so that names beyond the ANSI code page arrive whole; the tool works in UTF-8 and converts at
// this edge. A console shows text through WriteConsoleW, whatever its code page; redirected to a
// file or a pipe, the output is the UTF-8 bytes themselves, as `make` reads them back.

#include "win32/Win32Api.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/splash-lang/SplashLang.h"
#include "win32/Win32Console.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Text.h"

namespace {

// What tells one file from every other: its volume and its number there. Nothing when the file
// cannot be opened (as when it does not exist yet).
std::optional<std::pair<DWORD, ULONGLONG>> FileIdentity(const std::string& path) {
    splash::UniqueFile file(CreateFileW(
        splash::Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info)) {
        return std::nullopt;
    }
    return std::pair{info.dwVolumeSerialNumber,
                     ULONGLONG{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

class Win32ToolSystem : public splash::ToolSystem {
public:
    splash::FileSystem& Files() override { return files_; }

    bool SameFile(const std::string& a, const std::string& b) override {
        const auto identity = FileIdentity(a);
        return identity && identity == FileIdentity(b);
    }

    bool WriteOutput(std::string_view utf8) override {
        return splash::WriteStandardStream(STD_OUTPUT_HANDLE, utf8);
    }
    void WriteError(std::string_view utf8) override {
        splash::WriteStandardStream(STD_ERROR_HANDLE, utf8);
    }

private:
    splash::Win32FileSystem files_{"."};
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::string> args = splash::StartConsoleTool(argc, argv);
    Win32ToolSystem system;
    return splash::RunSplashLang(args, system);
}
