#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Win32TestSupport.h"
#include "support/BitmapWriter.h"
#include "win32/Win32FrmSelectDialog.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(30);

// A file of the build. Under Wine the build's own path is a path of the Unix side, which Wine
// shows as drive Z:.
std::wstring BuiltFile(std::string path) {
    if (!path.empty() && path.front() == '/') {
        path = "Z:" + path;
    }
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return Widen(path);
}

std::wstring ProgramPath() {
    return BuiltFile(SPLASH_SELECT_PROGRAM);
}

std::wstring IniPath() {
    wchar_t folder[MAX_PATH + 1] = {};
    GetWindowsDirectoryW(folder, MAX_PATH + 1);
    return std::wstring(folder) + L"\\Vantory.INI";
}

std::optional<std::string> ReadWhole(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Waits for `done`; a long wait is reported, so that a slow machine shows where it was slow.
bool WaitUntil(const std::function<bool()>& done, const char* what = "") {
    const auto start = std::chrono::steady_clock::now();
    bool reached = done();
    while (!reached && std::chrono::steady_clock::now() - start < kPatience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        reached = done();
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    if (waited > std::chrono::seconds(5)) {
        std::fprintf(stderr, "waited %lld ms for %s%s\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(waited).count()),
                     what, reached ? "" : " (in vain)");
    }
    return reached;
}

// The program, started in its folder; ended by force if the test leaves it running.
// Writes the pictures SPLASH1.DAT to SPLASH<count>.DAT into `folder`, each 40 pixels wider than
// the one before and 30 high; false when one could not be written.
bool WriteImages(const WindowsTempDir& folder, int count) {
    for (int i = 1; i <= count; ++i) {
        if (!WriteBytes(folder / ("SPLASH" + std::to_string(i) + ".DAT"),
                        BitmapBytes(Bitmap(40 * i, 30)))) {
            return false;
        }
    }
    return true;
}

class RunningProgram {
public:
    explicit RunningProgram(const std::string& program, const std::string& arguments = {}) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + Widen(program) + L"\"";
        if (!arguments.empty()) {
            commandLine += L" " + Widen(arguments);
        }
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_) != FALSE;
        error_ = started_ ? 0 : GetLastError();
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        if (!started_) {
            return;
        }
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 1);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    bool Started() const { return started_; }
    DWORD Error() const { return error_; }

    // The program's visible window frmSelect; null until it shows.
    HWND Window() const { return VisibleWindow(L"SplashFrmSelect"); }
    // Waits for frmSelect and brings it to the foreground, so that keys go to it and not to a
    // window of the test; null when it never showed.
    HWND WindowInFront() const {
        if (!WaitUntil([&] { return Window() != nullptr; }, "the window")) {
            return nullptr;
        }
        SetForegroundWindow(Window());
        return Window();
    }
    // The program's visible message box; null while there is none.
    HWND MessageBox() const { return VisibleWindow(L"#32770"); }

    // The program's visible top-level window of the class `type`; null when there is none.
    HWND VisibleWindow(const wchar_t* type) const {
        struct Search {
            DWORD process;
            const wchar_t* type;
            HWND found;
        } search{process_.dwProcessId, type, nullptr};
        EnumWindows(
            [](HWND window, LPARAM data) -> BOOL {
                auto* s = reinterpret_cast<Search*>(data);
                DWORD owner = 0;
                GetWindowThreadProcessId(window, &owner);
                wchar_t type[64] = {};
                GetClassNameW(window, type, 64);
                if (owner == s->process && IsWindowVisible(window) &&
                    std::wstring(type) == s->type) {
                    s->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The control of the program's thread that has the focus.
    HWND Focus() const {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
    }

    // Exit code once it has ended; nullopt while it runs.
    std::optional<DWORD> ExitCode(DWORD waitMs) const {
        if (WaitForSingleObject(process_.hProcess, waitMs) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    DWORD error_ = 0;
};

LPARAM KeyData(WPARAM key, bool up, bool alt) {
    LPARAM data = 1 | (static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16);
    data |= alt ? LPARAM{1} << 29 : 0;
    data |= up ? (LPARAM{1} << 30) | (LPARAM{1} << 31) : 0;
    return data;
}

// A key as the keyboard queues it for the control with the focus.
void PostKey(HWND focus, WPARAM key, bool alt = false) {
    PostMessageW(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, KeyData(key, false, alt));
    PostMessageW(focus, alt ? WM_SYSKEYUP : WM_KEYUP, key, KeyData(key, true, alt));
}

std::vector<LRESULT> ShowOrder(HWND list) {
    std::vector<LRESULT> images;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        images.push_back(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    }
    return images;
}

TEST(EndToEnd, KeysEditTheOrderAndOkSavesItInTheWindowsDirectory) {
    WindowsTempDir folder;
    const std::string program = folder / "splash-select.exe";
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), Widen(program).c_str(), FALSE))
        << "cannot copy " << Narrow(ProgramPath());
    ASSERT_TRUE(WriteImages(folder, 3));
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
    DeleteFileW(IniPath().c_str());
}

// The save mode, as the window starts it with an administrator's rights: beside images, it opens
// no window, writes the order it is given into the Windows directory and ends with 0; anything
// but a save of the order it refuses with 1, the file untouched.
TEST(EndToEnd, TheSaveModeWritesTheOrderAndOpensNoWindow) {
    WindowsTempDir folder;
    const std::string program = folder / "splash-select.exe";
    ASSERT_TRUE(CopyFileW(ProgramPath().c_str(), Widen(program).c_str(), FALSE));
    ASSERT_TRUE(WriteImages(folder, 2));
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
    ASSERT_TRUE(WriteImages(folder, 2));
    DeleteFileW(IniPath().c_str());

    const NativeFirstDlls nativeFirst(L"splash-select.exe");
    ASSERT_TRUE(nativeFirst.Set());
    RunningProgram run(program);
    ASSERT_TRUE(run.Started()) << SystemMessage(run.Error());
    HWND window = run.WindowInFront();
    ASSERT_NE(window, nullptr) << "the window never showed";
    // A screen reader's question loads the accessibility support; an answer shows that it came
    // from the system folder (the planted oleacc has none of its functions).
    HWND lstRight = GetDlgItem(window, Win32FrmSelectDialog::ControlId("lstRight"));
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(lstRight, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                                  SMTO_ABORTIFHUNG, 20000, &answer),
              0);
    EXPECT_GT(static_cast<LRESULT>(answer), 0) << "no accessible object";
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
