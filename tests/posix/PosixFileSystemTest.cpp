#include "posix/PosixFileSystem.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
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

namespace {

// The preview shows a picture again while its file's state stays the same, so every change of
// the contents must change it, even one that puts the modification time back.
TEST(PosixFileSystem, FileStateChangesWithEveryChangeOfTheFile) {
    TempDir dir;
    const PosixFileSystem files{dir.Path()};
    const std::string path = dir.Write("a.dat", "old contents");
    const std::string first = files.FileState(path);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(files.FileState(path), first) << "unchanged";

    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // The change time moves in the kernel's clock ticks, a few milliseconds each.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dir.Write("a.dat", "new contents");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const std::string rewritten = files.FileState(path);
    EXPECT_NE(rewritten, first) << "rewritten at the same size, its modification time put back";

    dir.Write("b.dat", "new contents");
    std::filesystem::rename(dir / "b.dat", path);
    EXPECT_NE(files.FileState(path), rewritten) << "another file under the name";

    EXPECT_EQ(files.FileState(dir / "missing.dat"), "");
    EXPECT_EQ(files.FileState(dir.Path()), "") << "a folder";
}

}  // namespace

}  // namespace splash::testing
