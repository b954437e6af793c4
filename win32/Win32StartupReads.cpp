#include "win32/Win32Api.h"

#include "win32/Win32StartupReads.h"

#include <process.h>

#include "win32/Win32Text.h"

namespace splash {
namespace {

template <void (StartupReads::*read)()>
unsigned __stdcall RunRead(void* reads) {
    (static_cast<StartupReads*>(reads)->*read)();
    return 0;
}

// _beginthreadex rather than CreateThread: the C runtime sets up what the read's own calls into
// it need. Null when the system has no thread to give.
template <void (StartupReads::*read)()>
HANDLE StartRead(StartupReads& reads) {
    const std::uintptr_t thread = _beginthreadex(nullptr, 0, &RunRead<read>, &reads, 0, nullptr);
    return reinterpret_cast<HANDLE>(thread);
}

void Join(HANDLE& thread) {
    if (thread != nullptr) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        thread = nullptr;
    }
}

}  // namespace

Win32StartupReads::Win32StartupReads(const FileSystem& files)
    : qpro_(files), reads_(files, qpro_, LanguageSettings::FromBuild(&AnsiToUtf8)) {}

Win32StartupReads::~Win32StartupReads() {
    Finish();
}

void Win32StartupReads::Begin() {
    Finish();
    language_ = StartRead<&StartupReads::ReadLanguage>(reads_);
    listing_ = StartRead<&StartupReads::ListImages>(reads_);
}

void Win32StartupReads::Finish() {
    Join(language_);
    Join(listing_);
}

}  // namespace splash
