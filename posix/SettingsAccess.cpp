/*
 * Builds the chain from access rights to save profile; members initialise in declaration order, so
 * settingsFolder is tested for rights_ before files_ moves it away.
 */
#include "posix/SettingsAccess.h"

#include <utility>

namespace splash {

SettingsAccess::SettingsAccess(std::string imageFolder, std::optional<std::string> settingsFolder,
                               const std::string& helperFolder)
    : rights_(DecideSettingsRights(settingsFolder.has_value())),
      files_(std::move(imageFolder), std::move(settingsFolder), rights_.trust),
      ownProfile_(files_),
      helper_(SettingsHelperPath(helperFolder)),
      profile_(ownProfile_, helper_, rights_.helperSettingsPath) {}

}  // namespace splash
