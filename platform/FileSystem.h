#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace splash {

// Where paths are joined: the program's folder, this separator, a bare file name.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The outcome of a write; `reason` is the system's own words when it failed ("Access is
// denied"), without the path: the caller names the file once, in its own message.
struct IoResult {
    bool ok = true;
    std::string reason;
};

// The file system as the program uses it. Paths and names are UTF-8 text.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The folder that holds the program, without a trailing separator.
    virtual std::string ProgramFolder() const = 0;
    // The folder that holds the settings file (the Windows directory on Windows); the empty text
    // when it cannot be determined. It may or may not end with a separator.
    virtual std::string WindowsDirectory() const = 0;
    // Bare names in `folder` that match SPLASH*.DAT without regard to case and denote ordinary
    // files (a link to an ordinary file counts; folders, hidden files, devices and sockets do
    // not), in whatever order the file system delivers them.
    virtual std::vector<std::string> FindImageFiles(const std::string& folder) const = 0;
    // True only for an existing ordinary file (or a link to one).
    virtual bool IsOrdinaryFile(const std::string& path) const = 0;
    // Reads at most `maxBytes` from the start of the file, opened read-only (never created).
    // nullopt when it cannot be opened or read: missing, a folder, no permission.
    virtual std::optional<std::string> ReadFile(const std::string& path,
                                                std::size_t maxBytes) const = 0;
    // Replaces the file's whole contents atomically: either the new contents are in place, or
    // the old file is untouched and the result says why not.
    virtual IoResult ReplaceFile(const std::string& path, const std::string& contents) = 0;
};

}  // namespace splash
