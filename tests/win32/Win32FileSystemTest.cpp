#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

class Win32FileSystemTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& contents,
                      DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        const std::string path = folder_ / name;
        EXPECT_TRUE(WriteWholeFile(path, contents)) << path;
        SetFileAttributesW(Widen(path).c_str(), attributes);
        return path;
    }

    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW(Widen(folder_ / "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(Narrow(name));
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }

    WindowsTempDir folder_;
    Win32FileSystem files_{folder_.Path()};
};

TEST_F(Win32FileSystemTest, FindsOrdinaryImageFilesOnly) {
    Write("SPLASH1.DAT", "a");
    Write("splash_two.dat", "b");
    Write("SPLASH.DAT", "c");
    Write("SPLASH_hidden.DAT", "d", FILE_ATTRIBUTE_HIDDEN);
    Write("SPLASH_system.DAT", "e", FILE_ATTRIBUTE_SYSTEM);
    Write("SPLASH_old.DAT.bak", "f");
    Write("SPLASHSCREEN.DATA", "g");  // its short name may well be SPLASH~1.DAT
    Write("OTHER.DAT", "h");
    ASSERT_TRUE(CreateDirectoryW(Widen(folder_ / "SPLASH_folder.DAT").c_str(), nullptr));

    std::vector<std::string> found = files_.FindImageFiles(folder_.Path());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"SPLASH.DAT", "SPLASH1.DAT", "splash_two.dat"}));
    EXPECT_TRUE(files_.FindImageFiles(folder_ / "missing").empty());
}

TEST_F(Win32FileSystemTest, NamesBeyondTheAnsiCodePageComeBackAsUtf8) {
    const std::string name = "SPLASH_\xCE\xA9\xE2\x82\xAC.DAT";  // Greek Omega, euro sign
    Write(name, "x");
    EXPECT_EQ(files_.FindImageFiles(folder_.Path()), std::vector<std::string>{name});
    EXPECT_EQ(files_.ReadFile(folder_ / name, 10), "x");
}

TEST_F(Win32FileSystemTest, ReadsAtMostTheBytesAskedForAndNothingButFiles) {
    const std::string path = Write("data.bin", std::string("0123456789"));
    EXPECT_EQ(files_.ReadFile(path, 4), "0123");
    EXPECT_EQ(files_.ReadFile(path, 100), "0123456789");
    EXPECT_EQ(files_.ReadFile(folder_ / "missing.bin", 4), std::nullopt);
    EXPECT_EQ(files_.ReadFile(folder_.Path(), 4), std::nullopt);
    EXPECT_TRUE(files_.IsOrdinaryFile(path));
    EXPECT_FALSE(files_.IsOrdinaryFile(folder_.Path()));
    EXPECT_FALSE(files_.IsOrdinaryFile(folder_ / "missing.bin"));
}

TEST_F(Win32FileSystemTest, ReplaceFileCreatesOrReplacesTheWholeFileAndLeavesNothingBeside) {
    const std::string path = folder_ / "Vantory.INI";
    ASSERT_TRUE(files_.ReplaceFile(path, "first\r\n").ok);
    EXPECT_EQ(files_.ReadFile(path, 100), "first\r\n");
    ASSERT_TRUE(files_.ReplaceFile(path, "2nd").ok);
    EXPECT_EQ(files_.ReadFile(path, 100), "2nd");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Vantory.INI"});
}

TEST_F(Win32FileSystemTest, ReplacedFileKeepsItsAttributes) {
    const std::string path =
        Write("Vantory.INI", "old", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    const IoResult result = files_.ReplaceFile(path, "new\r\n");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(files_.ReadFile(path, 100), "new\r\n");
    EXPECT_TRUE(GetFileAttributesW(Widen(path).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"Vantory.INI"});
}

TEST_F(Win32FileSystemTest, FileWithASecondNameIsWrittenInPlace) {
    const std::string path = Write("Vantory.INI", "old contents, longer than the new");
    const std::string second = folder_ / "second.INI";
    ASSERT_TRUE(CreateHardLinkW(Widen(second).c_str(), Widen(path).c_str(), nullptr));
    const IoResult result = files_.ReplaceFile(path, "new");
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(files_.ReadFile(path, 100), "new");
    EXPECT_EQ(files_.ReadFile(second, 100), "new");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Vantory.INI", "second.INI"}))
        << "the copy of the old contents is gone";
}

TEST_F(Win32FileSystemTest, AFailedReplacementSaysWhyAndChangesNothing) {
    struct Row {
        const char* name;
        std::string path;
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
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"a folder", "read-only.INI"}));
    SetFileAttributesW(Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Win32FileSystem, KnowsTheProgramsFolderAndTheWindowsDirectory) {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::string program = Narrow(module);
    const auto folder = Win32FileSystem::FindProgramFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder + "\\win32_tests.exe", program);

    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(Win32FileSystem(*folder).WindowsDirectory(), Narrow(windows));
    EXPECT_FALSE(Narrow(windows).empty());
}

TEST(Win32Text, ConvertsUtf8ToUtf16AndBack) {
    const std::string text =
        "Zur\xC3\xBC"
        "ck \xE2\x82\xAC \xF0\x9F\x98\x80";
    EXPECT_EQ(Widen(text), L"Zur\u00FCck \u20AC \U0001F600");
    EXPECT_EQ(Narrow(Widen(text)), text);
    EXPECT_EQ(Widen(""), L"");
}

TEST_F(Win32FileSystemTest, KnowsTheSizeOfOrdinaryFilesOnly) {
    Write("SPLASH1.DAT", std::string(1000, 'x'));
    Write("empty", "");
    Write("read-only", "abc", FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(CreateDirectoryW(Widen(folder_ / "folder").c_str(), nullptr));
    struct Row {
        const char* name;
        std::optional<std::uint64_t> size;
    };
    const std::vector<Row> rows = {
        {"SPLASH1.DAT", 1000},     {"empty", 0}, {"read-only", 3}, {"folder", std::nullopt},
        {"missing", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(files_.FileSize(folder_ / row.name), row.size);
    }
}

}  // namespace
}  // namespace splash::testing
