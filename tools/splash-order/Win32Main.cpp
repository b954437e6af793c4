// splash-order on Windows, a console program. The arguments arrive in UTF-16 (wmain) and the
// tool works in UTF-8. It runs with its caller's rights: a save that Windows refuses for lack of
// them says so, and is made from a prompt started as an administrator (or a deployment tool's
// script step, which runs as the system).

#include "win32/Win32Api.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniProfile.h"
#include "tools/splash-order/SplashOrder.h"
#include "win32/Win32Console.h"
#include "win32/Win32FileSystem.h"

namespace {

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    return path;
}

class Win32OrderSystem : public splash::OrderToolSystem {
public:
    std::string InstalledFolder() override {
        return splash::Win32FileSystem::FindProgramFolder().value_or(".");
    }

    splash::OrderPlace Open(const std::string& imageFolder,
                            const std::optional<std::string>& /*settingsFile*/) override {
        files_ = std::make_unique<splash::Win32FileSystem>(WithoutTrailingSeparators(imageFolder));
        profile_ = std::make_unique<splash::IniProfile>(*files_);
        return {*files_, *profile_};
    }

    bool WriteOutput(std::string_view bytes) override {
        return splash::WriteStandardStream(STD_OUTPUT_HANDLE, bytes);
    }

    void WriteError(std::string_view utf8) override {
        splash::WriteStandardStream(STD_ERROR_HANDLE, utf8);
    }

    std::string RightsAdvice() override {
        return "Saving it needs an administrator: run splash-order from a command prompt started "
               "with \"Run as administrator\".";
    }

private:
    std::unique_ptr<splash::Win32FileSystem> files_;
    std::unique_ptr<splash::IniProfile> profile_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::string> args = splash::StartConsoleTool(argc, argv);
    Win32OrderSystem system;
    return splash::RunSplashOrder(args, system);
}
