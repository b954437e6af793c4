#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Win32RunningProgram.h"
#include "Win32TestSupport.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

std::wstring ProgramPath() {
    return BuiltFile(SPLASH_SELECT_PROGRAM);
}

std::vector<LRESULT> ShowOrder(HWND list) {
    std::vector<LRESULT> images;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        images.push_back(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return images;
}

TEST(EndToEnd, KeysEditTheOrderOkSavesItInTheWindowsDirectoryAndTheNextStartShowsIt) {
    WindowsTempDir folder;
    const std::string program = folder / "splash-select.exe";
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), Widen(program).c_str(), FALSE))
        << "cannot copy " << Narrow(ProgramPath());
    ASSERT_TRUE(WriteImages(folder.Path(), 3));
    DeleteFileW(IniPath().c_str());

    RunningProgram run(program);
    ASSERT_TRUE(run.Started()) << SystemMessage(run.Error());
    HWND window = run.WindowInFront();
    ASSERT_NE(window, nullptr) << "the window never showed";
    auto control = [&](const char* name) {
        return GetDlgItem(window, Win32FrmSelectDialog::ControlId(name));
    };
    HWND lstRight = control("lstRight");
    // No settings file: every image in its own order, then the empty entry.
    ASSERT_TRUE(WaitUntil(
        [&] {
            return ShowOrder(lstRight) == std::vector<LRESULT>{1, 2, 3, 0};
        },
        "the lists"));
    ASSERT_TRUE(
        WaitUntil([&] { return run.Focus() == control("lstLeft"); }, "the focus on lstLeft"));

    // A key for the control with the focus; a key posted to no window would reach no program.
    auto press = [&](WPARAM key, bool alt = false) {
        WaitUntil([&] { return run.Focus() != nullptr; }, "a focus");
        PostKey(run.Focus(), key, alt);
    };
    auto tabTo = [&](const char* name) {
        for (int i = 0; i < 12 && run.Focus() != control(name); ++i) {
            // Taken before the key goes, so that a quick program cannot move on unnoticed.
            const HWND before = run.Focus();
            press(VK_TAB);
            WaitUntil([&] { return run.Focus() != before; }, "Tab");
        }
        return run.Focus() == control(name);
    };
    auto orderBecomes = [&](std::vector<LRESULT> expected) {
        return WaitUntil([&] { return ShowOrder(lstRight) == expected; }, "the order");
    };

    ASSERT_TRUE(tabTo("cmdDown"));
    press(VK_SPACE);
    ASSERT_TRUE(orderBecomes({2, 1, 3, 0})) << "Space on cmdDown";
    press('R', true);
    ASSERT_TRUE(orderBecomes({1, 2, 3, 0})) << "Alt+R";
    ASSERT_TRUE(tabTo("cmdDown"));
    press(VK_SPACE);
    ASSERT_TRUE(orderBecomes({2, 1, 3, 0})) << "Space on cmdDown";
    press(VK_RETURN);
    ASSERT_TRUE(orderBecomes({2, 3, 1, 0})) << "Enter on the focused cmdDown";
    ASSERT_TRUE(tabTo("lstRight"));
    press(VK_RETURN);

    WaitUntil([&] { return run.ExitCode(0).has_value(); }, "the program to end");
    const std::optional<DWORD> exitCode = run.ExitCode(0);
    ASSERT_TRUE(exitCode.has_value()) << "Enter in a list is OK, which ends the program";
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_EQ(ReadWhole(IniPath()),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=3\r\nSequence1=2\r\nSequence2=3\r\n"
              "Sequence3=1\r\nSequence4=0\r\n");

    // The next start reads the order back.
    RunningProgram again(program);
    ASSERT_TRUE(again.Started()) << SystemMessage(again.Error());
    HWND windowAgain = again.WindowInFront();
    ASSERT_NE(windowAgain, nullptr) << "the window never showed on the second start";
    lstRight = GetDlgItem(windowAgain, Win32FrmSelectDialog::ControlId("lstRight"));
    EXPECT_TRUE(orderBecomes({2, 3, 1, 0})) << "the order saved, shown on the next start";
    DeleteFileW(IniPath().c_str());
}

// The save mode, as the window starts it with an administrator's rights: beside images, it opens
// no window, writes the order it is given into the Windows directory and ends with 0; anything
// but a save of the order it refuses with 1, the file untouched.
TEST(EndToEnd, TheSaveModeWritesTheOrderAndOpensNoWindow) {
    WindowsTempDir folder;
    const std::string program = folder / "splash-select.exe";
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), Widen(program).c_str(), FALSE));
    ASSERT_TRUE(WriteImages(folder.Path(), 2));
    struct Row {
        const char* name;
        std::string arguments;
        DWORD status;
        std::optional<std::string> ini;
    };
    const Row rows[] = {
        {"an order", "--save Initialized=1 NumImagesOnDisk=2 Sequence1=2 Sequence2=1 Sequence3=0",
         0,
         "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\nSequence2=1\r\n"
         "Sequence3=0\r\n"},
        {"a file's path", "--save C:\\windows\\win.ini", 1, std::nullopt},
        {"an image number that would read back as another",
         "--save Initialized=1 NumImagesOnDisk=2 Sequence1=1000 Sequence2=0", 1, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DeleteFileW(IniPath().c_str());
        RunningProgram run(program, row.arguments);
        ASSERT_TRUE(run.Started()) << SystemMessage(run.Error());
        WaitUntil([&] { return run.ExitCode(0).has_value(); }, "the save mode to end");
        EXPECT_EQ(run.ExitCode(0), row.status);
        EXPECT_EQ(run.Window(), nullptr);
        EXPECT_EQ(ReadWhole(IniPath()), row.ini);
    }
    DeleteFileW(IniPath().c_str());
}

TEST(EndToEnd, WithoutImagesAMessageBoxShowsAndTheProgramEndsWritingNothing) {
    WindowsTempDir folder;
    const std::string program = folder / "splash-select.exe";
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), Widen(program).c_str(), FALSE));
    DeleteFileW(IniPath().c_str());

    RunningProgram run(program);
    ASSERT_TRUE(run.Started()) << SystemMessage(run.Error());
    ASSERT_TRUE(WaitUntil([&] { return run.MessageBox() != nullptr; }, "the message box"))
        << "no message box";
    EXPECT_EQ(run.Window(), nullptr) << "the window is never shown";
    PostMessageW(run.MessageBox(), WM_COMMAND, IDOK, 0);

    WaitUntil([&] { return run.ExitCode(0).has_value(); }, "the program to end");
    const std::optional<DWORD> exitCode = run.ExitCode(0);
    ASSERT_TRUE(exitCode.has_value()) << "dismissing the message box ends the program";
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_EQ(ReadWhole(IniPath()), std::nullopt);
}

// DLLs that a program may load, each planted beside the program: the ones that Windows looks for
// in the program's folder first (all but its KnownDLLs), and every one that a WINEDEBUG=+loaddll
// trace shows Wine loading into the program. Wine's own order takes its builtin DLLs first;
// `nativeFirst` DLLs are looked for in the program's folder first, as Windows does. The others
// Wine loads before the program's first instruction whatever the program asks (they are its
// kernel, C runtime and windowing, and what these import): looked for in the program's folder
// first, they would run before any line of the program could restrict the search, so they are
// planted with Wine's order, where a load by the program's own search would still show.
struct PlantedDll {
    const char* name;
    bool nativeFirst;
};
constexpr PlantedDll kPlantedDlls[] = {
    {"oleacc.dll", true},   {"ole32.dll", true},       {"oleaut32.dll", true},
    {"combase.dll", true},  {"rpcrt4.dll", true},      {"uxtheme.dll", true},
    {"comctl32.dll", true}, {"msimg32.dll", true},     {"winmm.dll", true},
    {"dwmapi.dll", true},   {"cryptbase.dll", true},   {"shell32.dll", true},
    {"shlwapi.dll", true},  {"shcore.dll", true},      {"msctf.dll", true},
    {"version.dll", false}, {"imm32.dll", false},      {"user32.dll", false},
    {"gdi32.dll", false},   {"win32u.dll", false},     {"advapi32.dll", false},
    {"sechost.dll", false}, {"msvcrt.dll", false},     {"ucrtbase.dll", false},
    {"zlib1.dll", false},   {"kernelbase.dll", false}, {"kernel32.dll", false},
};

// Wine's load order for one program, by the name of its file: the DLLs named are looked for in
// the program's folder first, as Windows does. Removed again when the test ends.
class NativeFirstDlls {
public:
    explicit NativeFirstDlls(const wchar_t* program)
        : key_(std::wstring(L"Software\\Wine\\AppDefaults\\") + program + L"\\DllOverrides") {
        HKEY key = nullptr;
        created_ = RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                   nullptr, &key, nullptr) == ERROR_SUCCESS;
        if (!created_) {
            return;
        }
        const wchar_t order[] = L"native,builtin";
        for (const PlantedDll& dll : kPlantedDlls) {
            if (dll.nativeFirst) {
                std::string_view name = dll.name;
                name.remove_suffix(4);
                created_ = created_ && RegSetValueExW(key, Widen(std::string(name)).c_str(), 0,
                                                      REG_SZ, reinterpret_cast<const BYTE*>(order),
                                                      sizeof(order)) == ERROR_SUCCESS;
            }
        }
        RegCloseKey(key);
    }
    NativeFirstDlls(const NativeFirstDlls&) = delete;
    NativeFirstDlls& operator=(const NativeFirstDlls&) = delete;
    ~NativeFirstDlls() { RegDeleteKeyW(HKEY_CURRENT_USER, key_.c_str()); }

    bool Set() const { return created_; }

private:
    std::wstring key_;
    bool created_ = false;
};

TEST(EndToEnd, NoDllBesideTheProgramIsLoadedWhileItStartsWorksAndSaves) {
    WindowsTempDir folder;
    const std::string program = folder / "splash-select.exe";
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), Widen(program).c_str(), FALSE));
    for (const PlantedDll& dll : kPlantedDlls) {
        ASSERT_TRUE(CopyFileW(BuiltFile(SPLASH_PLANTED_DLL).c_str(),
                              Widen(folder / dll.name).c_str(), FALSE))
            << dll.name;
    }
    ASSERT_TRUE(WriteImages(folder.Path(), 2));
    DeleteFileW(IniPath().c_str());

    const NativeFirstDlls nativeFirst(L"splash-select.exe");
    ASSERT_TRUE(nativeFirst.Set());
    RunningProgram run(program);
    ASSERT_TRUE(run.Started()) << SystemMessage(run.Error());
    HWND window = run.WindowInFront();
    ASSERT_NE(window, nullptr) << "the window never showed";
    // A screen reader's question loads the accessibility support; an answer shows that it came
    // from the system folder (the planted oleacc has none of its functions). A program still busy
    // starting (in an emulated machine, for seconds) counts as hung and is not even asked: the
    // question is asked again, as a screen reader does.
    HWND lstRight = GetDlgItem(window, Win32FrmSelectDialog::ControlId("lstRight"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            DWORD_PTR answer = 0;
            return SendMessageTimeoutW(lstRight, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                                       SMTO_ABORTIFHUNG, 20000, &answer) != 0 &&
                   static_cast<LRESULT>(answer) > 0;
        },
        "an accessible object"))
        << "no accessible object";
    ASSERT_TRUE(WaitUntil([&] { return run.Focus() != nullptr; }, "a focus"));
    // Enter in the list that has the focus is OK.
    PostKey(run.Focus(), VK_RETURN);

    WaitUntil([&] { return run.ExitCode(0).has_value(); }, "the program to end");
    ASSERT_EQ(run.ExitCode(0), std::optional<DWORD>(0));
    EXPECT_TRUE(ReadWhole(IniPath()).has_value()) << "the settings file was written";
    for (const PlantedDll& dll : kPlantedDlls) {
        EXPECT_EQ(GetFileAttributesW(Widen(folder / (std::string(dll.name) + ".loaded")).c_str()),
                  INVALID_FILE_ATTRIBUTES)
            << dll.name << " beside the program was loaded into it";
    }
    DeleteFileW(IniPath().c_str());
}

}  // namespace
}  // namespace splash::testing
