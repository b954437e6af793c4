// The catalogue and the bitmap header on a real folder, through PosixFileSystem.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/Preview.h"
#include "posix/PosixFileSystem.h"
#include "support/BitmapWriter.h"
#include "support/TempDir.h"

namespace splash {
namespace {

using Names = std::vector<std::string>;

// A listening Unix socket at `path`, closed (the name stays) when the object goes.
class SocketFile {
public:
    explicit SocketFile(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zeroed address and the copy limit of one byte less than the field keep the path
        // terminated.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        // The conditions run left to right, so bind is tried only with an open socket and a path
        // that fits with its closing zero; a path cut short would create the name somewhere else.
        bound_ = fd_ >= 0 && path.size() < sizeof address.sun_path &&
                 bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    // The descriptor has one owner; a copy would close it a second time.
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    ~SocketFile() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    bool Bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

class PosixFolderTest : public ::testing::Test {
protected:
    testing::TempDir folder;
    // Declared after folder because members are built in order of declaration and this one takes
    // the folder's path.
    PosixFileSystem files{folder.Path()};
    Names ImageFiles;
};

TEST_F(PosixFolderTest, CataloguesOrdinaryFilesAndLinksToThemOnly) {
    testing::TempDir elsewhere;
    // The target's own name does not match the pattern, so SPLASH3.DAT is listed for the link's
    // name and the target's kind.
    const std::string target = elsewhere.Write("picture.bmp", "BM");
    elsewhere.Write("SPLASH_SUB.DAT", "");
    folder.Write("SPLASH2.DAT", "BM");
    folder.Write("splash1.dat", "");
    folder.Write(".SPLASH8.DAT", "BM");
    folder.Write("README.TXT", "");
    ASSERT_EQ(symlink(target.c_str(), (folder / "SPLASH3.DAT").c_str()), 0);
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), (folder / "SPLASH4.DAT").c_str()), 0);
    // This link leads to nothing, and the one before it to a folder; neither counts as an ordinary
    // file.
    ASSERT_EQ(symlink((folder / "gone").c_str(), (folder / "SPLASH5.DAT").c_str()), 0);
    ASSERT_EQ(mkdir((folder / "SPLASH9.DAT").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((folder / "SPLASH6.DAT").c_str(), 0644), 0);
    const SocketFile socketFile(folder / "SPLASH7.DAT");
    // Without the socket in place, its absence from the list would prove nothing.
    ASSERT_TRUE(socketFile.Bound());

    EXPECT_EQ(EnumerateImages(files, ImageFiles), 3);
    EXPECT_EQ(ImageFiles, (Names{"SPLASH2.DAT", "SPLASH3.DAT", "splash1.dat"}));
}

// Linux names are bytes: a name written in Latin-1 is no UTF-8, and must still be found, sorted
// by its bytes and read by exactly those bytes.
TEST_F(PosixFolderTest, KeepsNamesThatAreNotUtf8AsTheSystemGaveThem) {
    // Of the three files this one alone holds a bitmap, so reading 3 x 5 later proves that the
    // exact byte name was opened.
    folder.Write("SPLASH\xE9.DAT", testing::BitmapBytes(testing::Bitmap(3, 5)));
    folder.Write("SPLASH\xC3\xA9.DAT", "");
    folder.Write("SPLASHZ.DAT", "");

    EXPECT_EQ(EnumerateImages(files, ImageFiles), 3);
    EXPECT_EQ(ImageFiles, (Names{"SPLASHZ.DAT", "SPLASH\xC3\xA9.DAT", "SPLASH\xE9.DAT"}))
        << "a byte that is no UTF-8 sorts after every character";
    std::int32_t width = 0;
    std::int32_t height = 0;
    EXPECT_TRUE(ReadBitmapSize(files, folder / ImageFiles[2], width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 5);
}

TEST_F(PosixFolderTest, AMissingFolderHoldsNoImages) {
    const PosixFileSystem nowhere(folder / "missing");
    EXPECT_EQ(EnumerateImages(nowhere, ImageFiles), 0);
    EXPECT_TRUE(ImageFiles.empty());
}

TEST_F(PosixFolderTest, ReadsTheBitmapSizeFromTheHeaderOnly) {
    const std::string bitmap = testing::BitmapBytes(testing::Bitmap(640, 480));
    // No file below claims this number as a size, so a 7 left behind shows that the output was not
    // written.
    constexpr std::int32_t kUntouched = 7;
    struct Row {
        const char* name;
        std::string file;  // the name in the folder
        bool result;
        std::int32_t width;
        std::int32_t height;
    };
    folder.Write("valid", bitmap);
    folder.Write("top-down", testing::BitmapBytes(testing::TopDownBitmap(3, 5)));
    folder.Write("huge claim", testing::BitmapHeaders(testing::Bitmap(2'000'000'000, 3)));
    folder.Write("lower case", "bm" + bitmap.substr(2));
    folder.Write("one byte", "B");
    folder.Write("empty", "");
    // The width lies at bytes 18 to 21 and the height at 22 to 25. A file of 18 bytes ends before
    // the width, and one of 25 bytes lacks the last byte of the height.
    folder.Write("18 bytes", bitmap.substr(0, 18));
    folder.Write("25 bytes", bitmap.substr(0, 25));
    ASSERT_EQ(mkdir((folder / "folder").c_str(), 0755), 0);
    // Opening a fifo for reading normally waits for a writer, and there is none here, so a
    // blocking open would hang the test.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    const Row rows[] = {
        {"valid", "valid", true, 640, 480},
        {"top-down", "top-down", true, 3, -5},
        {"huge claim", "huge claim", true, 2'000'000'000, 3},
        {"\"bm\"", "lower case", false, kUntouched, kUntouched},
        {"fewer than 2 bytes", "one byte", false, kUntouched, kUntouched},
        {"empty", "empty", false, kUntouched, kUntouched},
        {"exactly 18 bytes: neither size read", "18 bytes", true, kUntouched, kUntouched},
        {"25 bytes: the height not read", "25 bytes", true, 640, kUntouched},
        {"missing file", "missing", false, kUntouched, kUntouched},
        {"a folder", "folder", false, kUntouched, kUntouched},
        {"a fifo is not waited on", "fifo", false, kUntouched, kUntouched},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::int32_t width = kUntouched;
        std::int32_t height = kUntouched;
        EXPECT_EQ(ReadBitmapSize(files, folder / row.file, width, height), row.result);
        EXPECT_EQ(width, row.width);
        EXPECT_EQ(height, row.height);
    }
    EXPECT_FALSE(files.IsOrdinaryFile(folder / "missing")) << "a read must never create the file";
}

// Root reads any file whatever its permission, so as root the check runs in a child process
// that has become the unprivileged user "nobody".
TEST_F(PosixFolderTest, AFileWithoutReadPermissionIsNoBitmap) {
    const std::string bitmap = testing::BitmapBytes(testing::Bitmap(4, 3));
    const std::string locked = folder.Write("SPLASH1.DAT", bitmap);
    const std::string open = folder.Write("SPLASH2.DAT", bitmap);
    // Mode 0200 lets the owner write but not read. The folder is then opened to other users, so
    // that the file's own mode is what refuses the read.
    ASSERT_EQ(chmod(locked.c_str(), 0200), 0);
    ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
    enum Outcome { kRefused = 0, kRead = 1, kNoUnprivilegedUser = 2 };
    const auto check = [&]() -> Outcome {
        std::int32_t width = 0;
        std::int32_t height = 0;
        // The readable twin is tried first: if even that fails, a refusal of the locked file would
        // say nothing about its mode.
        if (!ReadBitmapSize(files, open, width, height)) {
            return kNoUnprivilegedUser;  // the folder itself is out of reach
        }
        return ReadBitmapSize(files, locked, width, height) ? kRead : kRefused;
    };
    if (geteuid() != 0) {
        EXPECT_EQ(check(), kRefused);
        return;
    }
    // A process that gives up root this way cannot take it back, so a child does it and the test
    // process keeps its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0;
        // Leaves without running exit handlers or flushing buffers copied from the parent; the
        // outcome travels as the exit status.
        _exit(dropped ? check() : kNoUnprivilegedUser);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == kNoUnprivilegedUser) {
        GTEST_SKIP() << "running as root and cannot act as an unprivileged user here";
    }
    EXPECT_EQ(WEXITSTATUS(status), kRefused);
}

// Ordinary files, empty ones and folders are the file-system contract's (FileSystemContract).
TEST_F(PosixFolderTest, KnowsTheSizeOfTheFileALinkLeadsToAndOfNoFifo) {
    const std::string file = folder.Write("SPLASH1.DAT", std::string(1000, 'x'));
    ASSERT_EQ(symlink(file.c_str(), (folder / "link").c_str()), 0);
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0644), 0);
    struct Row {
        const char* name;
        std::optional<std::uint64_t> size;
    };
    // Through the link the size is the target's 1000 bytes, not the length of the path stored in
    // the link.
    const Row rows[] = {
        {"link", 1000},
        {"fifo", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(files.FileSize(folder / row.name), row.size);
    }
}

TEST(PosixFileSystem, FindsTheProgramsOwnFolder) {
    const auto programFolder = PosixFileSystem::FindProgramFolder();
    ASSERT_TRUE(programFolder);
    // Holds only while the test program is built under the name catalogue_tests.
    EXPECT_TRUE(
        PosixFileSystem(*programFolder).IsOrdinaryFile(*programFolder + "/catalogue_tests"));
}

}  // namespace
}  // namespace splash
