#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FileSystemContract.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash::testing {

// The in-memory file system in a folder of its own.
struct FakeFileSystemSubject {
    // The fake keeps paths as keys: a file may be put in a folder it was never told of.
    static constexpr bool kRefusesAFileInAMissingFolder = false;

    FileSystem& Files() { return files; }
    std::string Folder() const { return "/folder"; }
    std::string Write(const std::string& name, const std::string& bytes) {
        files.AddFile(Folder() + kPathSeparator + name, bytes);
        return Folder() + kPathSeparator + name;
    }
    std::string MakeFolder(const std::string& name) {
        files.AddFolder(Folder() + kPathSeparator + name);
        return Folder() + kPathSeparator + name;
    }
    std::vector<std::string> Names() const { return files.NamesIn(Folder()); }

    FakeFileSystem files;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fake, FileSystemContract, FakeFileSystemSubject);

}  // namespace splash::testing
