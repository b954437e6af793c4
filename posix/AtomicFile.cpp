#include "posix/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace splash {

namespace {

constexpr const char* kNotOrdinaryReason = "Not an ordinary file";

IoResult Failure(int error) {
    return IoResult{false, std::strerror(error)};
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

// A uniquely named file beside the target; removed when it goes unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) {
        const std::string pattern = FolderOf(target) + "/." + NameOf(target) + ".tmp-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        fd_ = ::mkstemp(name.data());
        created_ = fd_ >= 0;
        path_ = name.data();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (created_ && !renamed_) {
            ::unlink(path_.c_str());
        }
    }

    bool Created() const { return created_; }
    int Descriptor() const { return fd_; }
    // False (errno set) when the close reports a failed write.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }
    bool RenameTo(const std::string& target) {
        renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

bool WriteAll(int fd, const std::string& contents) {
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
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

// Makes the rename itself last. A file system that cannot flush a folder (EINVAL) has nothing
// to flush; a folder we may write to but not open has to go without.
IoResult SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    return synced ? IoResult{} : Failure(error);
}

}  // namespace

IoResult ReplaceFileAtomically(const std::string& path, const std::string& contents) {
    const std::string target = ResolveLink(path);
    mode_t mode = 0;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            return Failure(EISDIR);
        }
        if (!S_ISREG(existing.st_mode)) {
            return IoResult{false, kNotOrdinaryReason};
        }
        // Replacing needs only the folder's permission, but a file its owner made read-only
        // must stay as it is, as it does where the file is written in place.
        if (::access(target.c_str(), W_OK) != 0) {
            return Failure(errno);
        }
        mode = existing.st_mode & 07777;
    } else if (errno == ENOENT) {
        mode = NewFileMode();
    } else {
        return Failure(errno);
    }
    TemporaryFile temporary(target);
    if (!temporary.Created()) {
        return Failure(errno);
    }
    const int fd = temporary.Descriptor();
    if (!WriteAll(fd, contents) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0 ||
        !temporary.Close() || !temporary.RenameTo(target)) {
        return Failure(errno);
    }
    return SyncFolder(FolderOf(target));
}

}  // namespace splash
