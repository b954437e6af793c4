// splash-lang on Linux: file names and the standard streams are bytes, UTF-8 by convention, and
// pass through as they are.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "posix/PosixFileSystem.h"
#include "tools/splash-lang/SplashLang.h"

namespace {

class PosixToolSystem : public splash::ToolSystem {
public:
    splash::FileSystem& Files() override { return files_; }

    bool SameFile(const std::string& a, const std::string& b) override {
        std::error_code ec;
        return std::filesystem::equivalent(a, b, ec);
    }

    bool WriteOutput(std::string_view utf8) override {
        return std::fwrite(utf8.data(), 1, utf8.size(), stdout) == utf8.size() &&
               std::fflush(stdout) == 0;
    }

    void WriteError(std::string_view utf8) override { std::cerr << utf8 << std::flush; }

private:
    splash::PosixFileSystem files_{"."};
};

}  // namespace

int main(int argc, char** argv) {
    PosixToolSystem system;
    return splash::RunSplashLang(std::vector<std::string>(argv + 1, argv + argc), system);
}
