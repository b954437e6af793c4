#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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
// `permissionDenied` says that the system refused it for lack of rights, so that a program with
// an administrator's rights could do it.
struct IoResult {
    bool ok = true;
    std::string reason;
    bool permissionDenied = false;
};

// A file as a save finds it, under its lock.
struct StoredFile {
    // An ordinary file (or a link to one) is there.
    bool exists = false;
    // Its first bytes, as many as the save asked for; empty when there is no ordinary file;
    // nullopt when there is one that cannot be read.
    std::optional<std::string> bytes;
};

// What a save decides from what it found.
struct FileUpdate {
    // The file's new contents; nullopt leaves the file as it is.
    std::optional<std::string> contents;
    // Set (ok false) to refuse the save: nothing is written and this is its result.
    IoResult refusal;
};

// The decision of a save: may be asked more than once when another program changed the file
// meanwhile, each time with the file as it is then.
using FileChange = std::function<FileUpdate(const StoredFile& found)>;

// A save gives up after deciding this many times on a file that another program, which does not
// lock, kept changing; and then says so.
inline constexpr int kMaxSaveAttempts = 5;
inline constexpr const char* kKeptChangingReason =
    "another program kept changing the file while it was being saved; try again";
// A lock held longer than a save takes is held by a program that does not let go.
inline constexpr int kSaveLockWaitMilliseconds = 10'000;
inline constexpr const char* kSaveLockedReason =
    "another program is saving the file and holds its lock; try again";

// Whether a save could write a file, as found out by trying.
enum class WriteAccess {
    Allowed,
    // The system refused for lack of rights: an administrator's might do.
    DeniedForLackOfRights,
    // Refused for another reason, or not found out.
    Unknown,
};

// The file system as the program uses it. Paths and names are UTF-8 text on Windows; on Linux
// they are the bytes the system gives, which need not be UTF-8: a file is opened by those bytes,
// and shown through DisplayText (base/Utf8.h).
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
    // The size in bytes of an ordinary file (a link counts as the file it leads to); nullopt for
    // anything else, and when the size cannot be found out. Asking needs no permission to read.
    virtual std::optional<std::uint64_t> FileSize(const std::string& path) const = 0;
    // Which file is at `path` and in which state: two answers are equal only when it is the same
    // file, unchanged between them (its identity, size and change times; a change time moves with
    // every write and cannot be set back). The empty text when that cannot be told (this default),
    // which is never taken for unchanged.
    virtual std::string FileState(const std::string& /*path*/) const { return {}; }
    // Reads at most `maxBytes` from the start of the file, opened read-only (never created).
    // nullopt when it cannot be opened or read: missing, a folder, no permission.
    virtual std::optional<std::string> ReadFile(const std::string& path,
                                                std::size_t maxBytes) const = 0;
    // Replaces the file's whole contents so that a crash or a full disk at any moment leaves a
    // whole file: either the new contents are in place, or the old contents are and the result
    // says why not. An existing file stays the same file (owner, permissions, other names): it is
    // replaced atomically where a new file can take on all of that, and else rewritten in place
    // after a copy of its old contents is made beside it (the copy is removed after the write;
    // after a crash during the write it holds the old contents whole).
    virtual IoResult ReplaceFile(const std::string& path, const std::string& contents) = 0;
    // Whether this process may write the file at `path` as a save would: the file opened for
    // writing, or where there is none, a new file made in its folder, and closed again unchanged
    // (the new file removed). This default does not find out.
    virtual WriteAccess ProbeWrite(const std::string& /*path*/) const {
        return WriteAccess::Unknown;
    }
    // A read-modify-write of the file as one save: the file is read (at most `maxBytes`), `change`
    // decides, and what it decides is written as ReplaceFile writes. Against every other save of
    // these programs, in any process, an exclusive lock is held from the reading to the writing.
    // Against a program that does not lock, the file is read again just before the new contents
    // go in place: when it changed meanwhile, `change` decides again from the changed file, so
    // that the other program's change is kept. This default, for file systems of one process
    // only, takes no lock.
    virtual IoResult UpdateFile(const std::string& path, std::size_t maxBytes,
                                const FileChange& change) {
        return ReadChangeWrite(path, maxBytes, change);
    }

protected:
    // The part of UpdateFile that needs no lock, from the calls above.
    IoResult ReadChangeWrite(const std::string& path, std::size_t maxBytes,
                             const FileChange& change) {
        StoredFile found = Find(path, maxBytes);
        for (int attempt = 0; attempt < kMaxSaveAttempts; ++attempt) {
            const FileUpdate update = change(found);
            if (!update.refusal.ok) {
                return update.refusal;
            }
            if (!update.contents) {
                return {};
            }
            StoredFile now = Find(path, maxBytes);
            if (now.exists == found.exists && now.bytes == found.bytes) {
                return ReplaceFile(path, *update.contents);
            }
            found = std::move(now);
        }
        return IoResult{false, kKeptChangingReason};
    }

private:
    StoredFile Find(const std::string& path, std::size_t maxBytes) const {
        StoredFile found;
        found.exists = IsOrdinaryFile(path);
        found.bytes = found.exists ? ReadFile(path, maxBytes) : std::string();
        return found;
    }
};

}  // namespace splash
