/*
 * Finds the system functions behind the accessible objects at run time and keeps them as one set,
 * complete or not there at all.
 */
#include "win32/Win32Api.h"

#include "win32/Win32AccessibilityLibrary.h"

#include "win32/DllSearch.h"

namespace splash {
namespace {

// Function is deduced from the field passed in, so the address takes exactly that field's type.
template <typename Function>
bool Resolve(HMODULE library, const char* name, Function& function) {
    function = LibraryFunction<Function>(library, name);
    return function != nullptr;
}

}  // namespace

std::optional<AccessibilityFunctions> LoadAccessibilityFunctions(HMODULE (*load)(const wchar_t*)) {
    const HMODULE oleacc = load(L"oleacc.dll");
    const HMODULE ole32 = load(L"ole32.dll");
    const HMODULE oleaut32 = load(L"oleaut32.dll");
    AccessibilityFunctions functions{};
    // A DLL that failed to load is a null handle, which LibraryFunction turns into a null
    // function, so this one chain covers both kinds of failure.
    if (Resolve(ole32, "CoInitializeEx", functions.CoInitializeEx) &&
        Resolve(oleacc, "CreateStdAccessibleObject", functions.CreateStdAccessibleObject) &&
        Resolve(oleacc, "LresultFromObject", functions.LresultFromObject) &&
        Resolve(oleaut32, "SysAllocStringLen", functions.SysAllocStringLen)) {
        return functions;
    }
    return std::nullopt;
}

const AccessibilityFunctions* AccessibilityLibrary() {
    static const std::optional<AccessibilityFunctions> functions =
        LoadAccessibilityFunctions(&LoadSystemLibrary);
    return functions ? &*functions : nullptr;
}

}  // namespace splash
