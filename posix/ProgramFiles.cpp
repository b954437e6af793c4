#include "posix/ProgramFiles.h"

namespace splash {

ProgramFiles::ProgramFiles(std::string programFolder, std::optional<std::string> settingsFolder)
    : rights_(DecideSettingsRights(settingsFolder.has_value())),
      files_(programFolder, settingsFolder, rights_.trust),
      ownProfile_(files_),
      helper_(SettingsHelperPath(programFolder)),
      profile_(ownProfile_, helper_, rights_.helperSettingsPath),
      qpro_(files_),
      reads_(files_, qpro_) {}

}  // namespace splash
