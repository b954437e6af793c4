#pragma once

// The file-system contract: what the core relies on when it looks for images, reads a bitmap
// header and the size of its file, the language file or the settings file, and replaces the
// settings file. One suite that every FileSystem implementation passes.
//
// To run it against an implementation, give a subject type that sets up a fresh, empty folder:
//
//     struct Subject {
//         FileSystem& Files();
//         // The folder's path, without a trailing separator.
//         std::string Folder() const;
//         // Writes `bytes` to the file `name` in the folder (replacing it) and returns its path.
//         std::string Write(const std::string& name, const std::string& bytes);
//         // Makes the folder `name` in the folder and returns its path.
//         std::string MakeFolder(const std::string& name);
//         // Every name in the folder (files and folders), sorted.
//         std::vector<std::string> Names() const;
//         // Capability: whether a file in a folder that does not exist is refused. A file
//         // system that keeps no folders of its own cannot tell.
//         static constexpr bool kRefusesAFileInAMissingFolder = true;
//     };
//
// then instantiate: INSTANTIATE_TYPED_TEST_SUITE_P(Name, FileSystemContract, Subject);

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace splash::testing {

template <typename Subject>
class FileSystemContract : public ::testing::Test {
protected:
    FileSystem& Files() { return subject_.Files(); }
    std::string Path(const std::string& name) const {
        return subject_.Folder() + kPathSeparator + name;
    }
    std::vector<std::string> SortedImageFiles(const std::string& folder) {
        std::vector<std::string> names = Files().FindImageFiles(folder);
        std::sort(names.begin(), names.end());
        return names;
    }

    Subject subject_;
};

TYPED_TEST_SUITE_P(FileSystemContract);

TYPED_TEST_P(FileSystemContract, FindImageFilesMatchesTheImagePatternWithoutRegardToCase) {
    struct Row {
        const char* name;
        bool found;
    };
    const std::vector<Row> rows = {
        {"SPLASH1.DAT", true},
        {"splash_two.dat", true},
        {"Splash9.Dat", true},
        {"SPLASH.DAT", true},
        {"SPLASH_old.DAT.bak", false},
        {"SPLASHSCREEN.DATA", false},  // on Windows its short name may well be SPLASH~1.DAT
        {"OTHER.DAT", false},
        {"XSPLASH1.DAT", false},
        {"SPLASH1DAT", false},
    };
    std::vector<std::string> expected;
    for (const auto& row : rows) {
        this->subject_.Write(row.name, "BM");
        if (row.found) {
            expected.push_back(row.name);
        }
    }
    this->subject_.MakeFolder("SPLASH_folder.DAT");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(this->SortedImageFiles(this->subject_.Folder()), expected)
        << "bare names of ordinary files only; a folder is no image";
}

// More entries than one read of the folder returns at once (a Windows listing fills a buffer of
// 64 KiB with entries of a hundred bytes and more): every image comes back once, and nothing
// else does.
TYPED_TEST_P(FileSystemContract, AFolderOfManyEntriesIsListedWhole) {
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i) {
        const std::string number = std::to_string(10000 + i);
        expected.push_back("SPLASH_a_name_of_some_length_" + number + ".DAT");
        this->subject_.Write(expected.back(), "");
        if (i % 10 == 0) {
            this->subject_.Write("OTHER_a_name_of_some_length_" + number + ".DAT", "");
            this->subject_.MakeFolder("SPLASH_a_folder_of_some_length_" + number + ".DAT");
        }
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(this->SortedImageFiles(this->subject_.Folder()), expected);
}

TYPED_TEST_P(FileSystemContract, AMissingFolderHoldsNoImageFiles) {
    EXPECT_TRUE(this->Files().FindImageFiles(this->Path("missing")).empty());
    EXPECT_TRUE(this->Files().FindImageFiles(this->subject_.Folder()).empty());
}

TYPED_TEST_P(FileSystemContract, NamesBeyondAsciiComeBackAsUtf8) {
    const std::string name = "SPLASH_\xCE\xA9\xE2\x82\xAC.DAT";  // Greek Omega, euro sign
    const std::string path = this->subject_.Write(name, "x");
    EXPECT_EQ(path, this->Path(name));
    EXPECT_EQ(this->Files().FindImageFiles(this->subject_.Folder()),
              std::vector<std::string>{name});
    EXPECT_TRUE(this->Files().IsOrdinaryFile(path));
    EXPECT_EQ(this->Files().ReadFile(path, 10), "x");
}

TYPED_TEST_P(FileSystemContract, ReadFileReadsAtMostTheBytesAskedFor) {
    std::string contents(200'000, '\0');
    for (std::size_t i = 0; i < contents.size(); ++i) {
        contents[i] = static_cast<char>(i % 251);
    }
    const std::string path = this->subject_.Write("data.bin", contents);
    struct Row {
        const char* name;
        std::size_t maxBytes;
        std::size_t expected;
    };
    const std::vector<Row> rows = {
        {"nothing", 0, 0},
        {"a bitmap header's worth", 26, 26},
        {"exactly the file", contents.size(), contents.size()},
        {"more than the file", contents.size() + 1, contents.size()},
        {"no limit at all", SIZE_MAX, contents.size()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(this->Files().ReadFile(path, row.maxBytes), contents.substr(0, row.expected));
    }
}

TYPED_TEST_P(FileSystemContract, ReadFileGivesNothingButFilesAndCreatesNothing) {
    const std::string folder = this->subject_.MakeFolder("a folder");
    EXPECT_EQ(this->Files().ReadFile(this->Path("missing.bin"), 4), std::nullopt);
    EXPECT_EQ(this->Files().ReadFile(folder, 4), std::nullopt);
    EXPECT_EQ(this->Files().ReadFile(this->Path("missing") + kPathSeparator + "a.bin", 4),
              std::nullopt);
    EXPECT_EQ(this->Files().ReadFile(this->subject_.Write("empty.bin", ""), 4), std::string());
    EXPECT_EQ(this->subject_.Names(), (std::vector<std::string>{"a folder", "empty.bin"}))
        << "a read never creates the file";
}

TYPED_TEST_P(FileSystemContract, IsOrdinaryFileOnlyForAFileThatExists) {
    EXPECT_TRUE(this->Files().IsOrdinaryFile(this->subject_.Write("data.bin", "x")));
    EXPECT_TRUE(this->Files().IsOrdinaryFile(this->subject_.Write("empty.bin", "")));
    EXPECT_FALSE(this->Files().IsOrdinaryFile(this->subject_.MakeFolder("a folder")));
    EXPECT_FALSE(this->Files().IsOrdinaryFile(this->Path("missing.bin")));
    EXPECT_FALSE(this->Files().IsOrdinaryFile(this->subject_.Folder()));
}

TYPED_TEST_P(FileSystemContract, FileSizeOnlyForAFileThatExists) {
    this->subject_.Write("SPLASH1.DAT", std::string(1000, 'x'));
    this->subject_.Write("empty", "");
    this->subject_.MakeFolder("folder");
    struct Row {
        const char* name;
        std::string path;
        std::optional<std::uint64_t> size;
    };
    const std::vector<Row> rows = {
        {"a file of 1000 bytes", this->Path("SPLASH1.DAT"), 1000},
        {"an empty file", this->Path("empty"), 0},
        {"a folder", this->Path("folder"), std::nullopt},
        {"the folder itself", this->subject_.Folder(), std::nullopt},
        {"a missing file", this->Path("missing"), std::nullopt},
        {"a file in a missing folder", this->Path("missing") + kPathSeparator + "SPLASH1.DAT",
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(this->Files().FileSize(row.path), row.size);
    }
    EXPECT_EQ(this->subject_.Names(), (std::vector<std::string>{"SPLASH1.DAT", "empty", "folder"}))
        << "asking creates nothing";
}

TYPED_TEST_P(FileSystemContract, ReplaceFileCreatesOrReplacesTheWholeFileAndLeavesNothingBeside) {
    const std::string path = this->Path("Vantory.INI");
    struct Row {
        const char* name;
        std::string contents;
    };
    const std::vector<Row> rows = {
        {"a new file", "first\r\n"},
        {"longer", "[Splash]\r\nInitialized=1\r\n"},
        {"shorter: nothing of the old file is left", "2nd"},
        {"any bytes, NUL and CR alone included", std::string("a\0b\rc\n", 6)},
        {"empty", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const IoResult result = this->Files().ReplaceFile(path, row.contents);
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(this->Files().ReadFile(path, 1000), row.contents);
        EXPECT_EQ(this->subject_.Names(), std::vector<std::string>{"Vantory.INI"});
    }
}

TYPED_TEST_P(FileSystemContract, AFailedReplacementSaysWhyAndChangesNothing) {
    struct Row {
        const char* name;
        std::string path;
        bool applies;
    };
    const std::string folder = this->subject_.MakeFolder("a folder");
    const std::string old = this->subject_.Write("Vantory.INI", "old");
    const std::vector<Row> rows = {
        {"the path is a folder", folder, true},
        {"the folder is missing", this->Path("missing") + kPathSeparator + "Vantory.INI",
         TypeParam::kRefusesAFileInAMissingFolder},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.applies) {
            continue;
        }
        const IoResult result = this->Files().ReplaceFile(row.path, "new");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty()) << "the system's own words say why";
        EXPECT_FALSE(this->Files().IsOrdinaryFile(row.path));
    }
    EXPECT_EQ(this->Files().ReadFile(old, 100), "old");
    EXPECT_EQ(this->subject_.Names(), (std::vector<std::string>{"Vantory.INI", "a folder"}));
}

REGISTER_TYPED_TEST_SUITE_P(FileSystemContract,
                            FindImageFilesMatchesTheImagePatternWithoutRegardToCase,
                            AFolderOfManyEntriesIsListedWhole, AMissingFolderHoldsNoImageFiles,
                            NamesBeyondAsciiComeBackAsUtf8, ReadFileReadsAtMostTheBytesAskedFor,
                            ReadFileGivesNothingButFilesAndCreatesNothing,
                            IsOrdinaryFileOnlyForAFileThatExists, FileSizeOnlyForAFileThatExists,
                            ReplaceFileCreatesOrReplacesTheWholeFileAndLeavesNothingBeside,
                            AFailedReplacementSaysWhyAndChangesNothing);

}  // namespace splash::testing
