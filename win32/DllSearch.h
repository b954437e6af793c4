#pragma once

#include "win32/Win32Api.h"

namespace splash {

// Keeps every DLL loaded from now on, and every DLL that such a DLL loads, to the system folder
// (System32): never the program's folder, which ordinary users may be able to write to, nor the
// current folder. The first thing the program does. A Windows without SetDefaultDllDirectories
// (Vista, or 7 without update KB2533623) loses only the current folder from its search.
// It also loads, from the system folder, the DLLs that the common controls and the theming load
// later on their own: a DLL already loaded is taken as it is wherever a search would have gone,
// and not every search obeys the restriction (an older Windows; Wine's delay loads).
void RestrictDllSearch();

// The system DLL `name` (a file name without a folder) from the system folder, and whatever it
// loads from there too; null when it cannot be loaded. It stays loaded.
HMODULE LoadSystemLibrary(const wchar_t* name);

// What LoadSystemLibrary calls to load a DLL: LoadLibraryExW, or a test's stand-in that records
// the names and flags it is given. Returns the one it replaces.
using LibraryLoader = HMODULE(WINAPI*)(LPCWSTR name, HANDLE file, DWORD flags);
LibraryLoader SetLibraryLoader(LibraryLoader loader);

// The function `name` of `library` as the type the caller knows it by; null when either is
// missing.
template <typename Function>
Function LibraryFunction(HMODULE library, const char* name) {
    const FARPROC address = library ? GetProcAddress(library, name) : nullptr;
    // Through void(*)(), the one function type that any other converts to without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

}  // namespace splash
