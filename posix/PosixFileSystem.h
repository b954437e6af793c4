#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "posix/FolderWalk.h"

namespace splash {

// The file system of Linux (any POSIX system for everything but FindProgramFolder).
class PosixFileSystem : public FileSystem {
public:
    // `programFolder` without a trailing separator. `settingsFolder` stands in for the Windows
    // directory; nullopt (the program's case) means the build setting SPLASH_SETTINGS_DIR.
    // `trust`: the folders a save may write through (a process with more rights than its caller
    // requires them to be root's).
    explicit PosixFileSystem(std::string programFolder,
                             std::optional<std::string> settingsFolder = std::nullopt,
                             FolderTrust trust = {});

    // The folder of the running executable, from /proc/self/exe; nullopt when it cannot be read.
    static std::optional<std::string> FindProgramFolder();

    std::string ProgramFolder() const override { return programFolder_; }
    // The settings folder given at construction, else the build setting SPLASH_SETTINGS_DIR.
    std::string WindowsDirectory() const override;
    // Dot-files count as hidden. An entry's kind comes from the folder listing where the file
    // system gives it there; links, and entries of a kind not given, are checked with stat,
    // which follows links.
    std::vector<std::string> FindImageFiles(const std::string& folder) const override;
    bool IsOrdinaryFile(const std::string& path) const override;
    // stat, which follows links.
    std::optional<std::uint64_t> FileSize(const std::string& path) const override;
    // stat, which follows links: device, inode, size, and the times of the last change of the
    // contents and of the file; the empty text for anything but an ordinary file.
    std::string FileState(const std::string& path) const override;
    // Only ordinary files are read: a folder, a device or a fifo gives nullopt (a fifo is never
    // waited on).
    std::optional<std::string> ReadFile(const std::string& path,
                                        std::size_t maxBytes) const override;
    // ReplaceFileAtomically: the file keeps its owner, group, permissions, extended attributes
    // and other names. A folder that could not be flushed after the save is not a failure.
    IoResult ReplaceFile(const std::string& path, const std::string& contents) override;
    // UpdateFileAtomically, under its locks.
    IoResult UpdateFile(const std::string& path, std::size_t maxBytes,
                        const FileChange& change) override;

private:
    std::string programFolder_;
    std::optional<std::string> settingsFolder_;
    FolderTrust trust_;
};

}  // namespace splash
