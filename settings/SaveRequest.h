#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace splash {

using ProfileEntries = std::vector<std::pair<std::string, std::string>>;

// Room for the largest request: "Initialized=1", "NumImagesOnDisk=32767" and 64 slots of 3
// digits come to 996 bytes.
inline constexpr std::size_t kMaxSaveRequestBytes = 2048;

// A save of the show order handed to the settings helper, which writes it with an
// administrator's rights: the entries of Ini::WriteSequence, one "key=value" line each, every
// line ended by LF, nothing else. It never names a file or a section: the helper writes the one
// settings file of its build, in the section Splash.
std::string SaveRequestText(const ProfileEntries& entries);

// The request read back, taken only in the exact form SaveRequestText gives for a save the
// program can make: "Initialized=1", then "NumImagesOnDisk=" the number of images (0 to 32767),
// then "Sequence1=", "Sequence2=", ... with image numbers (1 to kMaxStoredImage, 999), up to and
// including the first 0 or to Sequence64. Numbers in decimal without a sign, blanks or leading
// zeros; at most kMaxSaveRequestBytes. `problem` says in English what is wrong when `entries` is
// empty.
struct ParsedSaveRequest {
    std::optional<ProfileEntries> entries;
    std::string problem;
};

ParsedSaveRequest ParseSaveRequest(std::string_view text);

}  // namespace splash
