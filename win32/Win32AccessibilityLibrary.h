#pragma once

#include "win32/Win32Api.h"

#include <oleacc.h>

#include <optional>

namespace splash {

// The functions of oleacc, ole32 and oleaut32 that the accessible objects need. None of the
// three is loaded at start-up: a screen reader that asks for an object (WM_GETOBJECT) loads
// them, from the system folder, and they stay for the program's life.
struct AccessibilityFunctions {
    HRESULT(WINAPI* CoInitializeEx)(LPVOID reserved, DWORD model);
    HRESULT(WINAPI* CreateStdAccessibleObject)(HWND window, LONG object, REFIID type, void** made);
    LRESULT(WINAPI* LresultFromObject)(REFIID type, WPARAM wParam, LPUNKNOWN object);
    BSTR(WINAPI* SysAllocStringLen)(const OLECHAR* text, UINT length);
};

// The functions, the three DLLs loaded with `load` (LoadSystemLibrary); nullopt when a DLL or a
// function is missing.
std::optional<AccessibilityFunctions> LoadAccessibilityFunctions(HMODULE (*load)(const wchar_t*));

// The functions loaded with LoadSystemLibrary on the first call; null, then and ever after, when
// they could not be.
const AccessibilityFunctions* AccessibilityLibrary();

}  // namespace splash
