#include "posix/AtomicFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "posix/FileDescriptor.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// Set by a test only: every flush of a folder fails as a failing disk makes it fail.
bool failFolderFlush = false;

}  // namespace

// Takes the place of the C library's fsync for this test program (the linker binds the save's
// calls here), so that a folder's flush can fail without a hook in the code under test. Every
// other flush is the system call itself: the C library's own fsync cannot be asked for by name
// in a static program (the 32-bit run), where there is no dynamic linker to find it.
extern "C" int fsync(int fd) {
    struct stat info {};
    if (failFolderFlush && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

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

// Writes `contents` to Vantory.INI in a folder "etc" of `dir`, then gives the folder `mode`;
// gives the file's path.
std::string WriteInFolderEtc(const TempDir& dir, const std::string& contents, mode_t mode) {
    fs::create_directory(dir / "etc");
    const std::string path = dir.Write("etc/" + kName, contents);
    EXPECT_EQ(::chmod((dir / "etc").c_str(), mode), 0);
    return path;
}

// Replaces the file at `path` with "new" as a user without special rights.
std::optional<IoResult> ReplaceUnprivileged(const TempDir& dir, const std::string& path) {
    return testing::RunUnprivileged([&] { return ReplaceFileAtomically(path, "new"); }, dir.Path());
}

// The system refused the replacement: the old file is whole and alone in etc, no temporary
// file beside it.
void ExpectRefusedLeavingTheOldFile(const std::optional<IoResult>& result, const TempDir& dir) {
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, "Permission denied");
    EXPECT_EQ(dir.Read("etc/" + kName), "old");
    EXPECT_EQ(NamesIn(dir / "etc"), std::set<std::string>{kName});
}

struct stat Status(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
}

mode_t PermissionBits(const std::string& path) {
    return Status(path).st_mode & 07777;
}

// A file with a second name beside it, as a hard link gives it.
std::string WriteWithSecondName(const TempDir& dir, const std::string& contents) {
    const std::string path = dir.Write(kName, contents);
    EXPECT_EQ(::link(path.c_str(), (dir / "second.INI").c_str()), 0);
    return path;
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

// What killed saves left beside the file is removed by the next save; what is not a save's own
// (another name, a folder, a file another save still holds) stays.
TEST(ReplaceFileAtomically, RemovesWhatKilledSavesLeftAndNothingElse) {
    TempDir dir;
    dir.Write(kName, "old");
    dir.Write("." + kName + ".tmp-a1b2c3", "left by a killed save");
    dir.Write("." + kName + ".old-d4e5f6", "left by a killed save");
    dir.Write("." + kName + ".tmp-XXXXXXX", "not our pattern: one letter more");
    dir.Write("." + kName + ".tmp-held01", "held by a running save");
    dir.Write(".Other.INI.tmp-a1b2c3", "another file's");
    fs::create_directory(dir / ("." + kName + ".tmp-d4e5f6"));
    const FileDescriptor held(::open((dir / ("." + kName + ".tmp-held01")).c_str(), O_RDONLY));
    ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);

    const IoResult result = ReplaceFileAtomically(dir / kName, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read(kName), "new");
    EXPECT_EQ(
        NamesIn(dir.Path()),
        (std::set<std::string>{kName, "." + kName + ".tmp-XXXXXXX", "." + kName + ".tmp-held01",
                               ".Other.INI.tmp-a1b2c3", "." + kName + ".tmp-d4e5f6"}));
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
    const std::string path = WriteInFolderEtc(dir, "old", 0555);
    ExpectRefusedLeavingTheOldFile(ReplaceUnprivileged(dir, path), dir);
}

TEST(ReplaceFileAtomically, ReadOnlyFileInAWritableFolderIsNotReplaced) {
    TempDir dir;
    const std::string path = WriteInFolderEtc(dir, "old", 0777);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ExpectRefusedLeavingTheOldFile(ReplaceUnprivileged(dir, path), dir);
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

TEST(ReplaceFileAtomically, FileOfAnotherOwnerIsReplacedByOneWithItsOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    TempDir dir;
    const std::string path = dir.Write(kName, "old");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    const ino_t before = Status(path).st_ino;
    const IoResult result = ReplaceFileAtomically(path, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read(kName), "new");
    const struct stat after = Status(path);
    EXPECT_NE(after.st_ino, before) << "a new file took the name";
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
    EXPECT_EQ(after.st_mode & 07777, 02640u);
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{kName});
}

TEST(ReplaceFileAtomically, ExtendedAttributesStayWithTheFile) {
    TempDir dir;
    const std::string path = dir.Write(kName, "old");
    if (::setxattr(path.c_str(), "user.splash.note", "kept", 4, 0) != 0) {
        GTEST_SKIP() << "no user attributes on this file system: " << std::strerror(errno);
    }
    const IoResult result = ReplaceFileAtomically(path, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    char value[16] = {};
    ASSERT_EQ(::getxattr(path.c_str(), "user.splash.note", value, sizeof value), 4);
    EXPECT_EQ(std::string(value, 4), "kept");
    EXPECT_EQ(dir.Read(kName), "new");
}

TEST(ReplaceFileAtomically, FileWithASecondNameIsRewrittenInPlace) {
    TempDir dir;
    const std::string path = WriteWithSecondName(dir, "old contents, longer than the new");
    const ino_t before = Status(path).st_ino;
    const IoResult result = ReplaceFileAtomically(path, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read(kName), "new");
    EXPECT_EQ(dir.Read("second.INI"), "new");
    EXPECT_EQ(Status(path).st_ino, before);
    EXPECT_EQ(Status(path).st_nlink, 2u);
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{kName, "second.INI"}))
        << "the copy of the old contents is gone";
}

TEST(ReplaceFileAtomically, FileWhoseOwnerCannotBeSetBackIsRewrittenInPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a file of another user that this user may write (run as root)";
    }
    TempDir dir;
    const std::string path = WriteInFolderEtc(dir, "old", 0777);
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    const ino_t before = Status(path).st_ino;
    const auto result = ReplaceUnprivileged(dir, path);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->ok) << result->reason;
    EXPECT_EQ(dir.Read("etc/" + kName), "new");
    const struct stat after = Status(path);
    EXPECT_EQ(after.st_ino, before);
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(NamesIn(dir / "etc"), std::set<std::string>{kName});
}

TEST(ReplaceFileAtomically, FailedWriteInPlacePutsTheOldContentsBack) {
    TempDir dir;
    const std::string path = WriteWithSecondName(dir, "old");
    // The file size limit stands in for a full disk: the write stops part way, after the first
    // bytes of the file were overwritten.
    const auto result = testing::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return ReplaceFileAtomically(path, std::string(4096, 'x'));
    });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, "File too large");
    EXPECT_EQ(dir.Read(kName), "old");
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{kName, "second.INI"}));
}

TEST(ReplaceFileAtomically, FolderThatCannotBeFlushed) {
    TempDir dir;
    const std::string path = dir.Write(kName, "old");
    failFolderFlush = true;
    const ReplaceResult replaced = ReplaceFileAtomically(path, "new");
    failFolderFlush = false;
    EXPECT_TRUE(replaced.ok) << "the file is replaced for every reader: "
                                "reporting a failure would be untrue";
    EXPECT_EQ(replaced.warning,
              "the folder could not be flushed (Input/output error): the change may not "
              "survive a power cut");
    EXPECT_EQ(dir.Read(kName), "new");

    // In place, the copy of the old contents must be sure to last before the file is touched.
    const std::string linked = WriteWithSecondName(dir, "old");
    failFolderFlush = true;
    const ReplaceResult inPlace = ReplaceFileAtomically(linked, "new");
    failFolderFlush = false;
    EXPECT_FALSE(inPlace.ok);
    EXPECT_EQ(inPlace.reason, "Input/output error");
    EXPECT_EQ(dir.Read(kName), "old");
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{kName, "second.INI"}));
}

TEST(ReplaceFileAtomically, SuccessCarriesNoWarning) {
    TempDir dir;
    const ReplaceResult created = ReplaceFileAtomically(dir / kName, "new");
    EXPECT_TRUE(created.ok);
    EXPECT_EQ(created.warning, "");
    const ReplaceResult inPlace = ReplaceFileAtomically(WriteWithSecondName(dir, "old"), "new");
    EXPECT_TRUE(inPlace.ok);
    EXPECT_EQ(inPlace.warning, "");
}

}  // namespace
}  // namespace splash
