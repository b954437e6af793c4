#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32RunningProgram.h"
#include "Win32TestSupport.h"
#include "win32/DllSearch.h"
#include "win32/Win32AccessibilityLibrary.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// What the program asked the loader for.
struct Load {
    std::wstring name;
    DWORD flags;
    bool operator==(const Load&) const = default;
};
std::vector<Load> loads;
// The first load fails with this error, as an older Windows answers the search flags; 0: none does.
DWORD firstError = 0;

HMODULE WINAPI RecordingLoader(LPCWSTR name, HANDLE file, DWORD flags) {
    loads.push_back({name, flags});
    if (loads.size() == 1 && firstError != 0) {
        SetLastError(firstError);
        return nullptr;
    }
    return LoadLibraryExW(name, file, flags);
}

// Loads the accessibility support through the recording loader.
bool LoadAccessibilityRecorded(DWORD failFirstWith) {
    loads.clear();
    firstError = failFirstWith;
    const LibraryLoader replaced = SetLibraryLoader(&RecordingLoader);
    const bool loaded = LoadAccessibilityFunctions(&LoadSystemLibrary).has_value();
    SetLibraryLoader(replaced);
    return loaded;
}

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    return std::wstring(folder, GetSystemDirectoryW(folder, MAX_PATH));
}

TEST(DllSearch, TheAccessibilitySupportIsLoadedFromTheSystemFolderAlone) {
    ASSERT_TRUE(LoadAccessibilityRecorded(0));
    EXPECT_EQ(loads, (std::vector<Load>{{L"oleacc.dll", LOAD_LIBRARY_SEARCH_SYSTEM32},
                                        {L"ole32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32},
                                        {L"oleaut32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}}));
}

TEST(DllSearch, AWindowsWithoutTheSearchFlagsIsGivenTheFullPathInTheSystemFolder) {
    ASSERT_TRUE(LoadAccessibilityRecorded(ERROR_INVALID_PARAMETER));
    ASSERT_GE(loads.size(), 2u);
    EXPECT_EQ(loads[0], (Load{L"oleacc.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}));
    EXPECT_EQ(loads[1], (Load{SystemFolder() + L"\\oleacc.dll", LOAD_WITH_ALTERED_SEARCH_PATH}));
}

TEST(DllSearch, AMissingDllIsNotLookedForElsewhere) {
    EXPECT_FALSE(LoadAccessibilityRecorded(ERROR_MOD_NOT_FOUND));
    ASSERT_GE(loads.size(), 1u);
    for (const Load& load : loads) {
        EXPECT_EQ(load.flags, DWORD{LOAD_LIBRARY_SEARCH_SYSTEM32});
    }
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    std::wstring folder(path, GetModuleFileNameW(nullptr, path, MAX_PATH));
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

// The restriction stays for the rest of this process, as it does in the program: no test here
// loads a DLL from the program's folder.
TEST(DllSearch, AfterTheRestrictionADllBesideTheProgramIsNotFound) {
    const std::wstring planted = ProgramFolder() + L"\\planted.dll";
    ASSERT_NE(GetFileAttributesW(planted.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the build puts the planted DLL beside the tests";
    loads.clear();
    firstError = 0;
    const LibraryLoader replaced = SetLibraryLoader(&RecordingLoader);
    RestrictDllSearch();
    SetLibraryLoader(replaced);
    // What the common controls and the theming load later, loaded ahead from the system folder.
    EXPECT_EQ(loads, (std::vector<Load>{{L"uxtheme.dll", LOAD_LIBRARY_SEARCH_SYSTEM32},
                                        {L"msimg32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32},
                                        {L"ole32.dll", LOAD_LIBRARY_SEARCH_SYSTEM32}}));

    EXPECT_EQ(LoadLibraryW(L"planted.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
    EXPECT_EQ(GetFileAttributesW((planted + L".loaded").c_str()), INVALID_FILE_ATTRIBUTES);
}

// Has the process `process` load `dll` by the search it has set itself: LoadLibraryW on a thread
// of its own, which kernel32 starts at the same address in every process of the machine.
void LoadInto(HANDLE process, const std::wstring& dll) {
    const std::size_t bytes = (dll.size() + 1) * sizeof(wchar_t);
    void* remote =
        VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    ASSERT_NE(remote, nullptr) << SystemMessage(GetLastError());
    ASSERT_TRUE(WriteProcessMemory(process, remote, dll.c_str(), bytes, nullptr));
    const auto loadLibrary = reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW")));
    const UniqueFile thread(
        CreateRemoteThread(process, nullptr, 0, loadLibrary, remote, 0, nullptr));
    ASSERT_TRUE(thread.Valid()) << SystemMessage(GetLastError());
    EXPECT_EQ(WaitForSingleObject(thread.Get(), 20000), WAIT_OBJECT_0);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
}

// The translators' tool restricts its search as the program does, before anything else: once it
// runs, a DLL beside it (its folder, which is also its current one) is not found by its name. By
// its full path the DLL is loaded, which shows that the test sees a load.
TEST(DllSearch, TheLanguageToolFindsNoDllBesideItself) {
    WindowsTempDir folder;
    const std::string tool = folder / "splash-lang.exe";
    ASSERT_TRUE(CopyFileW(BuiltFile(SPLASH_LANG_PROGRAM).c_str(), Widen(tool).c_str(), FALSE));
    const std::wstring planted = Widen(folder / "planted.dll");
    ASSERT_TRUE(CopyFileW(BuiltFile(SPLASH_PLANTED_DLL).c_str(), planted.c_str(), FALSE));
    const std::wstring mark = planted + L".loaded";

    // Its usage goes to a pipe with room for one byte that nobody reads yet: the tool waits in its
    // first write, long after its start.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output = nullptr;
    HANDLE toolsEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&output, &toolsEnd, &inherited, 1));
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
    const UniqueFile reading(output);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = toolsEnd;
    startup.hStdError = toolsEnd;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + Widen(tool) + L"\" --help";
    const bool ran = CreateProcessW(Widen(tool).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                    CREATE_NO_WINDOW, nullptr, Widen(folder.Path()).c_str(),
                                    &startup, &started) != FALSE;
    CloseHandle(toolsEnd);
    ASSERT_TRUE(ran) << SystemMessage(GetLastError());
    const UniqueFile process(started.hProcess);
    CloseHandle(started.hThread);
    ASSERT_TRUE(WaitUntil(
        [&] {
            DWORD waiting = 0;
            return PeekNamedPipe(output, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0;
        },
        "the tool's first write"));
    ASSERT_EQ(WaitForSingleObject(process.Get(), 0), DWORD{WAIT_TIMEOUT}) << "it is waiting";

    LoadInto(process.Get(), L"planted.dll");
    EXPECT_EQ(GetFileAttributesW(mark.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the DLL beside the tool was found by its name";
    LoadInto(process.Get(), planted);
    EXPECT_NE(GetFileAttributesW(mark.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the DLL, by its full path, left no mark: the test would not see a load";

    std::string usage;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(output, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        usage.append(buffer, got);
    }
    EXPECT_EQ(WaitForSingleObject(process.Get(), 20000), WAIT_OBJECT_0);
    DWORD status = 1;
    GetExitCodeProcess(process.Get(), &status);
    EXPECT_EQ(status, 0u);
    EXPECT_NE(usage.find("splash-lang"), std::string::npos) << usage;
}

}  // namespace
}  // namespace splash::testing
