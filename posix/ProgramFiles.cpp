#include "posix/ProgramFiles.h"

#include <system_error>
#include <utility>

namespace splash {
namespace {

// A thread that runs `read`, or none when the system has no thread to give.
template <typename Read>
std::thread StartThread(Read read) {
    try {
        return std::thread(std::move(read));
    } catch (const std::system_error&) {
        return std::thread();
    }
}

}  // namespace

ProgramFiles::ProgramFiles(std::string programFolder, std::optional<std::string> settingsFolder)
    : rights_(DecideSettingsRights(settingsFolder.has_value())),
      files_(programFolder, settingsFolder, rights_.trust),
      ownProfile_(files_),
      helper_(SettingsHelperPath(programFolder)),
      profile_(ownProfile_, helper_, rights_.helperSettingsPath),
      qpro_(files_),
      reads_(files_, qpro_) {}

ProgramFiles::~ProgramFiles() {
    FinishReads();
}

void ProgramFiles::ReadAhead() {
    FinishReads();
    language_ = StartThread([this] { reads_.ReadLanguage(); });
    listing_ = StartThread([this] { reads_.ListImages(); });
}

void ProgramFiles::FinishReads() {
    if (language_.joinable()) {
        language_.join();
    }
    if (listing_.joinable()) {
        listing_.join();
    }
}

}  // namespace splash
