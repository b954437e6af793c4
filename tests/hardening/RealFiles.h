#pragma once

#include <string>
#include <vector>

#include "posix/PosixFileSystem.h"
#include "support/FormHarness.h"
#include "support/TempDir.h"

namespace splash::testing {

// Linux files in a temporary folder: the program's folder "prog" and the settings folder
// "settings" in it, read and written through PosixFileSystem.
struct PosixFolders {
    PosixFolders();

    TempDir dir;
    std::string programFolder = dir / "prog";
    std::string settingsFolder = dir / "settings";
    std::string iniPath = settingsFolder + "/Vantory.INI";
    PosixFileSystem files{programFolder, settingsFolder};

    void Write(const std::string& path, const std::string& bytes) const;
};

// The window's logic on real files; only the window and its controls are fakes. The window holds
// the label lblLeft ("Available images"), so that a language text has a control to change.
struct RealFiles : FormHarnessOn<PosixFolders> {
    RealFiles();

    // The names in the settings folder, sorted.
    std::vector<std::string> SettingsFolderNames() const;
};

}  // namespace splash::testing
