#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// The catalogue holds at most this many images: image numbers are 16-bit.
inline constexpr int kMaxImages = 32767;

// The image files' names, as the user is told of them.
inline constexpr const char* kImagePattern = "SPLASH*.DAT";

// True when `name` matches SPLASH*.DAT without regard to case (ASCII letters only); `*` stands
// for any run of characters, including none.
bool MatchesImagePattern(std::string_view name);

// Ordinal order of the names' 16-bit character codes (the UTF-8 names decoded to UTF-16), so
// upper case comes before lower case and "SPLASH10.DAT" before "SPLASH2.DAT"; the shorter of two
// names that start alike comes first. A byte that is not well-formed UTF-8 sorts after every
// character, by its value; the order stays a strict total order over any bytes.
bool OrdinalLess(std::string_view a, std::string_view b);

// Fills ImageFiles (0-based here; image number i is ImageFiles[i - 1]) with the image files of
// the program's folder in ordinal order, the first kMaxImages of them, and returns their number.
// Any earlier contents of ImageFiles are replaced.
std::int16_t EnumerateImages(const FileSystem& files, std::vector<std::string>& ImageFiles);

}  // namespace splash
