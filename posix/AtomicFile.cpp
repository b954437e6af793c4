#include "posix/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include "settings/SaveWay.h"

namespace splash {

namespace {

constexpr int kLockPollMilliseconds = 20;

ReplaceResult Failure(int error, std::string reason = {}) {
    ReplaceResult result;
    result.ok = false;
    result.reason = reason.empty() ? std::strerror(error) : std::move(reason);
    result.permissionDenied = error == EACCES || error == EPERM;
    return result;
}

ReplaceResult Refused(const char* reason) {
    ReplaceResult result;
    result.ok = false;
    result.reason = reason;
    return result;
}

// The names a save gives the files it leaves beside the target while it works.
std::string SideFilePrefix(const std::string& target, const char* kind) {
    return "." + target + "." + kind + "-";
}

constexpr std::size_t kSideFileSuffixLength = 6;

std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kSideFileSuffixLength] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        const auto seed =
            static_cast<unsigned>(::getpid()) ^ static_cast<unsigned>(std::time(nullptr));
        for (std::size_t i = 0; i < sizeof random; ++i) {
            random[i] = static_cast<unsigned char>(seed >> (i * 5));
        }
    }
    std::string suffix;
    for (const unsigned char byte : random) {
        suffix.push_back(kLetters[byte % (sizeof kLetters - 1)]);
    }
    return suffix;
}

// Waits for the exclusive lock on `fd`; false (errno set) when it cannot be had. A lock another
// program keeps fails with EWOULDBLOCK after the wait.
bool Lock(int fd) {
    for (int waited = 0;; waited += kLockPollMilliseconds) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if (errno != EWOULDBLOCK || waited >= kSaveLockWaitMilliseconds) {
            return false;
        }
        const timespec pause{0, kLockPollMilliseconds * 1'000'000L};
        ::nanosleep(&pause, nullptr);
    }
}

bool OpenedAsPlaceOnly(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags < 0 || (flags & O_PATH) != 0;
}

// A uniquely named file beside the target (".<name>.<kind>-XXXXXX"), locked while it is ours so
// that a later save can tell it from one a dead save left; removed when it goes unless it was
// renamed into place or released.
class SideFile {
public:
    SideFile(int folder, const std::string& target, const char* kind)
        : folder_(folder), target_(target) {
        for (int tries = 0; tries < 100 && fd_ < 0; ++tries) {
            name_ = SideFilePrefix(target, kind) + RandomSuffix();
            fd_ = ::openat(folder, name_.c_str(),
                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_EX | LOCK_NB);
        }
    }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;
    ~SideFile() {
        if (fd_ >= 0 && !gone_) {
            ::unlinkat(folder_, name_.c_str(), 0);
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    bool Created() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::string& Name() const { return name_; }
    bool RenameTo(const std::string& target) {
        gone_ = ::renameat(folder_, name_.c_str(), folder_, target.c_str()) == 0;
        return gone_;
    }
    // A fresh name of another kind; the file stays ours, locked, and is removed when it goes.
    bool RenameAs(const char* kind) {
        std::string renamed = SideFilePrefix(target_, kind) + RandomSuffix();
        if (::renameat(folder_, name_.c_str(), folder_, renamed.c_str()) != 0) {
            return false;
        }
        name_ = std::move(renamed);
        return true;
    }
    bool Remove() {
        gone_ = ::unlinkat(folder_, name_.c_str(), 0) == 0;
        return gone_;
    }
    // No longer ours to remove: left for a person to find.
    void Release() { gone_ = true; }

private:
    int folder_;
    std::string target_;
    std::string name_;
    int fd_ = -1;
    bool gone_ = false;
};

bool WriteAllAt(int fd, const std::string& contents, off_t offset) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::pwrite(fd, contents.data() + written, contents.size() - written,
                                   offset + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n == 0) {
            errno = EIO;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadUpTo(int fd, std::size_t maxBytes, std::string& out) {
    char buffer[64 * 1024];
    while (out.size() < maxBytes) {
        const std::size_t want = std::min(sizeof buffer, maxBytes - out.size());
        const ssize_t n = ::pread(fd, buffer, want, static_cast<off_t>(out.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n == 0;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a rename or a new name in the folder last: 0, or the error. A file system that cannot
// flush a folder (EINVAL) has nothing to flush; a folder we may pass but not open for reading
// has to go without.
int SyncFolder(int folder) {
    if (OpenedAsPlaceOnly(folder)) {
        return 0;
    }
    return ::fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
}

// Success; a folder that did not flush is only worth a warning, since the new contents are in
// place for every reader.
ReplaceResult Done(int folder) {
    ReplaceResult result;
    if (const int error = SyncFolder(folder); error != 0) {
        result.warning = std::string("the folder could not be flushed (") + std::strerror(error) +
                         "): the change may not survive a power cut";
    }
    return result;
}

// The names of the file's extended attributes; empty where the file system has none; nullopt
// (errno set) when they cannot be listed.
std::optional<std::vector<std::string>> AttributeNames(int fd) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) {
                return std::vector<std::string>{};
            }
            return std::nullopt;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE) {
            continue;  // grew in between
        }
        if (got < 0) {
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            names.emplace_back(list.c_str() + at);
            at += names.back().size() + 1;
        }
        return names;
    }
}

std::optional<std::string> AttributeValue(int fd, const std::string& name) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

// The new file gets exactly the old file's extended attributes: an inherited default ACL that
// the old file lacks goes, and the old file's ACL comes over.
bool CopyAttributes(int from, int to) {
    const auto wanted = AttributeNames(from);
    const auto present = AttributeNames(to);
    if (!wanted || !present) {
        return false;
    }
    for (const std::string& name : *present) {
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    for (const std::string& name : *wanted) {
        const auto value = AttributeValue(from, name);
        if (!value || ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// Owner and group first (a change of owner clears the set-user-ID bits), then the extended
// attributes, then the permission bits, which also set an ACL's mask as the old file has it.
bool TakeOnIdentity(int oldFile, const struct stat& old, int fd) {
    struct stat fresh {};
    if (::fstat(fd, &fresh) != 0) {
        return false;
    }
    if (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) {
        const uid_t owner = fresh.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1);
        const gid_t group = fresh.st_gid != old.st_gid ? old.st_gid : static_cast<gid_t>(-1);
        if (::fchown(fd, owner, group) != 0) {
            return false;
        }
    }
    return CopyAttributes(oldFile, fd) && ::fchmod(fd, old.st_mode & 07777) == 0;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// What stands at the target's name, looked at once through its folder. An ordinary file is
// opened there once, and every later check and the write in place go through that descriptor:
// a file put in its place in between is never the one written.
struct Look {
    int error = 0;
    // Another file took the name between the look at it and its opening: to be looked at again.
    bool moved = false;
    FoundFile found;
    StoredFile stored;
    // The open file's own state: its identity, owner, group and permissions.
    struct stat info {};
    // For reading and writing where the program may write the file, else for reading only.
    FileDescriptor file{-1};
    int accessError = 0;
};

bool WriteRefused(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY;
}

Look LookAt(int folder, const std::string& name, std::size_t maxBytes) {
    Look look;
    look.stored.bytes = std::string();
    struct stat named {};
    if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        look.error = errno == ENOENT ? 0 : errno;
        return look;
    }
    look.found.exists = true;
    look.found.folder = S_ISDIR(named.st_mode);
    // A link here was put here after the path was walked: it is not followed now.
    if (S_ISLNK(named.st_mode)) {
        look.error = ELOOP;
        return look;
    }
    // Only a file of data is opened: opening a device may set it going.
    look.found.ordinary = S_ISREG(named.st_mode);
    if (!look.found.ordinary) {
        return look;
    }
    look.stored.exists = true;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    look.file = FileDescriptor(::openat(folder, name.c_str(), O_RDWR | kFlags));
    if (look.file.get() < 0 && WriteRefused(errno)) {
        look.found.writable = false;
        look.accessError = errno;
        look.file = FileDescriptor(::openat(folder, name.c_str(), O_RDONLY | kFlags));
    }
    if (look.file.get() < 0 && (errno == ENOENT || errno == ELOOP)) {
        look.moved = true;
        return look;
    }
    if (look.file.get() < 0 || ::fstat(look.file.get(), &look.info) != 0) {
        look.stored.bytes.reset();
        return look;
    }
    if (look.info.st_dev != named.st_dev || look.info.st_ino != named.st_ino) {
        look.moved = true;
        return look;
    }
    look.found.severalNames = look.info.st_nlink > 1;
    if (!ReadUpTo(look.file.get(), maxBytes, *look.stored.bytes)) {
        look.stored.bytes.reset();
    }
    return look;
}

// The name still holds the file the look opened; for a look that found none, still nothing.
bool StillAtName(const Look& look, int folder, const std::string& name) {
    struct stat now {};
    if (::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT && !look.stored.exists;
    }
    return look.stored.exists && now.st_dev == look.info.st_dev && now.st_ino == look.info.st_ino;
}

bool StillHolds(int fd, const std::string& expected, std::size_t maxBytes) {
    std::string now;
    return ReadUpTo(fd, maxBytes, now) && now == expected;
}

// No program that does not lock has written the file since the look, nor put another in its place.
bool SameAsBefore(const Look& before, int folder, const std::string& name, std::size_t maxBytes) {
    if (!StillAtName(before, folder, name)) {
        return false;
    }
    return !before.stored.exists ||
           (before.stored.bytes && StillHolds(before.file.get(), *before.stored.bytes, maxBytes));
}

// One try at putting the new contents in place.
struct Attempt {
    ReplaceResult result;
    // The file changed after it was read: nothing was written, the change is to be decided again.
    bool changedMeanwhile = false;
};

// Writes `contents` over the open file from its start and cuts it there; false (errno set) on
// failure.
bool Overwrite(int fd, const std::string& contents) {
    return WriteAllAt(fd, contents, 0) &&
           ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && ::fsync(fd) == 0;
}

class LockedUpdate {
public:
    LockedUpdate(int folder, std::string name, std::size_t maxBytes)
        : folder_(folder), name_(std::move(name)), maxBytes_(maxBytes) {}

    Attempt Write(const Look& look, const std::string& contents) {
        switch (ChooseSaveWay(look.found)) {
            case SaveWay::Create:
                return ReplaceByRename(look, contents, false).value();
            case SaveWay::RefuseFolder:
                return Attempt{Failure(EISDIR)};
            case SaveWay::RefuseNotOrdinary:
                return Attempt{Refused(kNotOrdinaryFileReason)};
            case SaveWay::RefuseReadOnly:
                return Attempt{Failure(look.accessError)};
            case SaveWay::InPlace:
                return RewriteInPlace(look, contents);
            case SaveWay::Replace:
                break;
        }
        if (auto replaced = ReplaceByRename(look, contents, true)) {
            return *replaced;
        }
        return RewriteInPlace(look, contents);
    }

private:
    // The atomic replacement; nullopt, with nothing changed, when the new file cannot take on the
    // old one's identity.
    std::optional<Attempt> ReplaceByRename(const Look& look, const std::string& contents,
                                           bool takeOnIdentity) {
        SideFile temporary(folder_, name_, "tmp");
        if (!temporary.Created()) {
            return Attempt{Failure(errno)};
        }
        const int fd = temporary.Descriptor();
        if (takeOnIdentity &&
            (look.file.get() < 0 || !TakeOnIdentity(look.file.get(), look.info, fd))) {
            return std::nullopt;
        }
        if ((!takeOnIdentity && ::fchmod(fd, NewFileMode()) != 0) || !WriteAllAt(fd, contents, 0) ||
            ::fsync(fd) != 0) {
            return Attempt{Failure(errno)};
        }
        // The last moment to find a change of a program that does not lock; after the rename its
        // change would be gone.
        if (!SameAsBefore(look, folder_, name_, maxBytes_)) {
            return Attempt{{}, true};
        }
        if (!temporary.RenameTo(name_)) {
            return Attempt{Failure(errno)};
        }
        return Attempt{Done(folder_)};
    }

    Attempt RewriteInPlace(const Look& look, const std::string& contents) {
        const int file = look.file.get();
        if (file < 0 || !look.stored.bytes) {
            return Attempt{Failure(look.accessError != 0 ? look.accessError : EBADF)};
        }
        // The file's own lock as well: a second name in another folder is saved under another
        // folder's lock.
        if (!Lock(file)) {
            return Attempt{errno == EWOULDBLOCK ? Refused(kSaveLockedReason) : Failure(errno)};
        }
        std::string old;
        if (!ReadUpTo(file, SIZE_MAX, old)) {
            return Attempt{Failure(errno)};
        }
        if (old.substr(0, maxBytes_) != *look.stored.bytes || !StillAtName(look, folder_, name_)) {
            return Attempt{{}, true};
        }
        // The way back, should the write be cut short. It gets its name only once it is whole and
        // flushed, so that the next save may put back any copy it finds by that name.
        SideFile copy(folder_, name_, "tmp");
        if (!copy.Created() || !WriteAllAt(copy.Descriptor(), old, 0) ||
            ::fsync(copy.Descriptor()) != 0 || !copy.RenameAs("old")) {
            return Attempt{Failure(errno)};
        }
        if (const int error = SyncFolder(folder_); error != 0) {
            return Attempt{Failure(error)};
        }
        // The flushes take a while: a program that does not lock may have written meanwhile.
        if (!StillHolds(file, old, SIZE_MAX) || !StillAtName(look, folder_, name_)) {
            return Attempt{{}, true};
        }
        if (Overwrite(file, contents)) {
            copy.Remove();
            return Attempt{Done(folder_)};
        }
        const int error = errno;
        if (Overwrite(file, old)) {
            return Attempt{Failure(error)};
        }
        copy.Release();
        ReplaceResult failed = Failure(error);
        failed.reason += "; the old contents are in " + copy.Name();
        return Attempt{failed};
    }

    int folder_;
    std::string name_;
    std::size_t maxBytes_;
};

// "tmp" or "old" for a name a save gives a file beside the target; null for any other name.
const char* SideFileKind(const std::string& entry, const std::string& target) {
    for (const char* kind : {"tmp", "old"}) {
        const std::string prefix = SideFilePrefix(target, kind);
        if (entry.size() == prefix.size() + kSideFileSuffixLength && entry.starts_with(prefix)) {
            return kind;
        }
    }
    return nullptr;
}

// A copy of the old contents that a save killed while it wrote the file in place left beside it;
// whole, since a copy gets its name only once it is.
struct StaleCopy {
    FileDescriptor fd;
    std::string name;
    timespec made{};
};

// Files of our naming that killed saves left: ours (the same user's), ordinary, and locked by no
// running save. Only a save that holds the folder's lock may tell, since every other save of this
// target waits for it. Their temporary files are removed; their copies of the old contents are
// given back, locked, to be put back into the file.
std::vector<StaleCopy> ClearLeftOvers(int folder, const std::string& target) {
    const int listed = ::dup(folder);
    DIR* listing = listed < 0 ? nullptr : ::fdopendir(listed);
    if (listing == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return {};
    }
    std::vector<std::pair<std::string, const char*>> found;
    while (const dirent* entry = ::readdir(listing)) {
        if (const char* kind = SideFileKind(entry->d_name, target)) {
            found.emplace_back(entry->d_name, kind);
        }
    }
    ::closedir(listing);
    std::vector<StaleCopy> copies;
    for (const auto& [name, kind] : found) {
        FileDescriptor fd(
            ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            continue;
        }
        if (std::strcmp(kind, "old") == 0) {
            copies.push_back(StaleCopy{std::move(fd), name, info.st_mtim});
        } else {
            ::unlinkat(folder, name.c_str(), 0);
        }
    }
    return copies;
}

ReplaceResult CopyKept(ReplaceResult failed, const std::string& copy) {
    failed.reason += "; the old contents of a save that was killed are in " + copy;
    return failed;
}

// A save killed while it wrote the file in place may have left it torn. Before this save reads
// the file, the newest copy of its old contents goes back into it, in place so that the file stays
// the same file, and is flushed: a killed save is undone, never built upon. A copy of a file that
// is no longer there has nothing to go back into. Nullopt once done, the copies removed; else
// the failure, the copies kept for a later save.
std::optional<ReplaceResult> RollBack(Look& look, std::vector<StaleCopy>& copies, int folder,
                                      std::size_t maxBytes) {
    if (copies.empty()) {
        return std::nullopt;
    }
    if (look.stored.exists) {
        const auto newest =
            std::max_element(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
                return std::pair(a.made.tv_sec, a.made.tv_nsec) <
                       std::pair(b.made.tv_sec, b.made.tv_nsec);
            });
        const int file = look.file.get();
        if (!look.found.writable || file < 0) {
            return CopyKept(Failure(look.found.writable ? EBADF : look.accessError), newest->name);
        }
        if (!Lock(file)) {
            return CopyKept(errno == EWOULDBLOCK ? Refused(kSaveLockedReason) : Failure(errno),
                            newest->name);
        }
        std::string old;
        if (!ReadUpTo(newest->fd.get(), SIZE_MAX, old) || !Overwrite(file, old)) {
            return CopyKept(Failure(errno), newest->name);
        }
        look.stored.bytes = std::string();
        if (!ReadUpTo(file, maxBytes, *look.stored.bytes)) {
            look.stored.bytes.reset();
        }
    }
    for (const StaleCopy& copy : copies) {
        ::unlinkat(folder, copy.name.c_str(), 0);
    }
    copies.clear();
    return std::nullopt;
}

}  // namespace

ReplaceResult UpdateFileAtomically(const std::string& path, std::size_t maxBytes,
                                   const FileChange& change, const FolderTrust& trust) {
    const WalkedPath place = WalkToFile(path, trust);
    if (!place.error.empty()) {
        return Failure(place.errorNumber, place.error);
    }
    const int folder = place.folder.get();
    // A folder that may be passed but not read cannot be locked; its file's own lock, taken for
    // a write in place, is then all there is.
    std::vector<StaleCopy> copies;
    if (!OpenedAsPlaceOnly(folder)) {
        if (!Lock(folder)) {
            return errno == EWOULDBLOCK ? Refused(kSaveLockedReason) : Failure(errno);
        }
        copies = ClearLeftOvers(folder, place.name);
    }
    LockedUpdate update(folder, place.name, maxBytes);
    for (int attempt = 0; attempt < kMaxSaveAttempts; ++attempt) {
        Look look = LookAt(folder, place.name, maxBytes);
        if (look.moved) {
            continue;
        }
        if (look.error != 0) {
            return Failure(look.error);
        }
        if (auto failed = RollBack(look, copies, folder, maxBytes)) {
            return *failed;
        }
        FileUpdate decided = change(look.stored);
        if (!decided.refusal.ok) {
            ReplaceResult refused;
            static_cast<IoResult&>(refused) = decided.refusal;
            return refused;
        }
        if (!decided.contents) {
            return {};
        }
        Attempt written = update.Write(look, *decided.contents);
        if (!written.changedMeanwhile) {
            return written.result;
        }
    }
    return Refused(kKeptChangingReason);
}

ReplaceResult ReplaceFileAtomically(const std::string& path, const std::string& contents) {
    return UpdateFileAtomically(
        path, 0,
        [&](const StoredFile&) {
            return FileUpdate{contents, {}};
        },
        FolderTrust{});
}

}  // namespace splash
