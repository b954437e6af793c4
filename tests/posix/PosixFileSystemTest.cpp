#include "posix/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FileSystemContract.h"
#include "support/TempDir.h"

namespace splash::testing {

// The Linux file system in a fresh temporary folder.
struct PosixFileSystemSubject {
    static constexpr bool kRefusesAFileInAMissingFolder = true;

    FileSystem& Files() { return files; }
    std::string Folder() const { return dir.Path(); }
    std::string Write(const std::string& name, const std::string& bytes) {
        return dir.Write(name, bytes);
    }
    std::string MakeFolder(const std::string& name) {
        std::filesystem::create_directory(dir / name);
        return dir / name;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    PosixFileSystem files{dir.Path()};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Posix, FileSystemContract, PosixFileSystemSubject);

}  // namespace splash::testing
