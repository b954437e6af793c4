#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/DllSearch.h"
#include "win32/Win32AccessibilityLibrary.h"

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

}  // namespace
}  // namespace splash::testing
