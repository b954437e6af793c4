// A DLL that someone left beside the program, under the name of a DLL the program might load.
// Loaded into a process, it leaves a mark beside itself: a file named after it with ".loaded"
// added. Built without the C runtime, so that it needs nothing but kernel32, which every process
// has loaded before it could load this.

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH) {
        return TRUE;
    }
    constexpr DWORD kRoom = MAX_PATH;
    wchar_t path[kRoom + 8];
    const DWORD length = GetModuleFileNameW(self, path, kRoom);
    if (length == 0 || length >= kRoom) {
        return TRUE;
    }
    const wchar_t suffix[] = L".loaded";
    for (DWORD i = 0; i < sizeof(suffix) / sizeof(suffix[0]); ++i) {
        path[length + i] = suffix[i];
    }
    HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (mark != INVALID_HANDLE_VALUE) {
        CloseHandle(mark);
    }
    return TRUE;
}
