#include "posix/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "posix/FileDescriptor.h"
#include "settings/SaveWay.h"

namespace splash {

namespace {

ReplaceResult Failure(int error) {
    ReplaceResult result;
    result.ok = false;
    result.reason = std::strerror(error);
    result.permissionDenied = error == EACCES || error == EPERM;
    return result;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is written through, as opening the file for writing would: the link itself stays.
std::string ResolveLink(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A uniquely named file beside the target (".<name>.<kind>-XXXXXX"); removed when it goes
// unless it was renamed into place or released.
class SideFile {
public:
    SideFile(const std::string& target, const char* kind) {
        const std::string pattern =
            FolderOf(target) + "/." + NameOf(target) + "." + kind + "-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkstemp(name.data());
        created_ = fd_ >= 0;
        path_ = name.data();
    }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;
    ~SideFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (created_ && !gone_) {
            ::unlink(path_.c_str());
        }
    }

    bool Created() const { return created_; }
    int Descriptor() const { return fd_; }
    const std::string& Path() const { return path_; }
    // False (errno set) when the close reports a failed write.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }
    bool RenameTo(const std::string& target) {
        gone_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return gone_;
    }
    // No longer ours to remove: removed already, or left for a person to find.
    void Release() { gone_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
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

bool ReadAll(int fd, std::string& out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(out.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n == 0;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
}

// Makes a rename or a new name in the folder last: 0, or the error. A file system that cannot
// flush a folder (EINVAL) has nothing to flush; a folder we may write to but not open has to go
// without.
int SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    return synced ? 0 : error;
}

// Success; a folder that did not flush is only worth a warning, since the new contents are in
// place for every reader.
ReplaceResult Done(const std::string& folder) {
    ReplaceResult result;
    if (const int error = SyncFolder(folder); error != 0) {
        result.warning = std::string("the folder could not be flushed (") + std::strerror(error) +
                         "): the change may not survive a power cut";
    }
    return result;
}

// The names of the file's extended attributes; empty where the file system has none; nullopt
// (errno set) when they cannot be listed.
std::optional<std::vector<std::string>> AttributeNames(const std::string& path, int fd) {
    for (;;) {
        const ssize_t size =
            fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path.c_str(), nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) {
                return std::vector<std::string>{};
            }
            return std::nullopt;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), list.size())
                                    : ::listxattr(path.c_str(), list.data(), list.size());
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

std::optional<std::string> AttributeValue(const std::string& path, const std::string& name) {
    for (;;) {
        const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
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
bool CopyAttributes(const std::string& from, int to) {
    const auto wanted = AttributeNames(from, -1);
    const auto present = AttributeNames({}, to);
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
bool TakeOnIdentity(const std::string& target, const struct stat& old, int fd) {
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
    return CopyAttributes(target, fd) && ::fchmod(fd, old.st_mode & 07777) == 0;
}

// The atomic replacement; nullopt, with nothing changed, when the new file cannot take on the
// old one's identity. `old` is null for a file that does not exist yet.
std::optional<ReplaceResult> ReplaceByRename(const std::string& target, const std::string& contents,
                                             const struct stat* old) {
    SideFile temporary(target, "tmp");
    if (!temporary.Created()) {
        return Failure(errno);
    }
    const int fd = temporary.Descriptor();
    if (old != nullptr && !TakeOnIdentity(target, *old, fd)) {
        return std::nullopt;
    }
    if ((old == nullptr && ::fchmod(fd, NewFileMode()) != 0) || !WriteAllAt(fd, contents, 0) ||
        ::fsync(fd) != 0 || !temporary.Close() || !temporary.RenameTo(target)) {
        return Failure(errno);
    }
    return Done(FolderOf(target));
}

// Writes `contents` over the open file from its start and cuts it there; false (errno set) on
// failure.
bool Overwrite(int fd, const std::string& contents) {
    return WriteAllAt(fd, contents, 0) &&
           ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && ::fsync(fd) == 0;
}

ReplaceResult RewriteInPlace(const std::string& target, const std::string& contents) {
    const FileDescriptor file(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY));
    std::string old;
    if (file.get() < 0 || !ReadAll(file.get(), old)) {
        return Failure(errno);
    }
    // The copy must be whole and its name must last before the file is touched.
    SideFile copy(target, "old");
    if (!copy.Created() || !WriteAllAt(copy.Descriptor(), old, 0) ||
        ::fsync(copy.Descriptor()) != 0 || !copy.Close()) {
        return Failure(errno);
    }
    if (const int error = SyncFolder(FolderOf(target)); error != 0) {
        return Failure(error);
    }
    if (Overwrite(file.get(), contents)) {
        if (::unlink(copy.Path().c_str()) == 0) {
            copy.Release();
        }
        return Done(FolderOf(target));
    }
    const int error = errno;
    if (Overwrite(file.get(), old)) {
        return Failure(error);
    }
    copy.Release();
    ReplaceResult failed = Failure(error);
    failed.reason += "; the old contents are in " + copy.Path();
    return failed;
}

}  // namespace

ReplaceResult ReplaceFileAtomically(const std::string& path, const std::string& contents) {
    const std::string target = ResolveLink(path);
    struct stat existing {};
    FoundFile found;
    int accessError = 0;
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT) {
            return Failure(errno);
        }
    } else {
        found.exists = true;
        found.folder = S_ISDIR(existing.st_mode);
        found.ordinary = S_ISREG(existing.st_mode);
        if (found.ordinary) {
            found.writable = ::access(target.c_str(), W_OK) == 0;
            accessError = errno;
        }
        found.severalNames = existing.st_nlink > 1;
    }
    switch (ChooseSaveWay(found)) {
        case SaveWay::Create:
            return *ReplaceByRename(target, contents, nullptr);
        case SaveWay::RefuseFolder:
            return Failure(EISDIR);
        case SaveWay::RefuseNotOrdinary: {
            ReplaceResult result;
            result.ok = false;
            result.reason = kNotOrdinaryFileReason;
            return result;
        }
        case SaveWay::RefuseReadOnly:
            return Failure(accessError);
        case SaveWay::InPlace:
            return RewriteInPlace(target, contents);
        case SaveWay::Replace:
            break;
    }
    if (auto replaced = ReplaceByRename(target, contents, &existing)) {
        return *replaced;
    }
    return RewriteInPlace(target, contents);
}

}  // namespace splash
