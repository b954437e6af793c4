#pragma once

#include "app/StartupReads.h"
#include "platform/FileSystem.h"
#include "platform/qpro/QPro.h"

namespace splash {

// The window's start-up reads (StartupReads) as the Windows program makes them, with the support
// library they read through, so that they can run ahead before the window is made.
class Win32StartupReads {
public:
    // The language file is read in the system's ANSI code page, as Windows programs read it.
    explicit Win32StartupReads(const FileSystem& files);
    Win32StartupReads(const Win32StartupReads&) = delete;
    Win32StartupReads& operator=(const Win32StartupReads&) = delete;

    SupportLibrary& Qpro() { return qpro_; }
    StartupReads& Reads() { return reads_; }

private:
    QPro qpro_;
    StartupReads reads_;
};

}  // namespace splash
