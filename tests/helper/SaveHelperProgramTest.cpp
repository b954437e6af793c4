// The settings helper as a program (a test build of it, whose settings folder is one of the
// build's folders), run on its own and as the program runs it: through pkexec, here a stand-in
// on the PATH that records what it was given and starts the helper, or refuses as a cancelled
// password dialog does.
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "posix/FileDescriptor.h"
#include "posix/PkexecSave.h"
#include "posix/PosixFileSystem.h"
#include "posix/SaveHelper.h"
#include "settings/AdministratorProfile.h"
#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/ProfileFile.h"
#include "settings/SaveRequest.h"
#include "support/TempDir.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

using testing::TempDir;

const std::string kHelper = SPLASH_TEST_HELPER;
const std::string kSettingsFolder = SPLASH_TEST_HELPER_SETTINGS_DIR;
const std::string kIniPath = kSettingsFolder + "/Vantory.INI";
const std::string kBefore = "[Other]\r\nA = 1\r\n[Splash]\r\nInitialized=1\r\nSequence1=2\r\n";
const std::string kOrder =
    "Initialized=1\nNumImagesOnDisk=2\nSequence1=2\nSequence2=1\n"
    "Sequence3=0\n";

std::optional<std::string> ReadWhole(const std::string& path) {
    return PosixFileSystem("/").ReadFile(path, std::size_t{1} << 20);
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

struct Finished {
    int status = -1;
    std::string output;
};

// Runs the helper with `arguments`, `environment` and `input` on its standard input, in `folder`,
// with the umask 077, and with whatever `caller` does to the process first.
Finished RunHelper(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::string& input,
                   const std::string& folder, const std::function<void()>& caller = nullptr) {
    TempDir io;
    const std::string in = io.Write("in", input);
    const std::string out = io / "out";
    const pid_t child = ::fork();
    if (child == 0) {
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(inFd, STDIN_FILENO);
        ::dup2(outFd, STDOUT_FILENO);
        ::umask(077);
        if (caller) {
            caller();
        }
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(120);
        }
        std::vector<char*> argv{const_cast<char*>(kHelper.c_str())};
        for (const auto& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& variable : environment) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
        envp.push_back(nullptr);
        ::execve(kHelper.c_str(), argv.data(), envp.data());
        ::_exit(121);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return Finished{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWhole(out).value_or("")};
}

// The program's own save of kOrder over kBefore, on a file of its own.
std::string ProgramsOwnSave() {
    TempDir dir;
    PosixFileSystem files{dir.Path(), dir.Path()};
    dir.Write("Vantory.INI", kBefore);
    IniProfile profile{files};
    Ini ini{profile, files};
    ini.IniPath = dir / "Vantory.INI";
    ini.SequenceSlots = {2, 1};
    ini.ImagesOnDisk = 2;
    EXPECT_TRUE(ini.WriteSequence().ok);
    return *dir.Read("Vantory.INI");
}

// The one settings folder of the test build, for one test at a time (ctest may run several at
// once), starting with kBefore in it.
class SaveHelperProgram : public ::testing::Test {
protected:
    SaveHelperProgram()
        : lock_(::open((kSettingsFolder + ".lock").c_str(), O_RDWR | O_CREAT, 0600)) {
        ::flock(lock_.get(), LOCK_EX);
        StartAgain();
    }

    // The settings folder as a test starts with it: root's (or the test's user's), 0755, with
    // kBefore in it.
    static void StartAgain() {
        std::filesystem::remove_all(kSettingsFolder);
        std::filesystem::create_directories(kSettingsFolder);
        ::chmod(kSettingsFolder.c_str(), 0755);
        WriteWhole(kIniPath, kBefore);
    }

private:
    FileDescriptor lock_;
};

TEST_F(SaveHelperProgram, TrustsNeitherItsFolderNorItsEnvironmentNorItsUmask) {
    TempDir elsewhere;
    std::filesystem::remove(kIniPath);
    const Finished run = RunHelper({},
                                   {"PATH=" + elsewhere.Path(), "HOME=" + elsewhere.Path(),
                                    "SPLASH_SETTINGS_DIR=" + elsewhere.Path()},
                                   kOrder, elsewhere.Path());
    EXPECT_EQ(run.status, kHelperSaved);
    EXPECT_EQ(ReadWhole(kIniPath),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n"
              "Sequence1=2\r\nSequence2=1\r\nSequence3=0\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(kIniPath.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u) << "readable by all, whatever the caller's umask";
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST_F(SaveHelperProgram, RefusesArgumentsAndBadInputWithAStatusAndWritesNothing) {
    struct Row {
        const char* name;
        std::vector<std::string> arguments;
        std::string input;
    };
    const std::vector<Row> rows = {
        {"a path as its argument", {"/etc/shadow"}, kOrder},
        {"empty input", {}, ""},
        {"a huge input", {}, kOrder + std::string(4 << 20, 'x')},
        {"a path", {}, "/etc/shadow\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Finished run = RunHelper(row.arguments, {}, row.input, "/");
        EXPECT_EQ(run.status, kHelperRefused);
        EXPECT_EQ(ReadWhole(kIniPath), kBefore);
    }
}

std::string Applied(const std::string& file, const ProfileEntries& entries) {
    ProfileFile changed(file);
    for (const auto& [key, value] : entries) {
        changed.SetValue(kIniSection, key, value);
    }
    return changed.Bytes();
}

// A save of 64 images, the window's or the helper's, and the helper's save of kOrder at once,
// over and over, on both ways of saving: the file is always what the two give one after the
// other, never a mix nor one padded to the other's length.
TEST_F(SaveHelperProgram, SavesAtOnceWithTheWindowOrAnotherHelperGiveOneAfterTheOther) {
    ProfileEntries longOrder{{kInitializedKey, "1"}, {kNumImagesOnDiskKey, "64"}};
    for (int slot = 1; slot <= kSequenceSlotCount; ++slot) {
        longOrder.emplace_back(SequenceKey(slot), std::to_string(slot));
    }
    const ProfileEntries helper = *ParseSaveRequest(kOrder).entries;
    struct Row {
        const char* name;
        bool windowFirst;  // else a second helper
        bool inPlace;
    };
    const std::vector<Row> rows = {
        {"the window and the helper, by a rename", true, false},
        {"the window and the helper, in place", true, true},
        {"two helpers, by a rename", false, false},
        {"two helpers, in place", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartAgain();
        if (row.inPlace) {
            std::filesystem::create_hard_link(kIniPath, kSettingsFolder + "/second-name.INI");
        }
        for (int round = 0; round < 20; ++round) {
            const std::string before = *ReadWhole(kIniPath);
            const std::vector<std::string> serial = {Applied(Applied(before, longOrder), helper),
                                                     Applied(Applied(before, helper), longOrder)};
            const pid_t child = ::fork();
            if (child == 0) {
                if (!row.windowFirst) {
                    ::_exit(RunHelper({}, {}, SaveRequestText(longOrder), "/").status);
                }
                PosixFileSystem files("/", kSettingsFolder);
                IniProfile profile(files);
                ::_exit(profile.SaveEntries(kIniSection, longOrder, kIniPath).ok ? 0 : 1);
            }
            EXPECT_EQ(RunHelper({}, {}, kOrder, "/").status, kHelperSaved);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_EQ(status, 0);
            const std::string after = *ReadWhole(kIniPath);
            ASSERT_TRUE(after == serial[0] || after == serial[1]) << "round " << round;
            if (row.inPlace) {
                ASSERT_EQ(ReadWhole(kSettingsFolder + "/second-name.INI"), after) << "one file";
            }
        }
    }
}

// The caller's limits and signals are his: a file size limit smaller than the file (ulimit -f 4)
// would kill the save half way with SIGXFSZ, ignored or blocked signals would change how it
// ends. The helper lifts a limit as far as it may and saves; where even root may not (a hard
// limit, without the right to raise it), the save fails cleanly. Either way it leaves nothing
// beside the file.
TEST_F(SaveHelperProgram, TakesNeitherTheCallersLimitsNorHisSignals) {
    const std::string large = "[Other]\r\nA=" + std::string(20000, 'x') + "\r\n";
    const std::string saved = large +
                              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n"
                              "Sequence1=2\r\nSequence2=1\r\nSequence3=0\r\n";
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "a hard limit" : "a soft limit");
        WriteWhole(kIniPath, large);
        const Finished run = RunHelper({}, {}, kOrder, "/", [hard] {
            rlimit tiny{};
            ::getrlimit(RLIMIT_FSIZE, &tiny);
            tiny.rlim_cur = 4096;
            if (hard) {
                tiny.rlim_max = 4096;
            }
            ::setrlimit(RLIMIT_FSIZE, &tiny);
            ::signal(SIGTERM, SIG_IGN);
            sigset_t all;
            sigfillset(&all);
            ::sigprocmask(SIG_BLOCK, &all, nullptr);
        });
        if (hard && run.status == kHelperSaveFailed) {
            EXPECT_EQ(run.output, "File too large\n");
            EXPECT_EQ(ReadWhole(kIniPath), large);
        } else {
            EXPECT_EQ(run.status, kHelperSaved) << run.output;
            EXPECT_EQ(ReadWhole(kIniPath), saved);
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(kSettingsFolder), {}), 1);
    }
}

// A symbolic link in the settings file's place is written through, as the program's own save
// does, when every folder on the way to the file it leads to is root's (or the helper's own
// user's) and writable by nobody else; a link to a file not made yet makes it. Anywhere else the
// helper refuses (exit 2, its reason) and the file stays as it was: whoever may change a folder on
// the way could swap a link in between the helper's check and its write.
TEST_F(SaveHelperProgram, FollowsALinkOnlyThroughFoldersNobodyElseMayChange) {
    namespace fs = std::filesystem;
    TempDir world;
    // Writable by every user, and sticky, as /tmp is.
    const std::string shared = world / "shared";
    fs::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    struct Row {
        const char* name;
        std::string linkTo;
        bool saved;
        std::function<void(const std::string& folder)> prepare;
        std::string why = {};
    };
    const std::string own = kSettingsFolder + "/own";
    const std::vector<Row> rows = {
        {"a folder of the helper's own", own + "/real.INI", true, nullptr},
        {"a file not made yet", own + "/new.INI", true, nullptr},
        {"a folder every user may write", shared + "/real.INI", false, nullptr,
         "may be written by every user"},
        {"a folder its group may write", own + "/real.INI", false,
         [](const std::string& folder) {
             ASSERT_EQ(::chown(folder.c_str(), static_cast<uid_t>(-1), 65534), 0);
             ASSERT_EQ(::chmod(folder.c_str(), 0775), 0);
         },
         "may be written by its group"},
        {"another user's folder", own + "/real.INI", false,
         [](const std::string& folder) {
             ASSERT_EQ(::chown(folder.c_str(), 65534, static_cast<gid_t>(-1)), 0);
         },
         "belongs to another user"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.prepare && ::geteuid() != 0) {
            continue;  // only root can give a folder to another user or group
        }
        fs::remove_all(own);
        fs::create_directory(own);
        ::chmod(own.c_str(), 0755);
        const std::string folder = fs::path(row.linkTo).parent_path();
        if (row.linkTo != own + "/new.INI") {
            WriteWhole(row.linkTo, kBefore);
        }
        if (row.prepare) {
            row.prepare(folder);
        }
        fs::remove(kIniPath);
        fs::create_symlink(row.linkTo, kIniPath);
        const Finished run = RunHelper({}, {}, kOrder, "/");
        EXPECT_EQ(run.status, row.saved ? kHelperSaved : kHelperSaveFailed) << run.output;
        EXPECT_TRUE(fs::is_symlink(kIniPath));
        if (row.saved) {
            EXPECT_EQ(ReadWhole(row.linkTo),
                      row.linkTo == own + "/new.INI"
                          ? "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\n"
                            "Sequence1=2\r\nSequence2=1\r\nSequence3=0\r\n"
                          : ProgramsOwnSave());
        } else {
            EXPECT_EQ(ReadWhole(row.linkTo), kBefore) << "untouched";
            EXPECT_NE(run.output.find(row.why), std::string::npos) << run.output;
        }
    }
}

// A root's file in a folder only root may enter, beside the settings folder, where the helper
// must never write; removed when the test ends.
class Victim {
public:
    Victim() {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directory(folder_);
        ::chmod(folder_.c_str(), 0700);
        WriteWhole(path_, kBytes);
        ::chmod(path_.c_str(), 0600);
        before_ = Identity();
    }
    ~Victim() { std::filesystem::remove_all(folder_); }

    const std::string& Path() const { return path_; }
    // Byte for byte as it was, and the same file.
    bool Untouched() const { return ReadWhole(path_) == kBytes && Identity() == before_; }

private:
    std::pair<dev_t, ino_t> Identity() const {
        struct stat info {};
        ::lstat(path_.c_str(), &info);
        return {info.st_dev, info.st_ino};
    }

    static constexpr const char* kBytes =
        "* * * * * root /usr/sbin/logrotate /etc/logrotate.conf\n";
    std::string folder_ = kSettingsFolder + ".victims";
    std::string path_ = folder_ + "/crontab";
    std::pair<dev_t, ino_t> before_;
};

// The attacks of a user who may change a folder on the way to the settings file, each against
// the helper itself, with a root's file as the victim: a link in his folder, his folder on the
// path (a hard link there needs no symbolic link at all), and a link he swaps in for the file
// and out again, over and over, between the helper's reading and its writing. The helper
// refuses each with exit status 2 and says which folder; the victim is byte for byte what it was.
TEST_F(SaveHelperProgram, RefusesEveryWayAUsersFolderCouldLeadItToARootsFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root: the victim is root's, the attacker another user";
    }
    namespace fs = std::filesystem;
    constexpr uid_t kUser = 65534;
    const Victim victim;
    const std::string users = kSettingsFolder + "/user";
    struct Row {
        const char* name;
        std::function<void()> attack;
        std::string folder;
        std::string why;
        bool swapping = false;
    };
    const std::vector<Row> rows = {
        {"a link in a user's folder",
         [&] {
             fs::create_directory(users);
             ASSERT_EQ(::chown(users.c_str(), kUser, kUser), 0);
             fs::create_symlink(victim.Path(), users + "/Vantory.INI");
             fs::remove(kIniPath);
             fs::create_symlink(users + "/Vantory.INI", kIniPath);
         },
         users, "belongs to another user"},
        {"a user's folder on the path, the file a hard link to the victim",
         [&] {
             ASSERT_EQ(::chown(kSettingsFolder.c_str(), kUser, kUser), 0);
             fs::remove(kIniPath);
             fs::create_hard_link(victim.Path(), kIniPath);
         },
         kSettingsFolder, "belongs to another user"},
        {"a link swapped in and out between reading and writing",
         [&] {
             ASSERT_EQ(::chown(kSettingsFolder.c_str(), 0, kUser), 0);
             ASSERT_EQ(::chmod(kSettingsFolder.c_str(), 0775), 0);
         },
         kSettingsFolder, "may be written by its group", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        StartAgain();
        row.attack();
        pid_t swapper = -1;
        if (row.swapping) {
            swapper = ::fork();
            if (swapper == 0) {
                const std::string link = kSettingsFolder + "/link";
                const std::string held = kSettingsFolder + "/held";
                if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0 ||
                    ::symlink(victim.Path().c_str(), link.c_str()) != 0) {
                    ::_exit(1);
                }
                for (;;) {
                    ::rename(kIniPath.c_str(), held.c_str());
                    ::rename(link.c_str(), kIniPath.c_str());
                    ::rename(kIniPath.c_str(), link.c_str());
                    ::rename(held.c_str(), kIniPath.c_str());
                }
            }
        }
        for (int run = 0; run < (row.swapping ? 20 : 1); ++run) {
            const Finished finished = RunHelper({}, {}, kOrder, "/");
            EXPECT_EQ(finished.status, kHelperSaveFailed) << finished.output;
            EXPECT_NE(finished.output.find("the folder " + row.folder + " " + row.why),
                      std::string::npos)
                << finished.output;
        }
        if (swapper > 0) {
            int status = 0;
            ::kill(swapper, SIGKILL);
            ASSERT_EQ(::waitpid(swapper, &status, 0), swapper);
            EXPECT_TRUE(WIFSIGNALED(status)) << "the swaps went on all along";
        }
        EXPECT_TRUE(victim.Untouched());
    }
}

// The program's side: its own save refused for lack of rights, it hands the order to pkexec.
class ThroughPkexec : public SaveHelperProgram {
protected:
    // A stand-in pkexec that records its arguments, then ends with `status`, or, with none,
    // starts what it was given, as pkexec does once the password is given.
    void StandInPkexec(std::optional<int> status) {
        const std::string script =
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (bin_ / "record") + "'\n" +
            (status ? "exit " + std::to_string(*status) : "exec \"$@\"") + "\n";
        const std::string path = bin_.Write("pkexec", script);
        ::chmod(path.c_str(), 0755);
        ::setenv("PATH", (bin_.Path() + ":" + oldPath_).c_str(), 1);
    }
    ~ThroughPkexec() override { ::setenv("PATH", oldPath_.c_str(), 1); }

    std::optional<std::string> Record() const { return bin_.Read("record"); }

    // OK pressed over a settings file the program may not write: the result the window gets.
    IoResult SaveRefusedByTheSystem(const std::string& helper) {
        FakeFileSystem files;
        files.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        files.replaceFailure = "Permission denied";
        files.replaceDenied = true;
        IniProfile own{files};
        PkexecSave pkexec{helper};
        AdministratorProfile profile{own, pkexec, kIniPath};
        Ini ini{profile, files};
        ini.IniPath = kIniPath;
        ini.SequenceSlots = {2, 1};
        ini.ImagesOnDisk = 2;
        return ini.WriteSequence();
    }

    TempDir bin_;
    std::string oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
};

TEST_F(ThroughPkexec, TheHelperWritesWhatTheProgramWouldHaveWritten) {
    StandInPkexec(std::nullopt);
    const IoResult result = SaveRefusedByTheSystem(kHelper);
    EXPECT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(Record(), kHelper + "\n") << "pkexec is given the helper's path and nothing else";
    EXPECT_EQ(ReadWhole(kIniPath), ProgramsOwnSave());
}

TEST_F(ThroughPkexec, RightsNotGivenLeaveTheProgramsOwnFailure) {
    for (const int status : {126, 127}) {
        SCOPED_TRACE(status);
        StandInPkexec(status);
        const IoResult result = SaveRefusedByTheSystem(kHelper);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, "Permission denied");
        EXPECT_EQ(Record(), kHelper + "\n");
        EXPECT_EQ(ReadWhole(kIniPath), kBefore);
    }
}

TEST_F(ThroughPkexec, TheHelpersFailureIsTheReasonShown) {
    StandInPkexec(std::nullopt);
    std::filesystem::remove(kIniPath);
    std::filesystem::create_directory(kIniPath);
    const IoResult result = SaveRefusedByTheSystem(kHelper);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "Is a directory");
}

TEST_F(ThroughPkexec, WithoutTheHelperNothingIsStarted) {
    StandInPkexec(std::nullopt);
    const IoResult result = SaveRefusedByTheSystem(bin_ / "splash-select-save");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "Permission denied");
    EXPECT_EQ(Record(), std::nullopt);
    EXPECT_EQ(ReadWhole(kIniPath), kBefore);
}

}  // namespace
}  // namespace splash
