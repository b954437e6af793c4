#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeFormControls.h"
#include "tests/fakes/FakeImageControl.h"
#include "tests/fakes/FakeListBox.h"
#include "tests/fakes/FakeScreen.h"
#include "tests/fakes/FakeWindow.h"

namespace splash::testing {

inline constexpr const char* kTestPassPhrase = "0123456789abcdef";
inline constexpr const char* kTestSignature = "LNG";

// The window's logic on fakes: an in-memory program folder and settings folder, recording list
// boxes, image control, screen and window, the real profile reader and writer and the support
// library stand-in.
struct FormHarness {
    FakeFileSystem files;
    FakeListBox lstLeft;
    FakeListBox lstRight;
    FakeImageControl imgPreview;
    FakeScreen screen;
    FakeWindow window;
    FakeFormControls controls;
    IniProfile profile{files};
    QPro qpro{files};
    std::unique_ptr<FrmSelect> form;

    // The settings file's path: the fake Windows directory plus the file name.
    std::string IniPath() const { return files.windowsDirectory + kPathSeparator + "Vantory.INI"; }
    void WriteIni(const std::string& contents) { files.AddFile(IniPath(), contents); }
    std::optional<std::string> Ini() const { return files.Contents(IniPath()); }

    // Image files with small valid bitmaps in them.
    void AddImages(const std::vector<std::string>& names);
    // TAMBRELLO.LNG in the program's folder, enciphered from `plainText`.
    void AddLanguageFile(const std::string& plainText);

    // Creates the window's logic and runs its start-up sequence.
    FrmSelect& Load();
    // Event counters back to zero, so that a test sees only what its own action raised.
    void ResetCounters();
};

}  // namespace splash::testing
