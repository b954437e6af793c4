#pragma once

#include "win32/Win32Api.h"

#include "app/StartupReads.h"
#include "platform/FileSystem.h"
#include "platform/qpro/QPro.h"

namespace splash {

// The window's start-up reads (StartupReads) with the support library they read through, which
// can run each on a thread of its own: the language file is read, and the program's folder
// listed, while the window is made.
class Win32StartupReads {
public:
    // The language file is read in the system's ANSI code page, as Windows programs read it.
    explicit Win32StartupReads(const FileSystem& files);
    ~Win32StartupReads();
    Win32StartupReads(const Win32StartupReads&) = delete;
    Win32StartupReads& operator=(const Win32StartupReads&) = delete;

    // Begins the reads, each on a thread of its own; until Finish, nothing else may read the
    // start-up reads.
    void Begin();
    // Waits for the reads begun. A read whose thread could not be started, or that was never
    // begun, is left to the window's start-up, which does it itself.
    void Finish();

    SupportLibrary& Qpro() { return qpro_; }
    StartupReads& Reads() { return reads_; }

private:
    QPro qpro_;
    StartupReads reads_;
    HANDLE language_ = nullptr;
    HANDLE listing_ = nullptr;
};

}  // namespace splash
