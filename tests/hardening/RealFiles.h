#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "posix/PosixFileSystem.h"
#include "settings/IniProfile.h"
#include "support/TempDir.h"
#include "tests/fakes/FakeFormControls.h"
#include "tests/fakes/FakeImageControl.h"
#include "tests/fakes/FakeListBox.h"
#include "tests/fakes/FakeScreen.h"
#include "tests/fakes/FakeWindow.h"

namespace splash::testing {

// The window's logic on real files: a temporary folder with the program's folder "prog" and the
// settings folder "settings" in it, read and written through the real file system, profile
// reader and writer and support library; only the window and its controls are fakes.
struct RealFiles {
    RealFiles();

    TempDir dir;
    std::string programFolder = dir / "prog";
    std::string settingsFolder = dir / "settings";
    std::string iniPath = settingsFolder + "/Vantory.INI";
    PosixFileSystem files{programFolder, settingsFolder};
    FakeListBox lstLeft;
    FakeListBox lstRight;
    FakeImageControl imgPreview;
    FakeScreen screen;
    FakeWindow window;
    FakeFormControls controls;
    IniProfile profile{files};
    QPro qpro{files};
    std::unique_ptr<FrmSelect> form;

    // Small bitmaps named `names` in the program's folder.
    void AddImages(const std::vector<std::string>& names) const;
    // Writes the settings file (the settings folder must be there).
    void WriteIni(const std::string& contents) const;
    // The settings file's bytes; nullopt when it cannot be read.
    std::optional<std::string> Ini() const;
    // TAMBRELLO.LNG in the program's folder, enciphered from `plainText`.
    void AddLanguageFile(const std::string& plainText);
    std::string LanguagePath() const { return programFolder + "/TAMBRELLO.LNG"; }
    // Creates the window's logic and runs its start-up sequence.
    FrmSelect& Load();
    // Starts the program again on the same folders: empty lists, a fresh window.
    FrmSelect& Restart();
    // Presses OK: true when the program ended, false when it stayed open with a message.
    bool PressOk();
    // The names in the settings folder, sorted.
    std::vector<std::string> SettingsFolderNames() const;
};

}  // namespace splash::testing
