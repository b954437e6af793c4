#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// The Windows profile (INI file) calls the settings need. Section and key names match without
// regard to case.
class Profile {
public:
    virtual ~Profile() = default;

    // The key's value cut to bufferSize - 1 characters, or `defaultValue` when the file, section
    // or key is missing.
    virtual std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                                const std::string& defaultValue,
                                                std::size_t bufferSize,
                                                const std::string& path) const = 0;
    // The integer the key's value begins with (optional sign, decimal digits), 0 when it begins
    // with none, `defaultValue` when the file, section or key is missing.
    virtual std::int32_t GetPrivateProfileInt(const std::string& section, const std::string& key,
                                              std::int32_t defaultValue,
                                              const std::string& path) const = 0;
    // Writes every key=value of `entries`, in order, as one save: the file is replaced once, or
    // left as it was when the save fails.
    virtual IoResult SaveEntries(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                 const std::string& path) = 0;
};

}  // namespace splash
