/*
 * Builds the members in declaration order, as qpro_ needs settings_ and reads_ needs both.
 */
#include "posix/ProgramFiles.h"

#include <utility>

namespace splash {

ProgramFiles::ProgramFiles(std::string programFolder, std::optional<std::string> settingsFolder)
    : settings_(programFolder, std::move(settingsFolder), programFolder),
      qpro_(settings_.Files()),
      reads_(settings_.Files(), qpro_) {}

}  // namespace splash
