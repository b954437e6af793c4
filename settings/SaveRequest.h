#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"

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

// The same request as program arguments, for the Windows save mode ("splash-select.exe --save
// Initialized=1 NumImagesOnDisk=3 Sequence1=3 ..."): one "key=value" line of SaveRequestText
// each, without its line break.
std::vector<std::string> SaveRequestArguments(const ProfileEntries& entries);

// The arguments read back by ParseSaveRequest's rules: each argument is one line, and an argument
// that holds a line break of its own is refused.
ParsedSaveRequest ParseSaveArguments(const std::vector<std::string>& arguments);

// Writes the entries of a request that was taken into the one settings file of `files` (its
// Windows directory and Vantory.INI, as the program names it), through the program's own save.
// `path` is that file, for messages.
struct RequestedSave {
    IoResult result;
    std::string path;
};
RequestedSave SaveRequested(const ProfileEntries& entries, FileSystem& files);

// How a save with an administrator's rights ends (the Linux helper's and the Windows save mode's
// exit status).
inline constexpr int kPrivilegedSaveSaved = 0;
// The request was not taken; the file is untouched.
inline constexpr int kPrivilegedSaveRefused = 1;
// The save failed and the file is as it was.
inline constexpr int kPrivilegedSaveFailed = 2;

}  // namespace splash
