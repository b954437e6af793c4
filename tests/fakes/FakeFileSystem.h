#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// An in-memory file system for tests. Paths are plain text keys; a folder's files are the
// entries whose path is the folder, the separator and a bare name. It records every
// replacement and can be told to fail them.
class FakeFileSystem : public FileSystem {
public:
    enum class Kind { File, Folder, Unreadable };

    std::string programFolder = "/prog";
    std::string windowsDirectory = "/win";
    // When set, ReplaceFile fails with this reason and changes nothing; for lack of rights when
    // `replaceDenied` is set too.
    std::optional<std::string> replaceFailure;
    bool replaceDenied = false;
    int replaceCount = 0;
    // What ProbeWrite answers for every path.
    WriteAccess writeAccess = WriteAccess::Unknown;
    // Paths whose size cannot be found out: FileSize gives nullopt for them whatever they are.
    std::set<std::string> sizeUnknown;

    void AddFile(const std::string& path, const std::string& contents = {});
    void AddFolder(const std::string& path);
    // A file that exists but cannot be read (no permission); its size is 0.
    void AddUnreadable(const std::string& path);
    void Remove(const std::string& path);
    // The file's contents; nullopt when there is no readable file at `path`.
    std::optional<std::string> Contents(const std::string& path) const;
    // Adds image files (any contents) named `names` to the program's folder.
    void AddImages(const std::vector<std::string>& names, const std::string& contents = {});
    std::string InProgramFolder(const std::string& name) const;
    // The bare names of every file and folder directly in `folder`, sorted.
    std::vector<std::string> NamesIn(const std::string& folder) const;

    std::string ProgramFolder() const override { return programFolder; }
    WriteAccess ProbeWrite(const std::string&) const override { return writeAccess; }
    std::string WindowsDirectory() const override { return windowsDirectory; }
    std::vector<std::string> FindImageFiles(const std::string& folder) const override;
    bool IsOrdinaryFile(const std::string& path) const override;
    std::optional<std::uint64_t> FileSize(const std::string& path) const override;
    std::optional<std::string> ReadFile(const std::string& path,
                                        std::size_t maxBytes) const override;
    IoResult ReplaceFile(const std::string& path, const std::string& contents) override;

private:
    struct Entry {
        Kind kind = Kind::File;
        std::string contents;
    };
    std::map<std::string, Entry> entries_;
};

}  // namespace splash
