#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

// The profile calls on a profile file of our own reading and writing (ProfileFile): every call
// reads the file whole through the file system (a snapshot reads it once for all its calls), and
// a save writes it whole through FileSystem::ReplaceFile.
//
// - A missing or unreadable file reads as missing: every call gives its default.
// - A file that starts with a UTF-16 byte-order mark is read and saved as UTF-16 (ProfileFile).
// - Values are cut by bytes, as the single-byte calls of Windows count characters; a value from
//   a UTF-16 file is UTF-8 and is cut before the first character that would not fit whole.
// - GetPrivateProfileInt reads an optional sign and decimal digits from the value's start and, as
//   Windows does, keeps the digits' value modulo 2^32 (negated after a minus sign) and takes it as
//   a signed 32-bit integer: 4294967297 reads 1, 2147483648 reads -2147483648, -2147483649 reads
//   2147483647. An empty value gives 0.
// - SaveEntries reads the file again (a change made meanwhile by another program is kept),
//   applies every entry in memory and writes the file once; when the result equals what is
//   stored, the file is not touched at all. A missing file is created (single-byte). A file that
//   exists but cannot be read (no permission, too large) is not overwritten: the save fails with
//   the reason, as it does when the path is a folder.
class IniProfile : public Profile {
public:
    explicit IniProfile(FileSystem& files) : files_(files) {}

    std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue, std::size_t bufferSize,
                                        const std::string& path) const override;
    std::int32_t GetPrivateProfileInt(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue,
                                      const std::string& path) const override;
    std::unique_ptr<const ProfileSnapshot> TakeSnapshot(const std::string& path) const override;
    IoResult SaveEntries(const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& path) override;

private:
    FileSystem& files_;
};

// What IniProfile's snapshot of a file of these bytes answers (nullopt: a missing file), for a
// caller that has read the file itself.
std::unique_ptr<const ProfileSnapshot> SnapshotOfBytes(std::optional<std::string> bytes);

// The integer that `value` begins with: an optional sign, then decimal digits; 0 when there are
// no digits. Wraps modulo 2^32 into the signed 32-bit range, as Windows' profile call does.
std::int32_t LeadingInteger(const std::string& value);

}  // namespace splash
