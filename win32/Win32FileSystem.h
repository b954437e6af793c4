#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// The file system of Windows through its wide-character calls; paths are UTF-8 here and UTF-16
// at the call.
class Win32FileSystem : public FileSystem {
public:
    // `programFolder` without a trailing separator.
    explicit Win32FileSystem(std::string programFolder);

    // The folder of the running program file (GetModuleFileNameW); nullopt when it cannot be
    // read.
    static std::optional<std::string> FindProgramFolder();

    std::string ProgramFolder() const override { return programFolder_; }
    // GetWindowsDirectoryW, however long the path; the empty text when Windows does not say.
    std::string WindowsDirectory() const override;
    // Folders, hidden and system files are passed over. Every name is checked against the
    // pattern again: Windows also matches a pattern against a file's short 8.3 name, so that
    // "SPLASHSCREEN.DATA" would come back as SPLASH~1.DAT.
    std::vector<std::string> FindImageFiles(const std::string& folder) const override;
    bool IsOrdinaryFile(const std::string& path) const override;
    // GetFileAttributesExW: a folder or a device has no size here.
    std::optional<std::uint64_t> FileSize(const std::string& path) const override;
    // Opened read-only and shared with other readers and writers; a folder or a device gives
    // nullopt.
    std::optional<std::string> ReadFile(const std::string& path,
                                        std::size_t maxBytes) const override;
    // The contents go to a new file beside the target, are flushed, and the new file is moved
    // over the target (MoveFileExW, replacing, through to the disk). On failure the new file
    // is deleted and the target is untouched. A folder or a read-only file is never replaced.
    IoResult ReplaceFile(const std::string& path, const std::string& contents) override;

private:
    std::string programFolder_;
};

}  // namespace splash
