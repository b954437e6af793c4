#pragma once

#include <optional>
#include <string>

namespace splash::testing {

// A fresh, empty folder under the system's temporary folder, removed with everything in it
// (read-only subfolders included) when the object goes.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    // The folder's path, without a trailing separator.
    const std::string& Path() const { return path_; }
    // The path of `name` inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes `contents` to `name` inside the folder and returns its path.
    std::string Write(const std::string& name, const std::string& contents) const;
    // The whole contents of `name` inside the folder; nullopt when it cannot be read.
    std::optional<std::string> Read(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace splash::testing
