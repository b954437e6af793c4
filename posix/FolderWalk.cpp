#include "posix/FolderWalk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace splash {

namespace {

// As the system's own path lookup allows.
constexpr int kMaxLinks = 40;

std::deque<std::string> Components(const std::string& path) {
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            parts.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// A folder opened for reading where allowed, else as a place only (O_PATH): a folder that lets
// its users pass but not list is still a way to the file.
int OpenFolder(int from, const char* name) {
    const int flags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::openat(from, name, O_RDONLY | flags);
    if (fd >= 0 || errno != EACCES) {
        return fd;
    }
    return ::openat(from, name, O_PATH | flags);
}

// An access ACL may give others the right to write that the group bits only hint at. The folder
// is reached through /proc, which also takes a folder opened as a place only; where that cannot
// be asked, nobody can say that others may not write, and the folder is not taken.
std::string AclUntrusted(int fd, const struct stat& info) {
    if ((info.st_mode & S_IWGRP) == 0) {
        return {};  // the ACL's mask, which the group bits show, allows nobody to write
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::getxattr(self.c_str(), "system.posix_acl_access", nullptr, 0) >= 0) {
        return "may be written by others (an access control list)";
    }
    if (errno == ENODATA || errno == ENOTSUP) {
        return {};
    }
    return std::string("cannot be checked for an access control list (") + std::strerror(errno) +
           ")";
}

// Root's or ours, and writable by nobody else: root's group counts as root.
std::string Untrusted(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::strerror(errno);
    }
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) {
        return "belongs to another user";
    }
    if ((info.st_mode & S_IWOTH) != 0) {
        return "may be written by every user";
    }
    if ((info.st_mode & S_IWGRP) != 0 && info.st_gid != 0) {
        return "may be written by its group";
    }
    return AclUntrusted(fd, info);
}

class Walk {
public:
    explicit Walk(const FolderTrust& trust) : trust_(trust) {}

    WalkedPath Run(const std::string& path) {
        pending_ = Components(path);
        const bool fromRoot = !path.empty() && path[0] == '/';
        // The folders above the current one would go unchecked, and whoever may change one of
        // them could move the current folder where he likes.
        if (trust_.required && !fromRoot) {
            error_ = "the path " + path + " does not start at the root folder";
            errorNumber_ = EINVAL;
            return Fail();
        }
        if (!Start(fromRoot)) {
            return Fail();
        }
        while (!pending_.empty()) {
            std::string part = std::move(pending_.front());
            pending_.pop_front();
            if (part == ".") {
                continue;
            }
            if (!Step(part)) {
                return Fail();
            }
            if (done_) {
                break;
            }
        }
        if (!done_) {
            // The path named a folder itself ("/" or "a/.."): the save refuses it as a folder.
            name_ = ".";
        }
        return WalkedPath{FileDescriptor(std::exchange(folder_, -1)), name_, Shown(), {}, 0};
    }

    ~Walk() {
        if (folder_ >= 0) {
            ::close(folder_);
        }
    }

private:
    bool Start(bool fromRoot) {
        if (folder_ >= 0) {
            ::close(folder_);
        }
        folder_ = OpenFolder(AT_FDCWD, fromRoot ? "/" : ".");
        folders_.clear();
        if (!fromRoot) {
            std::vector<char> here(4096);
            if (::getcwd(here.data(), here.size()) != nullptr) {
                const std::deque<std::string> parts = Components(here.data());
                folders_.assign(parts.begin(), parts.end());
            }
        }
        return folder_ >= 0 ? Check() : Error(errno);
    }

    // One component: a folder to go into, a link to follow, or the file at the end.
    bool Step(const std::string& part) {
        const bool last = pending_.empty();
        struct stat info {};
        if (::fstatat(folder_, part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT && last) {
                return Finish(part);
            }
            return Error(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            return Follow(part);
        }
        if (!S_ISDIR(info.st_mode)) {
            return last ? Finish(part) : Error(ENOTDIR);
        }
        const int next = OpenFolder(folder_, part.c_str());
        if (next < 0) {
            return Error(errno);
        }
        ::close(folder_);
        folder_ = next;
        if (part == "..") {
            if (!folders_.empty()) {
                folders_.pop_back();
            }
        } else {
            folders_.push_back(part);
        }
        return Check();
    }

    // The link was found in a folder that passed; where it leads is walked and checked anew.
    bool Follow(const std::string& part) {
        if (++links_ > kMaxLinks) {
            return Error(ELOOP);
        }
        std::vector<char> target(4096);
        const ssize_t length = ::readlinkat(folder_, part.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size()) {
            return Error(length < 0 ? errno : ENAMETOOLONG);
        }
        const std::string to(target.data(), static_cast<std::size_t>(length));
        std::deque<std::string> parts = Components(to);
        pending_.insert(pending_.begin(), parts.begin(), parts.end());
        return !to.empty() && to[0] == '/' ? Start(true) : true;
    }

    bool Finish(const std::string& part) {
        name_ = part;
        done_ = true;
        return true;
    }

    bool Check() {
        if (!trust_.required || AboveCheckedFolder()) {
            return true;
        }
        const std::string why = Untrusted(folder_);
        if (why.empty()) {
            return true;
        }
        error_ = "the folder " + Shown() + " " + why;
        errorNumber_ = EPERM;
        return false;
    }

    bool AboveCheckedFolder() const {
        if (trust_.checkedFrom.empty()) {
            return false;
        }
        const std::string here = Shown();
        const std::string below = here == "/" ? here : here + "/";
        return trust_.checkedFrom != here && trust_.checkedFrom.starts_with(below);
    }

    std::string Shown() const {
        std::string shown;
        for (const std::string& folder : folders_) {
            shown += "/" + folder;
        }
        return shown.empty() ? "/" : shown;
    }

    bool Error(int number) {
        errorNumber_ = number;
        error_ = std::strerror(number);
        return false;
    }

    WalkedPath Fail() {
        WalkedPath failed;
        failed.folderPath = Shown();
        failed.error = error_;
        failed.errorNumber = errorNumber_;
        return failed;
    }

    const FolderTrust& trust_;
    std::deque<std::string> pending_;
    // The folders from the root to the current one, as the walk went.
    std::vector<std::string> folders_;
    int folder_ = -1;
    int links_ = 0;
    bool done_ = false;
    std::string name_;
    std::string error_;
    int errorNumber_ = 0;
};

}  // namespace

WalkedPath WalkToFile(const std::string& path, const FolderTrust& trust) {
    return Walk(trust).Run(path);
}

}  // namespace splash
