#include "posix/AtomicFile.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace splash {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::string kName = "Vantory.INI";

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

mode_t PermissionBits(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(ReplaceFileAtomically, CreatesANewFileWithTheUsualPermissions) {
    TempDir dir;
    const mode_t oldMask = ::umask(027);
    const IoResult result = ReplaceFileAtomically(dir / kName, "new\r\n");
    ::umask(oldMask);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read(kName), "new\r\n");
    EXPECT_EQ(PermissionBits(dir / kName), 0640u);
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{kName});
}

TEST(ReplaceFileAtomically, ReplacingKeepsThePermissionBits) {
    TempDir dir;
    dir.Write(kName, "old contents that are longer\n");
    ASSERT_EQ(::chmod((dir / kName).c_str(), 0604), 0);
    const IoResult result = ReplaceFileAtomically(dir / kName, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read(kName), "new");
    EXPECT_EQ(PermissionBits(dir / kName), 0604u);
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{kName});
}

TEST(ReplaceFileAtomically, LinkIsWrittenThroughAndStays) {
    TempDir dir;
    dir.Write("real.ini", "old");
    fs::create_symlink("real.ini", dir / kName);
    const IoResult result = ReplaceFileAtomically(dir / kName, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_TRUE(fs::is_symlink(dir / kName));
    EXPECT_EQ(dir.Read("real.ini"), "new");
}

TEST(ReplaceFileAtomically, StaleTemporaryFilesDoNoHarm) {
    TempDir dir;
    dir.Write(kName, "old");
    dir.Write("." + kName + ".tmp-XXXXXX", "left by a crash");
    dir.Write("." + kName + ".tmp-a1b2c3", "left by a crash");
    fs::create_directory(dir / ("." + kName + ".tmp-d4e5f6"));
    const IoResult result = ReplaceFileAtomically(dir / kName, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read(kName), "new");
    EXPECT_EQ(NamesIn(dir.Path()).size(), 4u);
}

TEST(ReplaceFileAtomically, FailuresGiveTheSystemsReasonAndChangeNothing) {
    TempDir dir;
    fs::create_directory(dir / kName);
    IoResult result = ReplaceFileAtomically(dir / kName, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "Is a directory");
    EXPECT_TRUE(fs::is_directory(dir / kName));

    result = ReplaceFileAtomically(dir / ("missing/" + kName), "new");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "No such file or directory");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{kName});
}

TEST(ReplaceFileAtomically, ReadOnlyFolderFailsAndKeepsTheOldFile) {
    TempDir dir;
    fs::create_directory(dir / "etc");
    const std::string path = dir.Write("etc/" + kName, "old");
    ASSERT_EQ(::chmod((dir / "etc").c_str(), 0555), 0);
    const auto result =
        testing::RunUnprivileged([&] { return ReplaceFileAtomically(path, "new"); }, dir.Path());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, "Permission denied");
    EXPECT_EQ(dir.Read("etc/" + kName), "old");
    EXPECT_EQ(NamesIn(dir / "etc"), std::set<std::string>{kName});
}

TEST(ReplaceFileAtomically, ReadOnlyFileInAWritableFolderIsNotReplaced) {
    TempDir dir;
    fs::create_directory(dir / "etc");
    const std::string path = dir.Write("etc/" + kName, "old");
    ASSERT_EQ(::chmod((dir / "etc").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const auto result =
        testing::RunUnprivileged([&] { return ReplaceFileAtomically(path, "new"); }, dir.Path());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, "Permission denied");
    EXPECT_EQ(dir.Read("etc/" + kName), "old");
    EXPECT_EQ(NamesIn(dir / "etc"), std::set<std::string>{kName});
}

TEST(ReplaceFileAtomically, FullDiskLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    dir.Write(kName, "old");
    // The file size limit stands in for a full disk: the write stops part way.
    const auto result = testing::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return ReplaceFileAtomically(dir / kName, std::string(4096, 'x'));
    });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, "File too large");
    EXPECT_EQ(dir.Read(kName), "old");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{kName});
}

}  // namespace
}  // namespace splash
