// A save ended between its steps, as a crash would end it, in a process of its own: the settings
// file is the old one or the new one (a write in place ended before its cut leaves the old
// contents whole beside it), and the program's next start reads it.
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "support/FormHarness.h"
#include "support/ListBoxContents.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// What the parent tells the child: "<step>|<program folder>|<settings folder>".
constexpr const wchar_t* kTaskVariable = L"SPLASH_TEST_KILLED_SAVE";
constexpr UINT kEndedAtStep = 77;

// Three images' order, saved over by Reset (1, 2); the old file is one byte longer than the new,
// so that new contents written over it but not yet cut leave the old last byte behind them.
const std::string kOldIni =
    "[Splash]\nInitialized=1\nNumImagesOnDisk=12\nSequence1=2\nSequence2=1\nSequence3=0\n";
const std::string kNewIni =
    "[Splash]\nInitialized=1\nNumImagesOnDisk=2\nSequence1=1\nSequence2=2\nSequence3=0\n";
const std::vector<std::int32_t> kOldOrder = {2, 1, 0};
const std::vector<std::int32_t> kNewOrder = {1, 2, 0};

std::optional<std::string> Task() {
    const DWORD size = GetEnvironmentVariableW(kTaskVariable, nullptr, 0);
    if (size == 0) {
        return std::nullopt;
    }
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(kTaskVariable, value.data(), size));
    return Narrow(value);
}

// The part `index` of the task, parts split at '|'.
std::string Part(const std::string& task, int index) {
    std::size_t start = 0;
    for (int i = 0; i < index; ++i) {
        start = task.find('|', start) + 1;
    }
    return task.substr(start, task.find('|', start) - start);
}

// The child's folders are the parent's.
struct GivenFolders {
    Win32Folders::Files files{Part(*Task(), 1), Part(*Task(), 2)};
    void Write(const std::string& path, const std::string& bytes) const {
        WriteWholeFile(path, bytes);
    }
};

std::string stepToEndAt;

// Starts this test program again on the child's test alone, told to end its save at `step`;
// returns its exit code.
DWORD RunKilledSave(const std::string& step, const std::string& programFolder,
                    const std::string& settingsFolder) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    std::wstring command = L"\"" + self + L"\" --gtest_filter=KilledSaveChild.*";
    SetEnvironmentVariableW(kTaskVariable,
                            Widen(step + "|" + programFolder + "|" + settingsFolder).c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(self.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(kTaskVariable, nullptr);
    if (!started) {
        ADD_FAILURE() << "the child did not start: " << GetLastError();
        return 0;
    }
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// The names in `folder` other than the settings file, sorted.
std::vector<std::string> OthersIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    UniqueFind search(FindFirstFileW(Widen(folder + "\\*").c_str(), &found));
    if (!search.Valid()) {
        return names;
    }
    do {
        const std::string name = Narrow(found.cFileName);
        if (name != "." && name != ".." && name != "Vantory.INI") {
            names.push_back(name);
        }
    } while (FindNextFileW(search.Get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

// Run by the test below in a process of its own, and skipped otherwise: loads, resets the order
// and saves, and the process ends at the step it was told.
TEST(KilledSaveChild, SavesUntilTheStep) {
    const std::optional<std::string> task = Task();
    if (!task) {
        GTEST_SKIP() << "started by InterruptedSave only";
    }
    stepToEndAt = Part(*task, 0);
    SetSaveStepHook([](const char* step) {
        if (stepToEndAt == step) {
            TerminateProcess(GetCurrentProcess(), kEndedAtStep);
        }
    });
    FormHarnessOn<GivenFolders> h;
    h.Load();
    h.form->cmdReset_Click();
    h.PressOk();
    SetSaveStepHook(nullptr);
}

TEST(InterruptedSave, ASaveEndedAtAnyStepLeavesAWholeFileThatTheNextStartReads) {
    struct Row {
        const char* step;
        bool secondName;     // a hard link makes the save write in place
        std::string ini;     // the settings file after the end
        std::string beside;  // what the one file left beside it holds
        std::vector<std::int32_t> nextOrder;
    };
    const std::vector<Row> rows = {
        {"written", false, kOldIni, kNewIni, kOldOrder},
        {"replaced", false, kNewIni, kOldIni, kNewOrder},
        {"copied", true, kOldIni, kOldIni, kOldOrder},
        // Cut short: the new contents and the old last byte; the old contents are whole beside
        // it, and put back from there, the next start reads them.
        {"overwritten", true, kNewIni + "\n", kOldIni, kOldOrder},
        {"flushed", true, kNewIni, kOldIni, kNewOrder},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.step);
        FormHarnessOn<Win32Folders> h;
        h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        h.WriteIni(kOldIni);
        const std::string secondName = h.dir / "second-name.INI";
        if (row.secondName) {
            ASSERT_TRUE(
                CreateHardLinkW(Widen(secondName).c_str(), Widen(h.IniPath()).c_str(), nullptr));
        }

        EXPECT_EQ(RunKilledSave(row.step, h.programFolder, h.settingsFolder), kEndedAtStep)
            << "the save ends at its step";

        EXPECT_EQ(h.Ini(), row.ini);
        if (row.secondName) {
            EXPECT_EQ(h.files.ReadFile(secondName, 1000), h.Ini()) << "still one file";
        }
        const std::vector<std::string> beside = OthersIn(h.settingsFolder);
        ASSERT_EQ(beside.size(), 1u);
        EXPECT_EQ(h.files.ReadFile(h.settingsFolder + "\\" + beside[0], 1000), row.beside);

        if (row.ini != kOldIni && row.ini != kNewIni) {
            h.WriteIni(row.beside);
        }
        h.Restart();
        EXPECT_EQ(ListData(h.lstRight), row.nextOrder);
        h.form->cmdReset_Click();
        EXPECT_TRUE(h.PressOk()) << "and the next save goes through";
        EXPECT_EQ(h.Ini(), kNewIni);
    }
}

}  // namespace
}  // namespace splash::testing
