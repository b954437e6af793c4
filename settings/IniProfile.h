#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Profile.h"

namespace splash {

// A settings file larger than this is not a settings file this program wrote: it is read as far
// as this, and never rewritten (a rewrite from a cut copy would lose its end).
inline constexpr std::size_t kMaxProfileFileBytes = 16 * 1024 * 1024;

// The profile calls on a profile file of our own reading and writing (ProfileText): every call
// reads the file whole through the file system, and a save replaces it whole, atomically.
//
// - A missing or unreadable file reads as missing: every call gives its default.
// - Values are cut by bytes, as the single-byte calls of Windows count characters.
// - GetPrivateProfileInt reads an optional sign and decimal digits from the value's start; digits
//   beyond the 32-bit range hold the value at the range's end; an empty value gives 0.
// - SaveEntries applies every entry in memory and replaces the file once; when the
//   result equals what is stored, the file is not touched at all. A missing file is created. A
//   file that exists but cannot be read (no permission, too large) is not overwritten: the save
//   fails with the reason, as it does when the path is a folder.
class IniProfile : public Profile {
public:
    explicit IniProfile(FileSystem& files) : files_(files) {}

    std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue, std::size_t bufferSize,
                                        const std::string& path) const override;
    std::int32_t GetPrivateProfileInt(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue,
                                      const std::string& path) const override;
    IoResult SaveEntries(const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& path) override;

private:
    // The key's whole value, nullopt when the file, section or key is missing.
    std::optional<std::string> ReadValue(const std::string& section, const std::string& key,
                                         const std::string& path) const;

    FileSystem& files_;
};

// The integer that `value` begins with: an optional sign, then decimal digits; 0 when there are
// no digits. Held at the 32-bit range's ends.
std::int32_t LeadingInteger(const std::string& value);

}  // namespace splash
