/*
 * Sets up real folders and one label for the tests, and lists what a save left in the settings
 * folder.
 */
#include "hardening/RealFiles.h"

#include <algorithm>
#include <filesystem>

#include "support/BitmapWriter.h"

namespace splash::testing {

namespace fs = std::filesystem;

PosixFolders::PosixFolders() {
    fs::create_directory(programFolder);
    fs::create_directory(settingsFolder);
}

void PosixFolders::Write(const std::string& path, const std::string& bytes) const {
    WriteBytes(path, bytes);
}

RealFiles::RealFiles() {
    controls.AddControl(ControlKind::Label, "lblLeft");
    controls.controls.back().caption = "Available images";
}

std::vector<std::string> RealFiles::SettingsFolderNames() const {
    std::vector<std::string> names;
    std::error_code error;
    // Given an error code, the iterator does not throw when the folder cannot be opened: a missing
    // folder gives an empty list.
    for (const auto& entry : fs::directory_iterator(settingsFolder, error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified. Sorted, a leftover name starting with "." comes before
    // Vantory.INI, so tests can take it as element 0.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace splash::testing
