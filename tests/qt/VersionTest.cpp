/*
 * Starts the built splash-select program as a child process and checks what --version and --help
 * print, how they exit and that they need no display. Each test first asserts that the program
 * exists, then runs it through one helper that sends its output to files in a temporary folder and
 * reads them back once the child has ended or been killed. The tests judge only that returned
 * record, so a hang, an abnormal end and wrong text show up as separate failed expectations.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "splash/BuildSettings.h"
#include "support/BuiltTool.h"
#include "support/TempDir.h"

namespace splash {
namespace {

namespace fs = std::filesystem;

std::string ProgramPath() {
    return testing::BuiltToolPath("splash-select", "SPLASH_SELECT_PROGRAM");
}

// `ended` stays false for a child that had to be killed or could not be forked; `exitCode` is -1
// unless the child exited by itself, so a death by signal gives ended = true with -1.
struct ProgramRun {
    bool ended = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with `args` and an environment without any display (nor Qt's offscreen
// platform, which the tests' environment names), its output on files of `dir`. A program still
// running after ten seconds is killed: it was waiting for something.
ProgramRun RunWithoutDisplay(const std::vector<std::string>& args, const testing::TempDir& dir) {
    const std::string program = ProgramPath();
    const std::string out = dir / "stdout";
    const std::string err = dir / "stderr";
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        char path[] = "PATH=/usr/bin:/bin";
        // execve hands over exactly this list, so DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM of
        // the test run do not reach the program.
        char* environment[] = {path, nullptr};
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // If a file cannot be opened, a descriptor moved or the program executed, the child falls
        // through to _exit(127), which skips the exit handlers and buffered output copied from the
        // test process.
        if (outFd >= 0 && errFd >= 0 && ::dup2(outFd, 1) >= 0 && ::dup2(errFd, 2) >= 0) {
            ::execve(program.c_str(), argv.data(), environment);
        }
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // WNOHANG makes waitpid return 0 while the child runs, so the loop looks again every 10 ms
    // until the deadline.
    while (child > 0 && !run.ended && std::chrono::steady_clock::now() < deadline) {
        run.ended = ::waitpid(child, &status, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (child > 0 && !run.ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    run.exitCode = run.ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = dir.Read("stdout").value_or("");
    run.err = dir.Read("stderr").value_or("");
    return run;
}

TEST(Version, TheProgramPrintsItsVersionAndEndsWithoutADisplay) {
    ASSERT_TRUE(fs::exists(ProgramPath())) << "build splash-select first: " << ProgramPath();
    testing::TempDir dir;
    const ProgramRun run = RunWithoutDisplay({"--version"}, dir);
    EXPECT_TRUE(run.ended) << "it ends at once, opening no window";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, std::string("splash-select ") + build::kVersion + "\n");
    EXPECT_EQ(run.err, "");
    // An empty version would still satisfy the comparison of the output above, so it is ruled out
    // separately.
    EXPECT_STRNE(build::kVersion, "");
}

// The usage names the folders of this program as it runs: the one its images come from and the
// settings file of the build.
TEST(Version, TheProgramPrintsItsUsageAndEndsWithoutADisplay) {
    ASSERT_TRUE(fs::exists(ProgramPath())) << "build splash-select first: " << ProgramPath();
    testing::TempDir dir;
    const ProgramRun run = RunWithoutDisplay({"--help"}, dir);
    EXPECT_TRUE(run.ended) << "it ends at once, opening no window";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("usage: splash-select [--help | --version]\n")) << run.out;
    const std::string folder = fs::path(ProgramPath()).parent_path().string();
    EXPECT_NE(run.out.find("(SPLASH*.DAT in " + folder + ")"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(std::string(build::kSettingsDir) + "/Vantory.INI."), std::string::npos)
        << run.out;
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace splash
