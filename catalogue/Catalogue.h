#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// The catalogue holds at most this many images: image numbers are 16-bit.
inline constexpr int kMaxImages = 32767;

// True when `name` matches SPLASH*.DAT without regard to case.
bool MatchesImagePattern(const std::string& name);

// Ordinal order of the names' 16-bit character codes; the shorter of two names that start alike
// comes first.
bool OrdinalLess(const std::string& a, const std::string& b);

// Fills ImageFiles (0-based here; image number i is ImageFiles[i - 1]) with the image files of
// the program's folder in ordinal order, the first kMaxImages of them, and returns their number.
std::int16_t EnumerateImages(const FileSystem& files, std::vector<std::string>& ImageFiles);

}  // namespace splash
