#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace splash {

// A test's look at a save between its steps: called with the name of the step just done (a new
// file "written", the old one "replaced" by it; for a write in place, the old contents "copied"
// beside, the new ones "overwritten" but not yet cut to length, and "flushed"). The program sets
// none; a test sets one to end the process there, as a crash would.
using SaveStepHook = void (*)(const char* step);
void SetSaveStepHook(SaveStepHook hook);

// A test's stand-in for a save that the system refuses for lack of rights, which Wine, where
// every process has the same rights, cannot give: while set, every save fails as Windows' own
// "access denied" does. The program sets none.
void RefuseSavesForLackOfRights(bool refuse);

// Whether the system's error `error` (GetLastError) refused a save for lack of rights, so that the
// same save with an administrator's rights could succeed and the window asks for them: access
// denied, or a privilege not held. Another program's hold on the file, a full disk, a medium that
// is write-protected, a missing folder meet an administrator as well. A file's own read-only mark
// also comes as access denied; a save tells it apart before it writes, and does not ask.
bool RefusedForLackOfRights(std::uint32_t error);

// The named mutex that every save of the file at `path` holds, in any process and session of the
// machine (the global namespace): named after the file as the file system reaches it, so that
// every spelling of one path (relative, with short 8.3 names, through a link or a junction, in
// another letter case, on another drive letter of the same folder) shares one lock.
std::wstring SaveLockName(const std::string& path);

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
    // A new file: the contents go to a new file beside the target, are flushed, and the new file
    // is moved into place (MoveFileExW, through to the disk).
    // An existing file keeps its identity: the flushed new file takes its place through
    // ReplaceFileW, which gives it the old file's security descriptor and attributes. A file
    // with more than one name (hard links), or one that ReplaceFileW cannot replace, is written
    // in place instead, after a flushed copy of its old contents is made beside it
    // ("<name>.old-..."); the copy is removed after the write, and after a crash during the write
    // it holds the old contents whole.
    // On failure every file of ours beside the target is deleted and the target holds its old
    // contents (but when they could not be written back after a failed write in place: then the
    // reason names the copy that holds them). A folder or a read-only file is never written.
    IoResult ReplaceFile(const std::string& path, const std::string& contents) override;
    // Every save of the same file holds its mutex (SaveLockName) from its reading to its
    // writing; a mutex that a dead save held is taken over. A save never runs without it: when
    // the mutex cannot be made or opened (another user made the name first and keeps us out, or
    // took it for another kind of object), the save fails as a held lock does, nothing written.
    IoResult UpdateFile(const std::string& path, std::size_t maxBytes,
                        const FileChange& change) override;
    // A file marked read-only is not found out: an administrator may not write it either.
    WriteAccess ProbeWrite(const std::string& path) const override;

private:
    std::string programFolder_;
};

}  // namespace splash
