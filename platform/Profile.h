#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// The two read calls of the profile, answered from one reading of the file: what the calls of
// Profile would have answered at the moment it was taken. A change made to the file later is not
// seen.
class ProfileSnapshot {
public:
    virtual ~ProfileSnapshot() = default;

    // As Profile::GetPrivateProfileString.
    virtual std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                                const std::string& defaultValue,
                                                std::size_t bufferSize) const = 0;
    // As Profile::GetPrivateProfileInt.
    virtual std::int32_t GetPrivateProfileInt(const std::string& section, const std::string& key,
                                              std::int32_t defaultValue) const = 0;
};

// The Windows profile (INI file) calls the settings need. Section and key names match without
// regard to case. Each call reads the file anew.
class Profile {
public:
    virtual ~Profile() = default;

    // The key's value cut to bufferSize - 1 characters, or `defaultValue` when the file, section
    // or key is missing.
    virtual std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                                const std::string& defaultValue,
                                                std::size_t bufferSize,
                                                const std::string& path) const = 0;
    // The integer the key's value begins with (optional sign, decimal digits; more digits than 32
    // bits hold wrap around as Windows has them), 0 when it begins with none, `defaultValue`
    // when the file, section or key is missing.
    virtual std::int32_t GetPrivateProfileInt(const std::string& section, const std::string& key,
                                              std::int32_t defaultValue,
                                              const std::string& path) const = 0;
    // Reads the file once, for a caller that reads many keys in a row; never null. A missing or
    // unreadable file gives a snapshot whose every call gives its default.
    virtual std::unique_ptr<const ProfileSnapshot> TakeSnapshot(const std::string& path) const = 0;
    // Writes every key=value of `entries`, in order, as one save: the file is written once (and
    // keeps its owner, permissions and other names), or left as it was when the save fails.
    virtual IoResult SaveEntries(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                 const std::string& path) = 0;
};

}  // namespace splash
