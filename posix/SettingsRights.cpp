#include "posix/SettingsRights.h"

#include <unistd.h>

#include "platform/FileSystem.h"
#include "settings/Ini.h"
#include "splash/BuildSettings.h"

namespace splash {

SettingsRights DecideSettingsRights(bool ownSettings) {
    const bool root = ::geteuid() == 0;
    SettingsRights rights;
    rights.trust = FolderTrust{!ownSettings && root, {}};
    if (!ownSettings && !root) {
        // Named as Ini names it, so that the save the window hands on is known for the helper's.
        rights.helperSettingsPath = IniPathIn(build::kSettingsDir);
    }
    return rights;
}

std::string SettingsHelperPath(const std::string& programFolder) {
    return programFolder + kPathSeparator + "splash-select-save";
}

}  // namespace splash
