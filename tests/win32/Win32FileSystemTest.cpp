#include "win32/Win32Api.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "support/FileSystemContract.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// Every name in the folder, sorted.
std::vector<std::string> FolderNames(const WindowsTempDir& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    UniqueFind search(FindFirstFileW(Widen(folder / "*").c_str(), &found));
    // A search that cannot start gives an empty list, the same result as an empty folder.
    if (!search.Valid()) {
        return names;
    }
    // FindFirstFileW has already filled `found` with the first entry, so it is used before the
    // next one is asked for. Hidden and system entries are listed too.
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") {
            names.push_back(Narrow(name));
        }
    } while (FindNextFileW(search.Get(), &found));
    // Sorted by byte value, capitals first: "Vantory.INI" comes before "second.INI", and expected
    // lists must be written in that order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// The Windows file system in a fresh temporary folder.
struct Win32FileSystemSubject {
    // Here a replacement in a missing folder fails with ERROR_PATH_NOT_FOUND, as a row of
    // AFailedReplacementSaysWhyAndChangesNothing shows.
    static constexpr bool kRefusesAFileInAMissingFolder = true;

    FileSystem& Files() { return files; }
    std::string Folder() const { return folder.Path(); }
    std::string Write(const std::string& name, const std::string& bytes) {
        // EXPECT and not ASSERT, which can only be used in functions returning void; the path is
        // returned even if the write failed.
        EXPECT_TRUE(WriteWholeFile(folder / name, bytes)) << name;
        return folder / name;
    }
    std::string MakeFolder(const std::string& name) {
        EXPECT_TRUE(CreateDirectoryW(Widen(folder / name).c_str(), nullptr)) << name;
        return folder / name;
    }
    std::vector<std::string> Names() const { return FolderNames(folder); }

    // Has to stay before `files`, which is initialised from its path.
    WindowsTempDir folder;
    Win32FileSystem files{folder.Path()};
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FileSystemContract, Win32FileSystemSubject);

namespace {

class Win32FileSystemTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& contents,
                      DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        const std::string path = folder_ / name;
        EXPECT_TRUE(WriteWholeFile(path, contents)) << path;
        // Set after the contents, because a file that is already read-only cannot be opened for
        // writing.
        SetFileAttributesW(Widen(path).c_str(), attributes);
        return path;
    }

    WindowsTempDir folder_;
    Win32FileSystem files_{folder_.Path()};
};

TEST_F(Win32FileSystemTest, PassesOverHiddenAndSystemFiles) {
    Write("SPLASH1.DAT", "a");
    Write("SPLASH_hidden.DAT", "d", FILE_ATTRIBUTE_HIDDEN);
    Write("SPLASH_system.DAT", "e", FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(files_.FindImageFiles(folder_.Path()), std::vector<std::string>{"SPLASH1.DAT"});
}

TEST_F(Win32FileSystemTest, AReadOnlyFileIsNotReplaced) {
    const std::string readOnly = Write("read-only.INI", "old", FILE_ATTRIBUTE_READONLY);
    const IoResult result = files_.ReplaceFile(readOnly, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(files_.ReadFile(readOnly, 100), "old");
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"read-only.INI"});
    // Windows refuses to delete a read-only file, so the attribute is cleared to let the folder be
    // removed.
    SetFileAttributesW(Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32FileSystemTest, ReplacedFileKeepsItsAttributes) {
    const std::string path =
        Write("Vantory.INI", "old", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    const IoResult result = files_.ReplaceFile(path, "new\r\n");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(files_.ReadFile(path, 100), "new\r\n");
    // Hidden is the telling attribute: Windows gives a newly written file the archive attribute by
    // itself, but never this one.
    EXPECT_TRUE(GetFileAttributesW(Widen(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"Vantory.INI"});
}

TEST_F(Win32FileSystemTest, FileWithASecondNameIsWrittenInPlace) {
    // The old contents are 33 bytes and the new ones 3, so writing in place without cutting the
    // file would leave "new contents, longer than the new".
    const std::string path = Write("Vantory.INI", "old contents, longer than the new");
    const std::string second = folder_ / "second.INI";
    ASSERT_TRUE(CreateHardLinkW(Widen(second).c_str(), Widen(path).c_str(), nullptr));
    const IoResult result = files_.ReplaceFile(path, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(files_.ReadFile(path, 100), "new");
    // Putting a new file under the first name would leave this one with the old contents; both
    // change only if the shared file itself is written.
    EXPECT_EQ(files_.ReadFile(second, 100), "new");
    EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"Vantory.INI", "second.INI"}))
        << "the copy of the old contents is gone";
}

// A second save of the same path, here from another thread, waits until the first has written:
// it decides from the file the first one left, and so keeps what the first one wrote. The path
// is named in another letter case, which is the same file to Windows.
TEST_F(Win32FileSystemTest, SavesOfOnePathTakeTurns) {
    const std::string path = Write("Vantory.INI", "start\r\n");
    HANDLE firstDeciding = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    bool firstDone = false;
    bool secondSawFirstDone = false;
    const auto second = [&] {
        WaitForSingleObject(firstDeciding, INFINITE);
        Win32FileSystem files(folder_.Path());
        files.UpdateFile(folder_ / "VANTORY.ini", 100, [&](const StoredFile& found) {
            secondSawFirstDone = firstDone;
            return FileUpdate{*found.bytes + "second\r\n", {}};
        });
    };
    struct Thread {
        static DWORD WINAPI Run(void* work) {
            (*static_cast<decltype(second)*>(work))();
            return 0;
        }
    };
    auto work = second;
    HANDLE thread = CreateThread(nullptr, 0, &Thread::Run, &work, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    const IoResult first = files_.UpdateFile(path, 100, [&](const StoredFile& found) {
        SetEvent(firstDeciding);
        Sleep(300);  // the other save is waiting by now, or it would have decided
        firstDone = true;
        return FileUpdate{*found.bytes + "first\r\n", {}};
    });
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(firstDeciding);
    ASSERT_TRUE(first.ok) << first.reason;
    EXPECT_TRUE(secondSawFirstDone);
    EXPECT_EQ(files_.ReadFile(path, 100), "start\r\nfirst\r\nsecond\r\n");
}

// Every spelling of one file names one lock: the save mode and the window, or two windows, may be
// given the path in different forms, and each must wait for the other. (Windows also follows a
// link or a junction on the way to the folder; Wine names a folder by the path it was opened by,
// so no row here shows that.)
TEST_F(Win32FileSystemTest, EverySpellingOfAFileSharesItsLock) {
    const std::string folder = folder_ / "a folder with a long name";
    ASSERT_TRUE(CreateDirectoryW(Widen(folder).c_str(), nullptr));
    const std::string path = folder + "\\Vantory settings.INI";
    Write("a folder with a long name\\Vantory settings.INI", "old");
    auto shortForm = [](const std::string& longForm) {
        wchar_t buffer[MAX_PATH] = {};
        const DWORD length = GetShortPathNameW(Widen(longForm).c_str(), buffer, MAX_PATH);
        return Narrow(std::wstring(buffer, length < MAX_PATH ? length : 0));
    };
    const std::string shortFile = shortForm(path);
    ASSERT_FALSE(shortFile.empty());
    ASSERT_NE(shortFile.substr(shortFile.find_last_of('\\')), "\\Vantory settings.INI")
        << "the file has a short name of its own";
    const std::string shortFolder = shortForm(folder);
    ASSERT_NE(shortFolder, folder) << "the folder has a short name of its own";

    std::string slashes = path;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    ASSERT_TRUE(SetCurrentDirectoryW(Widen(folder_.Path()).c_str()));
    struct Row {
        const char* name;
        std::string spelling;
    };
    const std::vector<Row> rows = {
        {"another letter case", folder_ / "A FOLDER with a long name\\VANTORY settings.ini"},
        {"forward slashes", slashes},
        {"dots on the way", folder + "\\..\\.\\a folder with a long name\\Vantory settings.INI"},
        {"relative to the current folder", "a folder with a long name\\Vantory settings.INI"},
        {"the folder's short name", shortFolder + "\\Vantory settings.INI"},
        {"the file's short name", shortFile},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Narrow(SaveLockName(row.spelling)), Narrow(SaveLockName(path))) << row.spelling;
    }
    EXPECT_NE(SaveLockName(folder + "\\Other.INI"), SaveLockName(path)) << "another file";
    SetCurrentDirectoryW(current);
}

// Another user may make the lock's name first, so that this one cannot open it; a save then
// fails as it does while another save holds the lock, and writes nothing: never without the
// lock.
TEST_F(Win32FileSystemTest, ASaveWhoseLockCannotBeOpenedFailsWritingNothing) {
    const std::string path = Write("Vantory.INI", "old\r\n");
    auto squat = [&](bool mutex) {
        SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
        // Every right refused to everyone; the maker keeps the handle it made.
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(D;;GA;;;WD)", SDDL_REVISION_1, &attributes.lpSecurityDescriptor, nullptr));
        const std::wstring name = SaveLockName(path);
        HANDLE made = mutex ? CreateMutexExW(&attributes, name.c_str(), 0, MUTEX_ALL_ACCESS)
                            : CreateEventW(&attributes, TRUE, FALSE, name.c_str());
        LocalFree(attributes.lpSecurityDescriptor);
        return made;
    };
    struct Row {
        const char* name;
        bool mutex;
    };
    const std::vector<Row> rows = {
        {"a mutex that lets nobody else in", true},
        {"an event under the lock's name", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const UniqueFile squatter(squat(row.mutex));
        ASSERT_TRUE(squatter.Valid()) << SystemMessage(GetLastError());
        bool decided = false;
        const IoResult result = files_.UpdateFile(path, 100, [&](const StoredFile&) {
            decided = true;
            return FileUpdate{std::string("new\r\n"), {}};
        });
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, kSaveLockedReason);
        EXPECT_FALSE(result.permissionDenied) << "an administrator's save would meet it too";
        EXPECT_FALSE(decided) << "the file was read without the lock";
        EXPECT_EQ(files_.ReadFile(path, 100), "old\r\n");
        EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"Vantory.INI"});
    }
    const IoResult unsquatted = files_.UpdateFile(path, 100, [](const StoredFile&) {
        return FileUpdate{std::string("new\r\n"), {}};
    });
    EXPECT_TRUE(unsquatted.ok) << unsquatted.reason;
}

// Only a refusal for lack of rights makes the window ask for an administrator's: no other error,
// and not the file's own read-only mark, which the system refuses with the same words.
TEST_F(Win32FileSystemTest, OnlyALackOfRightsAsksForAnAdministrator) {
    struct Row {
        const char* name;
        DWORD error;
        bool lackOfRights;
    };
    const std::vector<Row> rows = {
        {"access denied", ERROR_ACCESS_DENIED, true},
        {"a privilege not held", ERROR_PRIVILEGE_NOT_HELD, true},
        {"another program has the file open", ERROR_SHARING_VIOLATION, false},
        {"another program locked a part of it", ERROR_LOCK_VIOLATION, false},
        {"a write-protected medium", ERROR_WRITE_PROTECT, false},
        {"a full disk", ERROR_DISK_FULL, false},
        {"a missing folder", ERROR_PATH_NOT_FOUND, false},
        {"a read-only file (the system's own answer)", ERROR_FILE_READ_ONLY, false},
        {"a folder", ERROR_DIRECTORY, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RefusedForLackOfRights(row.error), row.lackOfRights);
    }

    const std::string readOnly = Write("read-only.INI", "old", FILE_ATTRIBUTE_READONLY);
    const IoResult marked = files_.UpdateFile(readOnly, 100, [](const StoredFile&) {
        return FileUpdate{std::string("new"), {}};
    });
    EXPECT_EQ(marked.reason, SystemMessage(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(marked.permissionDenied) << "the read-only mark holds for an administrator too";
    SetFileAttributesW(Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);

    RefuseSavesForLackOfRights(true);
    const IoResult refused = files_.UpdateFile(readOnly, 100, [](const StoredFile&) {
        return FileUpdate{std::string("new"), {}};
    });
    RefuseSavesForLackOfRights(false);
    EXPECT_TRUE(refused.permissionDenied) << "the tests' stand-in for a lack of rights";
    EXPECT_EQ(files_.ReadFile(readOnly, 100), "old");
}

// Trying to write leaves no trace: the file is unchanged, and the new file made where there is
// none is gone. A read-only file is not found out, since an administrator may not write it
// either; the tests' stand-in for lack of rights is.
TEST_F(Win32FileSystemTest, ProbingWhetherAFileMayBeWrittenChangesNothing) {
    const std::string existing = Write("Vantory.INI", "old");
    EXPECT_EQ(files_.ProbeWrite(existing), WriteAccess::Allowed);
    EXPECT_EQ(files_.ReadFile(existing, 100), "old");
    const std::string missing = folder_ / "New.INI";
    EXPECT_EQ(files_.ProbeWrite(missing), WriteAccess::Allowed);
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"Vantory.INI"});
    const std::string readOnly = Write("read-only.INI", "old", FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(files_.ProbeWrite(readOnly), WriteAccess::Unknown);
    SetFileAttributesW(Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
    RefuseSavesForLackOfRights(true);
    EXPECT_EQ(files_.ProbeWrite(existing), WriteAccess::DeniedForLackOfRights);
    RefuseSavesForLackOfRights(false);
}

TEST_F(Win32FileSystemTest, AFailedReplacementSaysWhyAndChangesNothing) {
    struct Row {
        const char* name;
        std::string path;
        // The code whose system text the reason must equal. Comparing with SystemMessage and not
        // with fixed words keeps the test independent of the language of Windows.
        DWORD error;
    };
    ASSERT_TRUE(CreateDirectoryW(Widen(folder_ / "a folder").c_str(), nullptr));
    const std::string readOnly = Write("read-only.INI", "old", FILE_ATTRIBUTE_READONLY);
    const std::vector<Row> rows = {
        {"the path is a folder", folder_ / "a folder", ERROR_DIRECTORY},
        {"the folder is missing", folder_ / "missing\\Vantory.INI", ERROR_PATH_NOT_FOUND},
        {"the file is read-only", readOnly, ERROR_ACCESS_DENIED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const IoResult result = files_.ReplaceFile(row.path, "new");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty());
        // The system's words alone; the window's message names the file.
        EXPECT_EQ(result.reason, SystemMessage(row.error));
    }
    EXPECT_EQ(files_.ReadFile(readOnly, 100), "old");
    EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"a folder", "read-only.INI"}));
    SetFileAttributesW(Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Ordinary files, empty ones and folders are the file-system contract's (FileSystemContract).
TEST_F(Win32FileSystemTest, KnowsTheSizeOfAReadOnlyFile) {
    Write("read-only", "abc", FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(files_.FileSize(folder_ / "read-only"), std::optional<std::uint64_t>(3));
    SetFileAttributesW(Widen(folder_ / "read-only").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32FileSystem, KnowsTheProgramsFolderAndTheWindowsDirectory) {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::string program = Narrow(module);
    const auto folder = Win32FileSystem::FindProgramFolder();
    ASSERT_TRUE(folder.has_value());
    // The folder comes without a trailing backslash. The name of the test program is fixed here,
    // so renaming the executable breaks this check.
    EXPECT_EQ(*folder + "\\win32_tests.exe", program);

    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(Win32FileSystem(*folder).WindowsDirectory(), Narrow(windows));
    // Had GetWindowsDirectoryW failed, the buffer would be empty and could equal an empty answer
    // above; this rules that out.
    EXPECT_FALSE(Narrow(windows).empty());
}

TEST(Win32Text, ConvertsUtf8ToUtf16AndBack) {
    // Characters of two, three and four bytes. The literal is split after \xBC because a hex
    // escape takes every hex digit that follows, and the "c" of "ck" is one.
    const std::string text =
        "Zur\xC3\xBC"
        "ck \xE2\x82\xAC \xF0\x9F\x98\x80";
    // U+1F600 lies beyond 16 bits, so on Windows it becomes two wchar_t, a surrogate pair.
    EXPECT_EQ(Widen(text), L"Zur\u00FCck \u20AC \U0001F600");
    EXPECT_EQ(Narrow(Widen(text)), text);
    EXPECT_EQ(Widen(""), L"");
}

}  // namespace
}  // namespace splash::testing
