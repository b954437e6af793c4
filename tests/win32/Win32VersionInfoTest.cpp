/*
 * Reads the version resource and the manifest back out of built program files and compares them
 * with the project's version and fixed texts. VersionInfo copies the version block into a buffer
 * and answers queries from it; Translation() gives the table name that Text() needs.
 * ProgramManifest maps a file as data and returns its manifest as text, which the last two tests
 * search as a plain string. VersionNumbers supplies the four-part version for both the binary
 * fields and the manifest.
 */
#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// The version information of a program file, read back as Explorer and the elevation prompt
// read it.
class VersionInfo {
public:
    // Asks for the size, then fills a buffer of that size. If either call fails `data_` stays
    // empty, which makes Found() false and the queries return their fallback values.
    explicit VersionInfo(const std::string& file) {
        const std::wstring path = Widen(file);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
        if (size != 0) {
            data_.resize(size);
            if (!GetFileVersionInfoW(path.c_str(), 0, size, data_.data())) {
                data_.clear();
            }
        }
    }

    bool Found() const { return !data_.empty(); }

    // The root block holds the fixed binary fields. The pointer returned leads into `data_`, so it
    // must not outlive this object; a block too short for the structure gives null.
    const VS_FIXEDFILEINFO* Fixed() {
        void* value = nullptr;
        UINT length = 0;
        if (!Found() || !VerQueryValueW(data_.data(), L"\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO)) {
            return nullptr;
        }
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // The language and code page of the texts, as "040904B0".
    std::string Translation() {
        void* value = nullptr;
        UINT length = 0;
        if (!Found() ||
            !VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
            length < 4) {
            return {};
        }
        // Each entry is a pair of words, language then code page, and only the first pair is used:
        // 0x0409 and 0x04B0 become "040904B0". The buffer holds those eight digits and the
        // terminator.
        const auto* words = static_cast<const WORD*>(value);
        wchar_t text[9] = {};
        swprintf(text, 9, L"%04X%04X", words[0], words[1]);
        return Narrow(text);
    }

    // The text `name` of the string table `table`; "<missing>" when there is none.
    std::string Text(const std::string& table, const std::string& name) {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring key = Widen("\\StringFileInfo\\" + table + "\\" + name);
        if (!Found() || !VerQueryValueW(data_.data(), key.c_str(), &value, &length)) {
            return "<missing>";
        }
        // The reported length counts the terminating null, which would stay inside the wstring and
        // make comparisons with plain text fail; hence the trimming below.
        std::wstring text(static_cast<const wchar_t*>(value), length);
        while (!text.empty() && text.back() == L'\0') {
            text.pop_back();
        }
        return Narrow(text);
    }

private:
    std::vector<std::uint8_t> data_;
};

// The project's version, "1.0", as the four numbers of a version resource: 1, 0, 0, 0.
std::vector<DWORD> VersionNumbers(const std::string& version) {
    // "2.13" splits into 2 and 13 and is filled up to 2, 13, 0, 0. Parts after the fourth are cut
    // off, and a part that does not start with a number makes std::stoul throw.
    std::vector<DWORD> numbers;
    std::istringstream parts(version);
    for (std::string part; std::getline(parts, part, '.');) {
        numbers.push_back(std::stoul(part));
    }
    numbers.resize(4, 0);
    return numbers;
}

TEST(Win32VersionInfo, BothProgramsCarryTheProjectVersionAndSayWhatTheyAre) {
    struct Row {
        const char* name;
        std::string file;
        std::string description;
        std::string originalName;
    };
    const Row rows[] = {
        {"the program", SPLASH_SELECT_PROGRAM, "Mordavel splash selection", "splash-select.exe"},
        {"the language file tool", SPLASH_LANG_PROGRAM,
         "Mordavel splash selection language file tool", "splash-lang.exe"},
    };
    const std::vector<DWORD> numbers = VersionNumbers(SPLASH_PROJECT_VERSION);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VersionInfo info(row.file);
        // A failed ASSERT leaves the whole test, so the rows after it are not checked; a failed
        // EXPECT lets the loop go on.
        ASSERT_TRUE(info.Found()) << row.file;

        const VS_FIXEDFILEINFO* fixed = info.Fixed();
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // Each field packs two numbers, the first in the high word: version 2.13 gives 0x0002000D
        // here and 0 in the field below.
        EXPECT_EQ(fixed->dwFileVersionMS, numbers[0] << 16 | numbers[1]);
        EXPECT_EQ(fixed->dwFileVersionLS, numbers[2] << 16 | numbers[3]);
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
        // Only the flags named in the mask are valid, so the others are left out of the
        // comparison.
        EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u) << "no debug or test build";

        const std::string table = info.Translation();
        EXPECT_EQ(table, "040904B0") << "U.S. English, Unicode";
        // The texts carry the version as the project writes it, not filled up to four numbers.
        EXPECT_EQ(info.Text(table, "FileVersion"), SPLASH_PROJECT_VERSION);
        EXPECT_EQ(info.Text(table, "ProductVersion"), SPLASH_PROJECT_VERSION);
        EXPECT_EQ(info.Text(table, "FileDescription"), row.description);
        EXPECT_EQ(info.Text(table, "ProductName"), "Mordavel splash selection");
        EXPECT_EQ(info.Text(table, "OriginalFilename"), row.originalName);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and leaves the rest of the notice open.
        EXPECT_EQ(info.Text(table, "LegalCopyright").rfind("Copyright (C) ", 0), 0u)
            << info.Text(table, "LegalCopyright");
    }
}

// The manifest the program file carries (resource 1 of type RT_MANIFEST), as the loader reads it;
// empty when there is none.
std::string ProgramManifest(const std::string& file) {
    // Loaded as data, the program runs no code and its imports are not resolved; only its
    // resources can be reached.
    const HMODULE module = LoadLibraryExW(
        Widen(file).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        return {};
    }
    std::string text;
    if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const HGLOBAL loaded = LoadResource(module, found);
        const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
        if (bytes != nullptr) {
            // The bytes lie in the mapped file, so they are copied before FreeLibrary unmaps it.
            // The size must be given, as a resource has no terminator.
            text.assign(static_cast<const char*>(bytes), SizeofResource(module, found));
        }
    }
    FreeLibrary(module);
    return text;
}

TEST(Win32VersionInfo, TheManifestNamesTheProgramWithTheProjectVersion) {
    const std::vector<DWORD> numbers = VersionNumbers(SPLASH_PROJECT_VERSION);
    const std::string version = std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) +
                                "." + std::to_string(numbers[2]) + "." + std::to_string(numbers[3]);
    const std::string manifest = ProgramManifest(SPLASH_SELECT_PROGRAM);
    ASSERT_NE(manifest, "") << "no manifest in " << SPLASH_SELECT_PROGRAM;
    // The program's own identity, not the common controls' it depends on.
    const std::size_t start = manifest.find("name=\"Tambrello.SplashSelect\"");
    ASSERT_NE(start, std::string::npos) << manifest;
    // The slice runs from the name attribute to the end of its element, so the manifest must write
    // `version` after `name` for the next check to find it.
    const std::string identity = manifest.substr(start, manifest.find("/>", start) - start);
    EXPECT_NE(identity.find("version=\"" + version + "\""), std::string::npos) << identity;
    // This also means the manifest may hold no '@' of its own, not even in a comment.
    EXPECT_EQ(manifest.find('@'), std::string::npos) << "every placeholder filled in";
}

// Aware of each monitor's density where Windows knows it (1607 and later read dpiAwareness and
// ignore dpiAware), of the system's on older systems.
TEST(Win32VersionInfo, TheManifestDeclaresPerMonitorAwarenessAndSystemAwarenessBeforeIt) {
    const std::string manifest = ProgramManifest(SPLASH_SELECT_PROGRAM);
    ASSERT_NE(manifest, "") << "no manifest in " << SPLASH_SELECT_PROGRAM;
    EXPECT_NE(manifest.find("<dpiAware>true</dpiAware>"), std::string::npos) << manifest;
    // The closing '<' is part of the search, so the list must end there, with nothing after
    // PerMonitor.
    const std::size_t awareness = manifest.find("<dpiAwareness>PerMonitorV2, PerMonitor<");
    ASSERT_NE(awareness, std::string::npos) << manifest;
    // Searching backwards from the setting finds the nearest windowsSettings opening before it, so
    // the namespace is looked for on that element and not on the one around dpiAware.
    const std::size_t settings = manifest.rfind("<asmv3:windowsSettings", awareness);
    ASSERT_NE(settings, std::string::npos);
    EXPECT_NE(manifest.substr(settings, awareness - settings)
                  .find("xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\""),
              std::string::npos)
        << "dpiAwareness belongs to the 2016 settings";
}

}  // namespace
}  // namespace splash::testing
