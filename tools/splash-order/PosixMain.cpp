// splash-order on Linux: names and the standard streams are bytes and pass through as they are.
// An ordinary user's save of the build's settings file goes, when refused, to the window's
// settings helper through polkit, which asks for an administrator's password on the terminal.

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "posix/PosixFileSystem.h"
#include "posix/SettingsAccess.h"
#include "tools/splash-order/SplashOrder.h"

namespace {

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string FolderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : file.substr(0, slash);
}

class PosixOrderSystem : public splash::OrderToolSystem {
public:
    std::string InstalledFolder() override {
        return splash::PosixFileSystem::FindProgramFolder().value_or(".");
    }

    splash::OrderPlace Open(const std::string& imageFolder,
                            const std::optional<std::string>& settingsFile) override {
        std::optional<std::string> settingsFolder;
        if (settingsFile) {
            settingsFolder = FolderOf(*settingsFile);
        }
        access_ = std::make_unique<splash::SettingsAccess>(WithoutTrailingSeparators(imageFolder),
                                                           settingsFolder, InstalledFolder());
        return {access_->Files(), access_->SaveProfile()};
    }

    bool WriteOutput(std::string_view bytes) override {
        return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
               std::fflush(stdout) == 0;
    }

    void WriteError(std::string_view utf8) override { std::cerr << utf8 << std::flush; }

    std::string RightsAdvice() override {
        return "Run it as root (sudo splash-order set ...), or where polkit can ask for an "
               "administrator's password.";
    }

private:
    std::unique_ptr<splash::SettingsAccess> access_;
};

}  // namespace

int main(int argc, char** argv) {
    PosixOrderSystem system;
    return splash::RunSplashOrder(std::vector<std::string>(argv + 1, argv + argc), system);
}
