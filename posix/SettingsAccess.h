#pragma once

#include <optional>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Profile.h"
#include "posix/PkexecSave.h"
#include "posix/PosixFileSystem.h"
#include "posix/SettingsRights.h"
#include "settings/AdministratorProfile.h"
#include "settings/IniProfile.h"

namespace splash {

// How a Linux program of ours (the window, splash-order) reaches the images and the settings
// file: the file system over the image folder and the settings folder, with the trust its save
// needs (SettingsRights), and the profile a save goes through, which hands a save of the build's
// settings file that the system refuses for lack of rights to the settings helper.
class SettingsAccess {
public:
    // `imageFolder` holds the images (and the window's language file). `settingsFolder` stands
    // in for the Windows directory; nullopt means the build setting, and only then does a refused
    // save go to the helper in `helperFolder` (splash-select-save, through pkexec), where there
    // is one.
    SettingsAccess(std::string imageFolder, std::optional<std::string> settingsFolder,
                   const std::string& helperFolder);
    SettingsAccess(const SettingsAccess&) = delete;
    SettingsAccess& operator=(const SettingsAccess&) = delete;

    PosixFileSystem& Files() { return files_; }
    Profile& SaveProfile() { return profile_; }

private:
    SettingsRights rights_;
    PosixFileSystem files_;
    IniProfile ownProfile_;
    PkexecSave helper_;
    AdministratorProfile profile_;
};

}  // namespace splash
