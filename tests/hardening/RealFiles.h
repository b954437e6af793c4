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

// The settings of the two images SPLASH1.DAT and SPLASH2.DAT with the show order 2, and the
// file that Reset and OK make of it: the order 1, 2.
inline const std::string kOrderTwoIni =
    "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\nSequence2=0\r\n";
inline const std::string kResetOrderIni =
    "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=1\r\nSequence2=2\r\n"
    "Sequence3=0\r\n";

// The window's logic on real files; only the window and its controls are fakes. The window holds
// the label lblLeft ("Available images"), so that a language text has a control to change.
struct RealFiles : FormHarnessOn<PosixFolders> {
    RealFiles();

    // The names in the settings folder, sorted.
    std::vector<std::string> SettingsFolderNames() const;
};

}  // namespace splash::testing
