/*
 * Gives a test a private folder on disk and clears it away again. The constructor creates it under
 * a unique name and throws if it cannot; the destructor first restores the owner's permissions
 * from the top down, then deletes, ignoring errors so that it does not throw.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace splash::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const std::string pattern = (fs::temp_directory_path() / "splash-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated buffer.
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = name.data();
}

TempDir::~TempDir() {
    // A test may have taken write permission away from a folder: give it back so it can go.
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Links are skipped because setting permissions follows them and would change a folder
        // outside this one.
        if (it->is_directory(error) && !it->is_symlink(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
    fs::remove_all(path_, error);
}

std::string TempDir::Write(const std::string& name, const std::string& contents) const {
    const std::string path = *this / name;
    // The unnamed stream closes at the end of this statement, so the contents are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    return path;
}

std::optional<std::string> TempDir::Read(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace splash::testing
