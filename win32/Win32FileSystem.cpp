#include "win32/Win32Api.h"

#include "win32/Win32FileSystem.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>

#include "catalogue/Catalogue.h"
#include "settings/SaveWay.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Text.h"

namespace splash {
namespace {

constexpr DWORD kNotOrdinary = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE |
                               FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/') {
        return folder + name;
    }
    return folder + kPathSeparator + name;
}

// The system's words alone: the caller knows which file it asked for and names it once.
IoResult Failure() {
    const DWORD error = GetLastError();
    return IoResult{false, SystemMessage(error), RefusedForLackOfRights(error)};
}

// Reads until `maxBytes` or the end of the file; false on a read error. Reads fill the room the
// string already has (the caller reserves the file's size); once it is full, a small read on the
// stack finds the end of the file or what a growing file added, so that a string reserved for
// the file is not enlarged, copied and zeroed at twice its size just to learn that nothing
// follows.
bool ReadUpTo(HANDLE file, std::size_t maxBytes, std::string& out) {
    constexpr std::size_t kMaxRead = 1u << 30;  // one ReadFile takes a 32-bit count
    char probe[4096];
    while (out.size() < maxBytes) {
        const std::size_t had = out.size();
        const std::size_t room = std::min({out.capacity() - had, maxBytes - had, kMaxRead});
        DWORD got = 0;
        if (room == 0) {
            const auto want = static_cast<DWORD>(std::min(sizeof probe, maxBytes - had));
            if (!::ReadFile(file, probe, want, &got, nullptr)) {
                return false;
            }
            out.append(probe, got);
        } else {
            out.resize(had + room);
            const bool read = ::ReadFile(file, out.data() + had, static_cast<DWORD>(room), &got,
                                         nullptr) != FALSE;
            out.resize(had + (read ? got : 0));
            if (!read) {
                return false;
            }
        }
        if (got == 0) {
            return true;
        }
    }
    return true;
}

bool WriteAll(HANDLE file, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const DWORD want =
            static_cast<DWORD>(std::min<std::size_t>(contents.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, contents.data() + done, want, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// Creates `name`, which must not exist yet, with `contents`, flushed to the disk.
IoResult WriteNewFile(const std::wstring& name, const std::string& contents) {
    UniqueFile file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid() || !WriteAll(file.Get(), contents) || !FlushFileBuffers(file.Get())) {
        return Failure();
    }
    return {};
}

std::atomic<SaveStepHook> saveStepHook{nullptr};
std::atomic<bool> refuseSaves{false};

void SaveStep(const char* step) {
    if (const SaveStepHook hook = saveStepHook.load()) {
        hook(step);
    }
}

// A name of its own beside the target (kind "tmp" for new contents, "old" for a copy of the old),
// so that a save never meets a file left by another.
std::wstring NameBeside(const std::wstring& target, const wchar_t* kind) {
    static std::atomic<unsigned> counter{0};
    return target + L"." + kind + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++counter);
}

// The attributes a file of ours can carry over; read-only never gets this far.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The number of names the file has; 1 when it cannot be told.
DWORD NameCount(const std::wstring& path) {
    UniqueFile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Valid() || !GetFileInformationByHandle(file.Get(), &info)) {
        return 1;
    }
    return info.nNumberOfLinks;
}

// A new file: written beside, then moved into place in one step.
IoResult CreateByRename(const std::wstring& target, const std::string& contents) {
    const std::wstring temporary = NameBeside(target, L"tmp");
    if (IoResult written = WriteNewFile(temporary, contents); !written.ok) {
        DeleteFileW(temporary.c_str());
        return written;
    }
    SaveStep("written");
    if (!MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const IoResult failed = Failure();
        DeleteFileW(temporary.c_str());
        return failed;
    }
    return {};
}

// Writes `contents` over the open file from its start, cuts it there and flushes it.
bool Overwrite(HANDLE file, const std::string& contents) {
    const LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN) || !WriteAll(file, contents)) {
        return false;
    }
    SaveStep("overwritten");
    return SetEndOfFile(file) && FlushFileBuffers(file);
}

// As Windows' own profile calls write: in place, so that every name and the security descriptor
// stay; but first a flushed copy of the old contents beside it, so that a crash during the write
// leaves a whole file to recover from. A failed write puts the old contents back.
IoResult RewriteInPlace(const std::wstring& target, const std::string& contents) {
    UniqueFile file(CreateFileW(target.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string old;
    if (!file.Valid() || !ReadUpTo(file.Get(), std::string::npos, old)) {
        return Failure();
    }
    const std::wstring copy = NameBeside(target, L"old");
    if (IoResult written = WriteNewFile(copy, old); !written.ok) {
        DeleteFileW(copy.c_str());
        return written;
    }
    SaveStep("copied");
    if (Overwrite(file.Get(), contents)) {
        SaveStep("flushed");
        DeleteFileW(copy.c_str());
        return {};
    }
    IoResult failed = Failure();
    if (Overwrite(file.Get(), old)) {
        DeleteFileW(copy.c_str());
        return failed;
    }
    failed.reason += "; the old contents are in " + Narrow(copy);
    return failed;
}

// ReplaceFileW gives the new file the old one's security descriptor, attributes and other
// metadata. The old file goes to a backup name for the moment of the swap, so that no failure
// and no crash can leave the target without a file. nullopt, with nothing changed, when the
// replacement could not be made (the caller then writes in place).
std::optional<IoResult> ReplaceKeepingIdentity(const std::wstring& target, DWORD attributes,
                                               const std::string& contents) {
    const std::wstring temporary = NameBeside(target, L"tmp");
    if (IoResult written = WriteNewFile(temporary, contents); !written.ok) {
        DeleteFileW(temporary.c_str());
        return written;
    }
    // Windows' ReplaceFileW carries the attributes over itself; not every system that runs
    // Windows programs does, so the new file has them from the start.
    SetFileAttributesW(temporary.c_str(), attributes & kKeptAttributes);
    const std::wstring backup = NameBeside(target, L"old");
    SaveStep("written");
    if (::ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(), 0, nullptr, nullptr)) {
        SaveStep("replaced");
        DeleteFileW(backup.c_str());
        return IoResult{};
    }
    if (GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        // The old file is under the backup name: back it goes.
        IoResult failed = Failure();
        MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        DeleteFileW(temporary.c_str());
        return failed;
    }
    DeleteFileW(temporary.c_str());
    return std::nullopt;
}

// What a call of Windows writes into a buffer of the size it is given, however long: asked again
// with the room it says it needs. The empty text when it fails.
template <typename Call>
std::wstring AskedText(const Call& call) {
    std::wstring text(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = call(text.data(), static_cast<DWORD>(text.size()));
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.assign(length, L'\0');
    }
    return {};
}

// The folder as the file system itself names it, through every link and junction and with long
// names for short ones; and on the volume's device rather than a drive letter, which a subst or
// another session's mapping may name otherwise. The empty text when it cannot be opened.
std::wstring FinalFolderPath(const std::wstring& folder) {
    const UniqueFile handle(CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr));
    if (!handle.Valid()) {
        return {};
    }
    for (const DWORD volume : {VOLUME_NAME_NT, VOLUME_NAME_DOS}) {
        std::wstring named = AskedText([&](wchar_t* buffer, DWORD size) {
            return GetFinalPathNameByHandleW(handle.Get(), buffer, size,
                                             FILE_NAME_NORMALIZED | volume);
        });
        if (!named.empty()) {
            return named;
        }
    }
    return {};
}

// Letter case as the file system ignores it, the same in every user's language: the window and
// a save started for an administrator find one name.
std::wstring FoldCase(std::wstring text) {
    if (!text.empty()) {
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(),
                      static_cast<int>(text.size()), text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr, 0);
    }
    return text;
}

// The file at `path` as every spelling of it reaches it: the final path of its folder and the
// long form of its own name (a file not there yet has only the name it is given).
std::wstring CanonicalPath(const std::wstring& path) {
    std::wstring full = AskedText([&](wchar_t* buffer, DWORD size) {
        return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    });
    if (full.empty()) {
        full = path;
    }
    const std::size_t folderEnd = full.find_last_of(L"\\/");
    if (folderEnd == std::wstring::npos) {
        return FoldCase(full);
    }
    std::wstring name = full.substr(folderEnd + 1);
    const std::wstring longForm = AskedText(
        [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(full.c_str(), buffer, size); });
    if (const std::size_t slash = longForm.find_last_of(L"\\/"); slash != std::wstring::npos) {
        name = longForm.substr(slash + 1);
    }
    std::wstring folder = FinalFolderPath(full.substr(0, folderEnd + 1));
    if (folder.empty()) {
        folder = full.substr(0, folderEnd + 1);
    }
    if (folder.back() != L'\\' && folder.back() != L'/') {
        folder += L'\\';
    }
    return FoldCase(folder + name);
}

}  // namespace

std::wstring SaveLockName(const std::string& path) {
    const std::wstring canonical = CanonicalPath(Widen(path));
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: a name of fixed length
    for (const wchar_t c : canonical) {
        hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
    }
    std::wstring name = L"Global\\Mordavel.SplashSave.";
    for (int shift = 60; shift >= 0; shift -= 4) {
        name.push_back(L"0123456789abcdef"[(hash >> shift) & 0xF]);
    }
    return name;
}

bool RefusedForLackOfRights(std::uint32_t error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_PRIVILEGE_NOT_HELD;
}

void SetSaveStepHook(SaveStepHook hook) {
    saveStepHook.store(hook);
}

void RefuseSavesForLackOfRights(bool refuse) {
    refuseSaves.store(refuse);
}

Win32FileSystem::Win32FileSystem(std::string programFolder)
    : programFolder_(std::move(programFolder)) {}

std::optional<std::string> Win32FileSystem::FindProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return std::nullopt;
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // Cut to the buffer: try again with a larger one, up to the longest path there is.
        if (path.size() >= 32768) {
            return std::nullopt;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        return std::nullopt;
    }
    return Narrow(path.substr(0, slash));
}

std::string Win32FileSystem::WindowsDirectory() const {
    return Narrow(
        AskedText([](wchar_t* buffer, DWORD size) { return GetWindowsDirectoryW(buffer, size); }));
}

// The folder's entries a buffer at a time: under Wine, 32,767 images took a quarter longer to
// list with FindFirstFileExW, which hands over one entry a call. No pattern is asked for, since
// the system's would match short names too: every name is checked against the image pattern
// anyway, so the entries found are the same.
std::vector<std::string> Win32FileSystem::FindImageFiles(const std::string& folder) const {
    std::vector<std::string> names;
    // With its separator, "E:" is the drive's root, not its current folder; and "" is the
    // current folder, as a bare pattern would be searched in.
    const std::string named = Join(folder, "");
    UniqueFile listed(CreateFileW(Widen(named.empty() ? std::string(".") : named).c_str(),
                                  FILE_LIST_DIRECTORY,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!listed.Valid()) {
        return names;
    }
    // Entries start on 8-byte boundaries, as their 64-bit fields need. FileIdBothDirectoryInfo
    // rather than FileFullDirectoryInfo, which Windows knows only from Windows 8 on.
    std::vector<LONGLONG> buffer(8 * 1024);
    const auto bytes = static_cast<DWORD>(buffer.size() * sizeof(LONGLONG));
    while (
        GetFileInformationByHandleEx(listed.Get(), FileIdBothDirectoryInfo, buffer.data(), bytes)) {
        const auto* at = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
            if (!(entry->FileAttributes & kNotOrdinary)) {
                std::string name = Narrow(
                    std::wstring_view(entry->FileName, entry->FileNameLength / sizeof(wchar_t)));
                if (MatchesImagePattern(name)) {
                    names.push_back(std::move(name));
                }
            }
            if (entry->NextEntryOffset == 0) {
                break;
            }
            at += entry->NextEntryOffset;
        }
    }
    return names;
}

bool Win32FileSystem::IsOrdinaryFile(const std::string& path) const {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::optional<std::uint64_t> Win32FileSystem::FileSize(const std::string& path) const {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
        return std::nullopt;
    }
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

std::optional<std::string> Win32FileSystem::ReadFile(const std::string& path,
                                                     std::size_t maxBytes) const {
    UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A folder does not open without backup semantics; a device or pipe opens but is no file.
    if (!file.Valid() || GetFileType(file.Get()) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    std::string contents;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0) {
        contents.reserve(static_cast<std::size_t>(
            std::min<std::uint64_t>(maxBytes, static_cast<std::uint64_t>(size.QuadPart))));
    }
    if (!ReadUpTo(file.Get(), maxBytes, contents)) {
        return std::nullopt;
    }
    return contents;
}

IoResult Win32FileSystem::ReplaceFile(const std::string& path, const std::string& contents) {
    const std::wstring target = Widen(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    FoundFile found;
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        found.exists = true;
        found.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        found.ordinary = (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
        // Windows refuses to move a file over a read-only one, but not every system that runs
        // Windows programs does; the file's read-only mark is honoured here either way.
        found.writable = (attributes & FILE_ATTRIBUTE_READONLY) == 0;
        found.severalNames = !found.folder && found.writable && NameCount(target) > 1;
    }
    switch (ChooseSaveWay(found)) {
        case SaveWay::Create:
            return CreateByRename(target, contents);
        case SaveWay::RefuseFolder:
            SetLastError(ERROR_DIRECTORY);
            return Failure();
        case SaveWay::RefuseNotOrdinary:
            return IoResult{false, kNotOrdinaryFileReason};
        case SaveWay::RefuseReadOnly: {
            // The file's own read-only mark, which an administrator's rights do not lift either.
            SetLastError(ERROR_ACCESS_DENIED);
            IoResult refused = Failure();
            refused.permissionDenied = false;
            return refused;
        }
        case SaveWay::InPlace:
            return RewriteInPlace(target, contents);
        case SaveWay::Replace:
            break;
    }
    if (auto replaced = ReplaceKeepingIdentity(target, attributes, contents)) {
        return *replaced;
    }
    return RewriteInPlace(target, contents);
}

IoResult Win32FileSystem::UpdateFile(const std::string& path, std::size_t maxBytes,
                                     const FileChange& change) {
    if (refuseSaves.load()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return Failure();
    }
    // Only the rights a wait and a release need, which a mutex made by another process may grant
    // where it refuses the rest. A name that cannot be opened is held against us, as surely as a
    // lock that is not let go: a save without the lock could tear what a locked save writes.
    const UniqueFile mutex(
        CreateMutexExW(nullptr, SaveLockName(path).c_str(), 0, SYNCHRONIZE | MUTEX_MODIFY_STATE));
    if (!mutex.Valid()) {
        return IoResult{false, kSaveLockedReason};
    }
    const DWORD waited = WaitForSingleObject(mutex.Get(), kSaveLockWaitMilliseconds);
    if (waited == WAIT_TIMEOUT) {
        return IoResult{false, kSaveLockedReason};
    }
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        return Failure();
    }
    IoResult saved = ReadChangeWrite(path, maxBytes, change);
    ReleaseMutex(mutex.Get());
    return saved;
}

WriteAccess Win32FileSystem::ProbeWrite(const std::string& path) const {
    if (refuseSaves.load()) {
        return WriteAccess::DeniedForLackOfRights;
    }
    const std::wstring target = Widen(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return WriteAccess::Unknown;
    }
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // Opened for writing and closed at once, nothing written; where there is no file, a new one
    // beside it that goes when it is closed.
    const UniqueFile file(attributes != INVALID_FILE_ATTRIBUTES
                              ? CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                              : CreateFileW(NameBeside(target, L"probe").c_str(), GENERIC_WRITE, 0,
                                            nullptr, CREATE_NEW,
                                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                            nullptr));
    if (file.Valid()) {
        return WriteAccess::Allowed;
    }
    // The shield shows where a save would ask for rights, by the save's own rule.
    return RefusedForLackOfRights(GetLastError()) ? WriteAccess::DeniedForLackOfRights
                                                  : WriteAccess::Unknown;
}

}  // namespace splash
