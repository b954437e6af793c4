#include "settings/IniProfile.h"

#include <algorithm>
#include <limits>

#include "settings/ProfileText.h"

namespace splash {

namespace {

constexpr const char* kUnreadableReason = "the file exists but cannot be read";
constexpr const char* kTooLargeReason = "the file is too large to be a settings file";

// The file as it was found before a save: its bytes, or why it must not be replaced.
struct Existing {
    std::string bytes;
    std::optional<std::string> refusal;
};

Existing ReadForSave(const FileSystem& files, const std::string& path) {
    const auto bytes = files.ReadFile(path, kMaxProfileFileBytes + 1);
    if (!bytes) {
        // Absent (or a folder, which the replacement itself refuses): the save creates it.
        if (files.IsOrdinaryFile(path)) {
            return Existing{{}, kUnreadableReason};
        }
        return Existing{};
    }
    if (bytes->size() > kMaxProfileFileBytes) {
        return Existing{{}, kTooLargeReason};
    }
    return Existing{*bytes, std::nullopt};
}

}  // namespace

std::int32_t LeadingInteger(const std::string& value) {
    std::size_t pos = 0;
    const bool negative = !value.empty() && value[0] == '-';
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
        pos = 1;
    }
    // One past the largest magnitude, so that the most negative value still fits.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; pos < value.size() && value[pos] >= '0' && value[pos] <= '9'; ++pos) {
        magnitude = std::min(kLimit, magnitude * 10 + (value[pos] - '0'));
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

std::optional<std::string> IniProfile::ReadValue(const std::string& section, const std::string& key,
                                                 const std::string& path) const {
    auto bytes = files_.ReadFile(path, kMaxProfileFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return ProfileText(std::move(*bytes)).Value(section, key);
}

std::string IniProfile::GetPrivateProfileString(const std::string& section, const std::string& key,
                                                const std::string& defaultValue,
                                                std::size_t bufferSize,
                                                const std::string& path) const {
    std::string value = ReadValue(section, key, path).value_or(defaultValue);
    // The buffer holds a terminating zero too.
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    if (value.size() > room) {
        value.resize(room);
    }
    return value;
}

std::int32_t IniProfile::GetPrivateProfileInt(const std::string& section, const std::string& key,
                                              std::int32_t defaultValue,
                                              const std::string& path) const {
    const auto value = ReadValue(section, key, path);
    return value ? LeadingInteger(*value) : defaultValue;
}

IoResult IniProfile::SaveEntries(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                 const std::string& path) {
    const Existing existing = ReadForSave(files_, path);
    if (existing.refusal) {
        return IoResult{false, *existing.refusal};
    }
    ProfileText text(existing.bytes);
    for (const auto& [key, value] : entries) {
        text.SetValue(section, key, value);
    }
    // Nothing to change (a missing file with nothing to write stays missing, too).
    if (text.Bytes() == existing.bytes) {
        return {};
    }
    return files_.ReplaceFile(path, text.Bytes());
}

}  // namespace splash
