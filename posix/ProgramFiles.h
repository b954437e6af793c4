#pragma once

#include <optional>
#include <string>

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
// library, and the start-up reads. Made before the toolkit starts, its reads can run ahead while
// the toolkit starts (StartupReads::ReadAhead).
class ProgramFiles {
public:
    // `programFolder` holds the images and the language file. `settingsFolder` stands in for the
    // Windows directory; nullopt means the build setting, and only then does a save that the
    // system refuses for lack of rights go to the settings helper beside the program
    // (splash-select-save, through pkexec), where there is one.
    explicit ProgramFiles(std::string programFolder,
                          std::optional<std::string> settingsFolder = std::nullopt);
    ProgramFiles(const ProgramFiles&) = delete;
    ProgramFiles& operator=(const ProgramFiles&) = delete;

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
};

}  // namespace splash
