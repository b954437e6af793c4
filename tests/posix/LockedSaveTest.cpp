// Saves against a second writer and a hostile path: saves of several processes at once, a writer
// that does not lock, a file or a link swapped in between a save's reading and its writing, and
// paths a walk that requires trust cannot check.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "posix/AtomicFile.h"
#include "posix/FileDescriptor.h"
#include "posix/FolderWalk.h"
#include "posix/PosixFileSystem.h"
#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/ProfileFile.h"
#include "settings/SaveRequest.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace splash {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::string kOther = "[Other]\nKept=1\n";

// The entries of a save of `slots` images (1, 2, ...), the order ended by its 0 where it fits.
ProfileEntries Order(int slots) {
    ProfileEntries entries{{kInitializedKey, "1"}, {kNumImagesOnDiskKey, "64"}};
    for (int i = 1; i <= slots; ++i) {
        entries.emplace_back(SequenceKey(i), std::to_string(i));
    }
    if (slots < kSequenceSlotCount) {
        entries.emplace_back(SequenceKey(slots + 1), "0");
    }
    return entries;
}

// A round's save of `slots` images: its order, and a key no other save writes, so that a save
// lost to another (both read the same file, the second wrote last) shows in the file.
ProfileEntries MarkedOrder(int slots, int round) {
    ProfileEntries entries = Order(slots);
    entries.emplace_back("SavedBy" + std::to_string(slots), std::to_string(round));
    return entries;
}

IoResult Save(const std::string& path, const ProfileEntries& entries) {
    PosixFileSystem files("/", fs::path(path).parent_path().string());
    IniProfile profile(files);
    return profile.SaveEntries(kIniSection, entries, path);
}

IoResult Save(const std::string& path, int slots) {
    return Save(path, Order(slots));
}

// `file` as a save of `entries` leaves it.
std::string Applied(const std::string& file, const ProfileEntries& entries) {
    ProfileFile changed(file);
    for (const auto& [key, value] : entries) {
        changed.SetValue(kIniSection, key, value);
    }
    return changed.Bytes();
}

pid_t SaveInChild(const std::string& path, const ProfileEntries& entries) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(Save(path, entries).ok ? 0 : 1);
    }
    return child;
}

bool EndedWell(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The files that the saves of `orders` in round `round` give when they run one after the other,
// in every order.
std::set<std::string> OneAfterTheOther(const std::string& before, std::vector<int> orders,
                                       int round) {
    std::set<std::string> files;
    std::sort(orders.begin(), orders.end());
    do {
        std::string file = before;
        for (const int slots : orders) {
            file = Applied(file, MarkedOrder(slots, round));
        }
        files.insert(file);
    } while (std::next_permutation(orders.begin(), orders.end()));
    return files;
}

// Three processes save at once, over and over, orders of 64, 2 and 33 images, each save with a
// key of its own: in place (the file has a second name) and by a rename. The file is always what
// the saves give one after the other, in some order: never a mix of two, nor one padded to
// another's length, nor one save lost (its key would be missing).
TEST(LockedSave, SavesAtOnceGiveWhatTheyGiveOneAfterTheOther) {
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "by a rename");
        TempDir dir;
        const std::string path = dir.Write("Vantory.INI", kOther);
        if (inPlace) {
            fs::create_hard_link(path, dir / "second-name.INI");
        }
        for (int round = 0; round < 40; ++round) {
            const std::string before = *dir.Read("Vantory.INI");
            const std::vector<int> orders = {2, 33, 64};
            const std::set<std::string> serial = OneAfterTheOther(before, orders, round);
            for (const int lost : orders) {
                std::vector<int> others = orders;
                std::erase(others, lost);
                for (const std::string& file : OneAfterTheOther(before, others, round)) {
                    ASSERT_EQ(serial.count(file), 0u) << "the save of " << lost << " lost shows";
                }
            }
            std::vector<pid_t> savers;
            for (const int slots : orders) {
                savers.push_back(SaveInChild(path, MarkedOrder(slots, round)));
            }
            for (const pid_t saver : savers) {
                ASSERT_TRUE(EndedWell(saver));
            }
            ASSERT_EQ(serial.count(*dir.Read("Vantory.INI")), 1u) << "round " << round;
        }
        const std::set<std::string> names = {"Vantory.INI", "second-name.INI"};
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            EXPECT_EQ(names.count(entry.path().filename().string()), 1u)
                << "left beside: " << entry.path();
        }
    }
}

// A program that does not lock changes the file after the save read it and before its write:
// the save decides again from the changed file, so that both changes are in it.
TEST(LockedSave, AChangeMadeBetweenReadingAndWritingIsKept) {
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "by a rename");
        TempDir dir;
        const std::string path = dir.Write("Vantory.INI", "[Splash]\nSequence1=2\n");
        if (inPlace) {
            fs::create_hard_link(path, dir / "second-name.INI");
        }
        int decisions = 0;
        const ReplaceResult result = UpdateFileAtomically(
            path, 1000,
            [&](const StoredFile& found) {
                if (++decisions == 1) {
                    // The other program, as it writes: in place, as an editor might.
                    std::ofstream(path, std::ios::binary | std::ios::trunc)
                        << *found.bytes << "Added=1\n";
                }
                return FileUpdate{*found.bytes + "Ours=1\n", {}};
            },
            FolderTrust{});
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(decisions, 2);
        EXPECT_EQ(dir.Read("Vantory.INI"), "[Splash]\nSequence1=2\nAdded=1\nOurs=1\n");
    }
}

// A user who may change a folder on the settings file's path swaps it for a link to a root's
// folder between the save's reading and its writing: the save still writes the file it read,
// through the folder it walked, and the victim is untouched.
TEST(LockedSave, ALinkSwappedInAfterTheWalkIsNotFollowed) {
    TempDir dir;
    fs::create_directory(dir / "shared");
    fs::create_directory(dir / "victims");
    const std::string victim = dir.Write("victims/Vantory.INI", "root's own file\n");
    const std::string path = dir.Write("shared/Vantory.INI", "[Splash]\n");
    const ReplaceResult result = UpdateFileAtomically(
        path, 1000,
        [&](const StoredFile&) {
            fs::rename(dir / "shared", dir / "moved");
            fs::create_directory_symlink(dir / "victims", dir / "shared");
            return FileUpdate{std::string("payload\n"), {}};
        },
        FolderTrust{});
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(dir.Read("victims/Vantory.INI"), "root's own file\n");
    EXPECT_EQ(dir.Read("moved/Vantory.INI"), "payload\n");
}

// The walk of a process with more rights than its caller takes only folders of root's (or its
// own user's) that nobody else may write, wherever a link leads it.
TEST(LockedSave, AWalkThatRequiresTrustRefusesFoldersOthersMayChange) {
    struct Row {
        const char* name;
        mode_t mode;
        std::string reason;  // empty: taken
    };
    const std::vector<Row> rows = {
        {"the owner's alone", 0755, ""},
        {"writable by its group", 0775, "may be written by its group"},
        {"writable by everybody", 0777, "may be written by every user"},
        {"sticky, as /tmp", 01777, "may be written by every user"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        fs::create_directory(dir / "folder");
        ::chmod((dir / "folder").c_str(), row.mode);
        if (::geteuid() == 0 && (row.mode & 020) != 0) {
            ::chown((dir / "folder").c_str(), static_cast<uid_t>(-1), 65534);  // not root's group
        }
        fs::create_directory(dir / "trusted");
        fs::create_symlink(dir / "folder/Vantory.INI", dir / "trusted/Vantory.INI");
        const FolderTrust trust{true, dir.Path()};
        for (const std::string& path : {dir / "folder/Vantory.INI", dir / "trusted/Vantory.INI"}) {
            const WalkedPath walked = WalkToFile(path, trust);
            if (row.reason.empty()) {
                EXPECT_EQ(walked.error, "") << path;
                EXPECT_EQ(walked.name, "Vantory.INI");
                EXPECT_EQ(walked.folderPath, dir / "folder");
            } else {
                EXPECT_EQ(walked.error, "the folder " + dir / "folder" + " " + row.reason) << path;
                EXPECT_LT(walked.folder.get(), 0);
            }
        }
        EXPECT_EQ(WalkToFile(dir / "folder/Vantory.INI", FolderTrust{}).error, "")
            << "a walk that requires nothing takes every folder";
    }
}

// Adds `line` to the file at `path` as a program that does not lock does: at its end, through an
// ordinary open for appending (a shell's ">>"), or in a new file renamed over it (as `sed -i`,
// crudini or most editors write).
void AddLine(const std::string& path, const std::string& line, bool byRename) {
    if (!byRename) {
        std::ofstream(path, std::ios::binary | std::ios::app) << line;
        return;
    }
    std::string bytes;
    if (std::ifstream in(path, std::ios::binary); in) {
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string written = path + ".editing";
    std::ofstream(written, std::ios::binary | std::ios::trunc) << bytes << line;
    fs::rename(written, path);
}

// Another process, a program that does not lock, adds a key each time it is asked, while saves
// loop. It is asked by each save once that save has read the file, and the save goes on when
// the key is written: the moment a script writing in a loop hits now and then, every time. Every
// one of its keys stays, and each save's keys are whole in the file after it.
TEST(LockedSave, KeysAddedByAProgramThatDoesNotLockAreKeptWhileSavesLoop) {
    constexpr int kKeys = 100;
    struct Row {
        const char* name;
        bool inPlace;
        bool writerRenames;
    };
    const std::vector<Row> rows = {
        {"in place, the other program appending", true, false},
        {"by a rename, the other program appending", false, false},
        {"by a rename, the other program renaming", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.Write("Vantory.INI", kOther);
        if (row.inPlace) {
            fs::create_hard_link(path, dir / "second-name.INI");
        }
        int ask[2];
        int done[2];
        ASSERT_EQ(::pipe(ask), 0);
        ASSERT_EQ(::pipe(done), 0);
        const pid_t writer = ::fork();
        if (writer == 0) {
            // Asked until the test closes its end, whether it ends well or fails half way.
            ::close(ask[1]);
            ::close(done[0]);
            char go = 0;
            for (int key = 1; ::read(ask[0], &go, 1) == 1; ++key) {
                AddLine(path, "Added" + std::to_string(key) + "=1\n", row.writerRenames);
                static_cast<void>(::write(done[1], &go, 1));
            }
            ::_exit(0);
        }
        ::close(ask[0]);
        ::close(done[1]);
        {
            const FileDescriptor asking(ask[1]);
            const FileDescriptor answers(done[0]);
            for (int key = 1; key <= kKeys; ++key) {
                const ProfileEntries entries = Order(key % 2 == 0 ? 64 : 2);
                bool asked = false;
                const ReplaceResult result = UpdateFileAtomically(
                    path, kMaxProfileFileBytes,
                    [&](const StoredFile& found) {
                        char go = 1;
                        if (!std::exchange(asked, true) && ::write(asking.get(), &go, 1) == 1) {
                            static_cast<void>(::read(answers.get(), &go, 1));
                        }
                        return FileUpdate{Applied(*found.bytes, entries), {}};
                    },
                    FolderTrust{});
                ASSERT_TRUE(result.ok) << result.reason;
                const std::string file = *dir.Read("Vantory.INI");
                ASSERT_EQ(Applied(file, entries), file) << "the save's keys are whole, " << key;
                for (int added = 1; added <= key; ++added) {
                    ASSERT_NE(file.find("Added" + std::to_string(added) + "=1\n"),
                              std::string::npos)
                        << "key " << added << " lost by save " << key;
                }
            }
        }
        ASSERT_TRUE(EndedWell(writer));
    }
}

// Another file takes the settings file's name after the save looked at it and before it writes:
// a copy, byte for byte, so that the contents cannot tell. The save looks at that file, and
// decides on it, before it writes it; the file it first looked at is not written.
TEST(LockedSave, AFileThatTakesTheNameAfterTheLookIsLookedAtBeforeItIsWritten) {
    for (const std::size_t maxBytes : {std::size_t{0}, std::size_t{1000}}) {
        SCOPED_TRACE(maxBytes == 0 ? "nothing read (a whole replacement)" : "the contents read");
        TempDir dir;
        const std::string path = dir.Write("Vantory.INI", kOther);
        // A second name: the save writes in place, and the first file can be found again.
        fs::create_hard_link(path, dir / "first.INI");
        int decisions = 0;
        const ReplaceResult result = UpdateFileAtomically(
            path, maxBytes,
            [&](const StoredFile&) {
                if (++decisions == 1) {
                    fs::rename(dir.Write("copy.INI", kOther), path);
                }
                return FileUpdate{std::string("new\n"), {}};
            },
            FolderTrust{});
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(decisions, 2) << "the file that took the name was looked at";
        EXPECT_EQ(dir.Read("Vantory.INI"), "new\n");
        EXPECT_EQ(dir.Read("first.INI"), kOther);
    }
}

// A walk that requires trust checks every folder from the root. A relative path would leave the
// folders above the current one unchecked: it is refused, even from a folder that would pass.
TEST(LockedSave, AWalkThatRequiresTrustRefusesARelativePath) {
    TempDir dir;
    fs::create_directory(dir / "trusted");
    dir.Write("trusted/Vantory.INI", kOther);
    const FileDescriptor before(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::chdir((dir / "trusted").c_str()), 0);
    const WalkedPath trusted = WalkToFile("Vantory.INI", FolderTrust{true, dir.Path()});
    const WalkedPath plain = WalkToFile("Vantory.INI", FolderTrust{});
    ASSERT_EQ(::fchdir(before.get()), 0);
    EXPECT_EQ(trusted.error, "the path Vantory.INI does not start at the root folder");
    EXPECT_LT(trusted.folder.get(), 0);
    EXPECT_EQ(plain.error, "") << "a walk that requires nothing takes it";
    EXPECT_EQ(plain.name, "Vantory.INI");
}

// A folder its group may write, the group root's, may still give others the right to write in
// an access control list, which the walk reads through /proc. Where /proc cannot be read (here
// an empty file system is put over it, in a mount namespace of the test's own), nobody can tell,
// and a walk that requires trust refuses the folder.
TEST(LockedSave, AWalkThatRequiresTrustRefusesAFolderWhoseAccessListCannotBeRead) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may hide /proc in a mount namespace of its own";
    }
    TempDir dir;
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::chmod((dir / "folder").c_str(), 0775), 0);
    ASSERT_EQ(::chown((dir / "folder").c_str(), 0, 0), 0);
    const std::string path = dir / "folder/Vantory.INI";
    const FolderTrust trust{true, dir.Path()};
    EXPECT_EQ(WalkToFile(path, trust).error, "") << "with /proc, the folder has no such list";
    const auto walked = testing::RunInChild([&]() -> IoResult {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
            return IoResult{true, std::string("skip: ") + std::strerror(errno)};
        }
        return IoResult{false, WalkToFile(path, trust).error};
    });
    ASSERT_TRUE(walked.has_value());
    if (walked->ok) {
        GTEST_SKIP() << "no mount namespace here (" << walked->reason << ")";
    }
    EXPECT_EQ(walked->reason, "the folder " + dir / "folder" +
                                  " cannot be checked for an access control list (No such file "
                                  "or directory)");
}

// A link to a file not made yet is written through, as an ordinary open for writing would: the
// file is made where the link leads, and the link stays.
TEST(LockedSave, ADanglingLinkMakesTheFileItLeadsTo) {
    TempDir dir;
    fs::create_directory(dir / "real");
    fs::create_symlink("real/Vantory.INI", dir / "Vantory.INI");
    ASSERT_TRUE(Save(dir / "Vantory.INI", 1).ok);
    EXPECT_TRUE(fs::is_symlink(dir / "Vantory.INI"));
    EXPECT_EQ(dir.Read("real/Vantory.INI"),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=64\r\nSequence1=1\r\nSequence2=0\r\n");
}

}  // namespace
}  // namespace splash
