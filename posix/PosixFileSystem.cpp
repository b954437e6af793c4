#include "posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>
#include <utility>

#include "catalogue/Catalogue.h"
#include "posix/AtomicFile.h"
#include "posix/FileDescriptor.h"
#include "splash/BuildSettings.h"

namespace splash {

namespace {

bool IsHidden(std::string_view name) {
    return !name.empty() && name.front() == '.';
}

// IsOrdinaryFile for an entry of an open folder. Most file systems say in the entry itself what
// it is: an ordinary file needs no stat, nor does a folder, device, fifo or socket. Only a link
// (which stat follows) and an entry of unknown kind are looked at, relative to the folder, which
// spares joining a path and walking it again.
bool IsOrdinaryFileIn(int folder, const dirent64& entry) {
    if (entry.d_type == DT_REG) {
        return true;
    }
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
        return false;
    }
    struct stat info {};
    return fstatat(folder, entry.d_name, &info, 0) == 0 && S_ISREG(info.st_mode);
}

// Room for the image names of a folder. On the usual file systems a folder's size grows by at
// least some twenty bytes for each name of an image's length, so this is rarely too little, and
// the room that goes unused is never touched. Reserving it spares copying the list as it grows,
// which for 32,767 images costs more memory than the list itself.
std::size_t NamesRoom(int folder) {
    constexpr std::size_t kMostRoom = 65536;
    struct stat info {};
    if (fstat(folder, &info) != 0 || info.st_size <= 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(info.st_size) / 20, kMostRoom);
}

// Reads until `maxBytes` or the end of the file; false on a read error. Reads fill the room the
// string already has (the caller reserves the file's size); once it is full, a small read on the
// stack finds the end of the file or what a growing file added, so that a string reserved for
// the file is not enlarged, copied and zeroed at twice its size just to learn that nothing
// follows.
bool ReadUpTo(int fd, std::size_t maxBytes, std::string& out) {
    char probe[4096];
    while (out.size() < maxBytes) {
        const std::size_t had = out.size();
        const std::size_t room = std::min(out.capacity() - had, maxBytes - had);
        ssize_t got = 0;
        if (room == 0) {
            got = read(fd, probe, std::min(sizeof probe, maxBytes - had));
            if (got > 0) {
                out.append(probe, static_cast<std::size_t>(got));
            }
        } else {
            out.resize(had + room);
            got = read(fd, out.data() + had, room);
            out.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return got == 0;
        }
    }
    return true;
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string programFolder,
                                 std::optional<std::string> settingsFolder, FolderTrust trust)
    : programFolder_(std::move(programFolder)),
      settingsFolder_(std::move(settingsFolder)),
      trust_(std::move(trust)) {}

std::optional<std::string> PosixFileSystem::FindProgramFolder() {
    std::string target(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(length));
    const auto slash = target.rfind('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    // The root folder keeps its slash; every other folder is named without a trailing one.
    return target.substr(0, slash == 0 ? 1 : slash);
}

std::string PosixFileSystem::WindowsDirectory() const {
    return settingsFolder_.value_or(build::kSettingsDir);
}

// The entries are read with getdents64 into one buffer of our own rather than through readdir,
// whose call per entry and copy into its own buffer showed in the time of a large folder; most of
// the rest is the kernel's own reading of the folder.
std::vector<std::string> PosixFileSystem::FindImageFiles(const std::string& folder) const {
    std::vector<std::string> names;
    const FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        return names;
    }
    names.reserve(NamesRoom(dir.get()));
    constexpr std::size_t kListingBytes = 64 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kListingBytes);
    while (true) {
        const ssize_t got = getdents64(dir.get(), buffer.get(), kListingBytes);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return names;
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const auto& entry = *reinterpret_cast<const dirent64*>(buffer.get() + at);
            at += entry.d_reclen;
            const std::string_view name = entry.d_name;
            if (!IsHidden(name) && MatchesImagePattern(name) &&
                IsOrdinaryFileIn(dir.get(), entry)) {
                names.emplace_back(name);
            }
        }
    }
}

bool PosixFileSystem::IsOrdinaryFile(const std::string& path) const {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::uint64_t> PosixFileSystem::FileSize(const std::string& path) const {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

std::string PosixFileSystem::FileState(const std::string& path) const {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    std::string state;
    for (const long long field :
         {static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
          static_cast<long long>(info.st_size), static_cast<long long>(info.st_mtim.tv_sec),
          static_cast<long long>(info.st_mtim.tv_nsec), static_cast<long long>(info.st_ctim.tv_sec),
          static_cast<long long>(info.st_ctim.tv_nsec)}) {
        state += std::to_string(field) + ' ';
    }
    return state;
}

std::optional<std::string> PosixFileSystem::ReadFile(const std::string& path,
                                                     std::size_t maxBytes) const {
    // O_NONBLOCK so that opening a fifo does not wait for a writer; it is refused just after.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string contents;
    contents.reserve(
        std::min(maxBytes, static_cast<std::size_t>(std::max<off_t>(info.st_size, 0))));
    if (!ReadUpTo(fd.get(), maxBytes, contents)) {
        return std::nullopt;
    }
    return contents;
}

IoResult PosixFileSystem::ReplaceFile(const std::string& path, const std::string& contents) {
    return UpdateFile(path, 0, [&](const StoredFile&) { return FileUpdate{contents, {}}; });
}

IoResult PosixFileSystem::UpdateFile(const std::string& path, std::size_t maxBytes,
                                     const FileChange& change) {
    // A warning (the folder did not flush) does not fail the save: the file is replaced for
    // every reader, and saying "not saved" would be untrue.
    const ReplaceResult result = UpdateFileAtomically(path, maxBytes, change, trust_);
    return IoResult{result.ok, result.reason, result.permissionDenied};
}

}  // namespace splash
