#include "win32/Win32Api.h"

#include "win32/Win32StartupReads.h"

#include "win32/Win32Text.h"

namespace splash {

Win32StartupReads::Win32StartupReads(const FileSystem& files)
    : qpro_(files), reads_(files, qpro_, LanguageSettings::FromBuild(&AnsiToUtf8)) {}

}  // namespace splash
