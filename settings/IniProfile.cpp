/*
 * Answers profile reads and saves from the bytes of a whole settings file held in memory. A read
 * parses the bytes once into a snapshot and looks keys up there; the calls that take a path build
 * a snapshot for a single answer. A save gives the file system a callback, which receives the file
 * as found and returns new bytes, no change or a reason to refuse. Nothing is kept between calls,
 * so each one works on the file as it is then.
 */
#include "settings/IniProfile.h"

#include "settings/ProfileFile.h"

namespace splash {

namespace {

constexpr const char* kUnreadableReason = "the file exists but cannot be read";
constexpr const char* kTooLargeReason = "the file is too large to be a settings file";

constexpr const char* kWouldBeTooLargeReason =
    "the file would grow too large to be read as a settings file";

// The save's decision on the file as it is found: the entries applied, or why it must stay as
// it is.
FileUpdate ApplyEntries(const StoredFile& found, const std::string& section,
                        const std::vector<std::pair<std::string, std::string>>& entries) {
    if (!found.bytes) {
        return FileUpdate{std::nullopt, IoResult{false, kUnreadableReason}};
    }
    // Can only be true because SaveEntries asks for one byte more than the limit; read up to the
    // limit itself, a longer file would look as if it just fitted.
    if (found.bytes->size() > kMaxProfileFileBytes) {
        return FileUpdate{std::nullopt, IoResult{false, kTooLargeReason}};
    }
    ProfileFile file(*found.bytes);
    for (const auto& [key, value] : entries) {
        file.SetValue(section, key, value);
    }
    std::string bytes = file.Bytes();
    // Nothing to change (a missing file with nothing to write stays missing, too).
    if (bytes == *found.bytes) {
        return {};
    }
    // The next start would read the file cut short and lose the keys past the cut.
    if (bytes.size() > kMaxProfileFileBytes) {
        return FileUpdate{std::nullopt, IoResult{false, kWouldBeTooLargeReason}};
    }
    return FileUpdate{std::move(bytes), {}};
}

// The cut of a UTF-8 value: never inside a character, so what is given stays UTF-8.
std::size_t WholeCharactersIn(const std::string& utf8, std::size_t room) {
    // utf8[room] is the first byte to be cut off; while it is a continuation byte (10xxxxxx), the
    // cut lies inside a character and moves back. For the bytes 61 C3 A9 and room 2, A9 moves the
    // cut to 1, where C3 starts a character, and only 61 is kept. When the whole text fits, the
    // size test keeps the index in range.
    while (room > 0 && room < utf8.size() &&
           (static_cast<unsigned char>(utf8[room]) & 0xC0) == 0x80) {
        --room;
    }
    return room;
}

// Without bytes file_ stays empty, every lookup finds nothing and the caller's default is the
// answer.
class IniProfileSnapshot : public ProfileSnapshot {
public:
    explicit IniProfileSnapshot(std::optional<std::string> bytes) {
        if (bytes) {
            file_.emplace(*bytes);
        }
    }

    std::string GetPrivateProfileString(const std::string& section, const std::string& key,
                                        const std::string& defaultValue,
                                        std::size_t bufferSize) const override {
        const auto value = Value(section, key);
        std::string text = value.value_or(defaultValue);
        // The buffer holds a terminating zero too.
        std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
        // A found value implies that file_ is set, so testing it first makes the dereference
        // valid. A default is cut by plain bytes.
        if (value && file_->Encoding() != ProfileEncoding::SingleByte) {
            room = WholeCharactersIn(text, room);
        }
        // The test is needed because resize would pad a shorter text with zero bytes.
        if (text.size() > room) {
            text.resize(room);
        }
        return text;
    }

    std::int32_t GetPrivateProfileInt(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue) const override {
        const auto value = Value(section, key);
        // The default stands in only for a missing key: a value without leading digits, such as
        // "abc", gives 0.
        return value ? LeadingInteger(*value) : defaultValue;
    }

private:
    std::optional<std::string> Value(const std::string& section, const std::string& key) const {
        return file_ ? file_->Value(section, key) : std::nullopt;
    }

    std::optional<ProfileFile> file_;
};

}  // namespace

std::int32_t LeadingInteger(const std::string& value) {
    std::size_t pos = 0;
    const bool negative = !value.empty() && value[0] == '-';
    if (!value.empty() && (value[0] == '-' || value[0] == '+')) {
        pos = 1;
    }
    // Unsigned arithmetic wraps modulo 2^32 by itself, as Windows' reading does.
    std::uint32_t magnitude = 0;
    for (; pos < value.size() && value[pos] >= '0' && value[pos] <= '9'; ++pos) {
        magnitude = magnitude * 10u + static_cast<std::uint32_t>(value[pos] - '0');
    }
    // The minus sign is applied while still unsigned: for "-5", 0 - 5 wraps to 4294967291, which
    // becomes -5 as a signed number. A sign without digits gives 0.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::unique_ptr<const ProfileSnapshot> SnapshotOfBytes(std::optional<std::string> bytes) {
    return std::make_unique<IniProfileSnapshot>(std::move(bytes));
}

std::unique_ptr<const ProfileSnapshot> IniProfile::TakeSnapshot(const std::string& path) const {
    return SnapshotOfBytes(files_.ReadFile(path, kMaxProfileFileBytes));
}

std::string IniProfile::GetPrivateProfileString(const std::string& section, const std::string& key,
                                                const std::string& defaultValue,
                                                std::size_t bufferSize,
                                                const std::string& path) const {
    // The temporary snapshot lives until the end of this statement, long enough because the text
    // is returned by value.
    return TakeSnapshot(path)->GetPrivateProfileString(section, key, defaultValue, bufferSize);
}

std::int32_t IniProfile::GetPrivateProfileInt(const std::string& section, const std::string& key,
                                              std::int32_t defaultValue,
                                              const std::string& path) const {
    return TakeSnapshot(path)->GetPrivateProfileInt(section, key, defaultValue);
}

IoResult IniProfile::SaveEntries(const std::string& section,
                                 const std::vector<std::pair<std::string, std::string>>& entries,
                                 const std::string& path) {
    // The callback refers to this call's own arguments, so it must not be kept beyond it.
    return files_.UpdateFile(path, kMaxProfileFileBytes + 1, [&](const StoredFile& found) {
        return ApplyEntries(found, section, entries);
    });
}

}  // namespace splash
