// The program file's load configuration: the one thing in it Windows is to read is
// DependentLoadFlags (Windows 10 and later), which keeps the search for the DLLs that the loader
// resolves before the program's first instruction to the system folder, as RestrictDllSearch
// does for every later load. Named as Windows' linkers look for it; GNU ld does not, so the build
// enters it in the file's data directory after the link (SetLoadConfiguration.cpp).

#include "win32/Win32Api.h"

namespace {

constexpr IMAGE_LOAD_CONFIG_DIRECTORY LoadConfiguration() {
    IMAGE_LOAD_CONFIG_DIRECTORY configuration{};
    // Up to the safe exception handlers, as far as these headers know the structure: Windows
    // reads no field past Size, and the data directory gives the same size.
    configuration.Size = sizeof(configuration);
    // DependentLoadFlags; these headers still call it Reserved1.
    configuration.Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32;
    return configuration;
}

}  // namespace

extern "C" __attribute__((used)) const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used =
    LoadConfiguration();
