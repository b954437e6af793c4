#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/PrivilegedSave.h"
#include "platform/Profile.h"

namespace splash {

// The program's profile, whose save of the show order, when the system refuses it for lack of
// rights, is made again by the settings helper with an administrator's rights. Only a save of
// the section Splash into `settingsPath` (the one file the helper writes) with the keys the
// program owns goes to the helper; every other call is the program's own. When the helper does
// not save (the rights were not given), the save fails with the program's own reason
// ("Permission denied"), as it would without the helper.
class AdministratorProfile : public Profile {
public:
    AdministratorProfile(Profile& own, PrivilegedSave& helper, std::string settingsPath)
        : own_(own), helper_(helper), settingsPath_(std::move(settingsPath)) {}

    std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue, std::size_t bufferSize,
                                        const std::string& path) const override {
        return own_.GetPrivateProfileString(section, key, defaultValue, bufferSize, path);
    }
    std::int32_t GetPrivateProfileInt(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue,
                                      const std::string& path) const override {
        return own_.GetPrivateProfileInt(section, key, defaultValue, path);
    }
    std::unique_ptr<const ProfileSnapshot> TakeSnapshot(const std::string& path) const override {
        return own_.TakeSnapshot(path);
    }
    IoResult SaveEntries(const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& path) override;

private:
    Profile& own_;
    PrivilegedSave& helper_;
    std::string settingsPath_;
};

}  // namespace splash
