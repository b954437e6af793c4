#include "win32/Win32Api.h"

#include "win32/DllSearch.h"

#include <string>

namespace splash {
namespace {

LibraryLoader loader = &LoadLibraryExW;

}  // namespace

void RestrictDllSearch() {
    // Looked up rather than imported: an import that Windows cannot resolve would keep the
    // program from starting at all.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    if (const auto setDefaultDirectories = LibraryFunction<SetDefaultDllDirectoriesFunction>(
            GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")) {
        setDefaultDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    SetDllDirectoryW(L"");
    for (const wchar_t* name : {L"uxtheme.dll", L"msimg32.dll", L"ole32.dll"}) {
        LoadSystemLibrary(name);
    }
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    if (HMODULE library = loader(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        return library;
    }
    // Windows without the search flags refuses them as an invalid parameter. There the full path
    // picks the file, and LOAD_WITH_ALTERED_SEARCH_PATH looks for its own imports beside it, in
    // the system folder, before anywhere else; the program's folder is not searched at all.
    if (GetLastError() != ERROR_INVALID_PARAMETER) {
        return nullptr;
    }
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    return loader(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

LibraryLoader SetLibraryLoader(LibraryLoader replacement) {
    const LibraryLoader replaced = loader;
    loader = replacement;
    return replaced;
}

}  // namespace splash
