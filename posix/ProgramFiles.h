#pragma once

#include <optional>
#include <string>

#include "app/StartupReads.h"
#include "platform/qpro/QPro.h"
#include "posix/SettingsAccess.h"

namespace splash {

// What the Linux program reaches its files through, none of which needs a display: the images
// and the settings file (SettingsAccess), the support library, and the start-up reads. Made
// before the toolkit starts, its reads can run ahead while the toolkit starts
// (StartupReads::ReadAhead).
class ProgramFiles {
public:
    // `programFolder` holds the images, the language file and the settings helper;
    // `settingsFolder` as SettingsAccess takes it.
    explicit ProgramFiles(std::string programFolder,
                          std::optional<std::string> settingsFolder = std::nullopt);
    ProgramFiles(const ProgramFiles&) = delete;
    ProgramFiles& operator=(const ProgramFiles&) = delete;

    PosixFileSystem& Files() { return settings_.Files(); }
    Profile& SaveProfile() { return settings_.SaveProfile(); }
    SupportLibrary& Qpro() { return qpro_; }
    StartupReads& Reads() { return reads_; }

private:
    SettingsAccess settings_;
    QPro qpro_;
    StartupReads reads_;
};

}  // namespace splash
