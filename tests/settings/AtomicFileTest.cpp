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
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "posix/FileDescriptor.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

// Set by a test only: every flush of a folder fails as a failing disk makes it fail.
bool failFolderFlush = false;
// Set by a test only: run at the first flush of an ordinary file other than `flushedBeside`, the
// save's copy of the old contents when it writes that file in place.
std::function<void()> atFirstFlushBeside;
ino_t flushedBeside = 0;

}  // namespace

// Takes the place of the C library's fsync for this test program (the linker binds the save's
// calls here), so that a folder's flush can fail without a hook in the code under test. Every
// other flush is the system call itself: the C library's own fsync cannot be asked for by name
// in a static program (the 32-bit run), where there is no dynamic linker to find it.
extern "C" int fsync(int fd) {
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    if (failFolderFlush && known && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    if (atFirstFlushBeside && known && S_ISREG(info.st_mode) && info.st_ino != flushedBeside) {
        std::exchange(atFirstFlushBeside, nullptr)();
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

// The save that appends "ours\n" to what it finds, through the lock and the reading again.
ReplaceResult AppendOurs(const std::string& path, int* decisions = nullptr) {
    return UpdateFileAtomically(
        path, 1000,
        [&](const StoredFile& found) {
            if (decisions != nullptr) {
                ++*decisions;
            }
            return FileUpdate{*found.bytes + "ours\n", {}};
        },
        FolderTrust{});
}

// A save killed while it wrote the file in place left it torn, and beside it a copy of the old
// contents. The next save writes that copy back into the file first (the same file: its other
// name sees it), then does its own work on it, and removes the copy. Only copies that no running
// save holds count; of several, the newest is the one put back; one whose file is gone goes.
TEST(ReplaceFileAtomically, PutsBackTheCopyAKilledWriteInPlaceLeftBeforeItReads) {
    struct Copy {
        std::string name;
        std::string bytes;
        std::time_t made;
    };
    struct Row {
        const char* name;
        bool fileThere;
        std::vector<Copy> copies;
        bool held;
        std::string saved;  // the file after the save
        bool copiesStay;
    };
    const std::string prefix = "." + kName + ".old-";
    const std::vector<Row> rows = {
        {"a copy",
         true,
         {{prefix + "d4e5f6", "old contents\n", 1000}},
         false,
         "old contents\nours\n",
         false},
        {"a copy a running save holds",
         true,
         {{prefix + "d4e5f6", "old contents\n", 1000}},
         true,
         "new over old contents\nours\n",
         true},
        {"two copies",
         true,
         {{prefix + "a1b2c3", "older\n", 1000}, {prefix + "d4e5f6", "newer\n", 2000}},
         false,
         "newer\nours\n",
         false},
        {"a copy of a file that is gone",
         false,
         {{prefix + "d4e5f6", "old contents\n", 1000}},
         false,
         "ours\n",
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir / kName;
        if (row.fileThere) {
            WriteWithSecondName(dir, "new over old contents\n");
        }
        std::vector<FileDescriptor> holds;
        for (const Copy& copy : row.copies) {
            const std::string written = dir.Write(copy.name, copy.bytes);
            const timespec times[2] = {{copy.made, 0}, {copy.made, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, written.c_str(), times, 0), 0);
            if (row.held) {
                holds.emplace_back(::open(written.c_str(), O_RDONLY));
                ASSERT_EQ(::flock(holds.back().get(), LOCK_EX), 0);
            }
        }
        const ino_t before = row.fileThere ? Status(path).st_ino : 0;
        const ReplaceResult result = AppendOurs(path);
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(dir.Read(kName), row.saved);
        std::set<std::string> names = {kName};
        if (row.fileThere) {
            EXPECT_EQ(Status(path).st_ino, before) << "the same file";
            EXPECT_EQ(dir.Read("second.INI"), dir.Read(kName));
            names.insert("second.INI");
        }
        for (const Copy& copy : row.copies) {
            if (row.copiesStay) {
                names.insert(copy.name);
            }
        }
        EXPECT_EQ(NamesIn(dir.Path()), names);
    }
}

// Where the copy cannot go back (the file is root's, the save another user's who may not write
// it), the save fails before it reads the file, names the copy, and keeps it for a later save.
TEST(ReplaceFileAtomically, ACopyThatCannotGoBackFailsTheSaveAndStays) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs a copy of another user's beside a file of root's (run as root)";
    }
    TempDir dir;
    const std::string path = WriteInFolderEtc(dir, "torn", 0777);
    const std::string copy = dir.Write("etc/." + kName + ".old-d4e5f6", "old");
    ASSERT_EQ(::chown(copy.c_str(), 65534, 65534), 0);
    const auto result =
        testing::RunUnprivileged([&] { return IoResult(AppendOurs(path)); }, dir.Path());
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason,
              "Permission denied; the old contents of a save that was killed are in ." + kName +
                  ".old-d4e5f6");
    EXPECT_EQ(dir.Read("etc/" + kName), "torn");
    EXPECT_EQ(dir.Read("etc/." + kName + ".old-d4e5f6"), "old");
}

// Making the copy of the old contents takes flushes, during which a program that does not lock
// may write the file: the save reads it once more after them, and decides again on what it finds.
TEST(ReplaceFileAtomically, AChangeMadeWhileTheCopyIsFlushedIsKept) {
    TempDir dir;
    const std::string path = WriteWithSecondName(dir, "[Other]\n");
    flushedBeside = Status(path).st_ino;
    atFirstFlushBeside = [&] {
        std::ofstream(path, std::ios::binary | std::ios::app) << "Added=1\n";
    };
    int decisions = 0;
    const ReplaceResult result = AppendOurs(path, &decisions);
    atFirstFlushBeside = nullptr;
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(decisions, 2);
    EXPECT_EQ(dir.Read(kName), "[Other]\nAdded=1\nours\n");
    EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{kName, "second.INI"}));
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
