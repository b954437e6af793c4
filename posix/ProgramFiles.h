#pragma once

#include <optional>
#include <string>
#include <thread>

#include "app/StartupReads.h"
#include "platform/qpro/QPro.h"
#include "posix/PkexecSave.h"
#include "posix/PosixFileSystem.h"
#include "posix/SettingsRights.h"
#include "settings/AdministratorProfile.h"
#include "settings/IniProfile.h"

namespace splash {

// What the Linux program reaches its files through, none of which needs a display: the file
// system with the settings folder's rights, the profiles a save goes through, the support
// library, and the start-up reads. Made before the toolkit starts, it can read the language file
// and list the program's folder, each on a thread of its own, while the toolkit starts.
class ProgramFiles {
public:
    // `programFolder` holds the images and the language file. `settingsFolder` stands in for the
    // Windows directory; nullopt means the build setting, and only then does a save that the
    // system refuses for lack of rights go to the settings helper beside the program
    // (splash-select-save, through pkexec), where there is one.
    explicit ProgramFiles(std::string programFolder,
                          std::optional<std::string> settingsFolder = std::nullopt);
    ~ProgramFiles();
    ProgramFiles(const ProgramFiles&) = delete;
    ProgramFiles& operator=(const ProgramFiles&) = delete;

    // Begins the start-up reads, each on a thread of its own; until FinishReads, nothing else may
    // read the start-up reads.
    void ReadAhead();
    // Waits for the reads begun. A read whose thread could not be started, or that was never
    // begun, is left to the window's start-up, which does it itself.
    void FinishReads();

    PosixFileSystem& Files() { return files_; }
    Profile& SaveProfile() { return profile_; }
    SupportLibrary& Qpro() { return qpro_; }
    StartupReads& Reads() { return reads_; }

private:
    SettingsRights rights_;
    PosixFileSystem files_;
    IniProfile ownProfile_;
    PkexecSave helper_;
    AdministratorProfile profile_;
    QPro qpro_;
    StartupReads reads_;
    std::thread language_;
    std::thread listing_;
};

}  // namespace splash
