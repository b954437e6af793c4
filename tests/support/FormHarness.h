#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "support/BitmapWriter.h"
#include "tests/fakes/FakeFileSystem.h"
#include "tests/fakes/FakeFormControls.h"
#include "tests/fakes/FakeImageControl.h"
#include "tests/fakes/FakeListBox.h"
#include "tests/fakes/FakeScreen.h"
#include "tests/fakes/FakeWindow.h"

namespace splash::testing {

inline constexpr const char* kTestPassPhrase = "0123456789abcdef";
inline constexpr const char* kTestSignature = "LNG";

// The window's logic with recording fakes for its list boxes, image control, screen and window,
// over the files of `Folders`, read and written through the real profile reader and writer and
// the support library stand-in. `Folders` is the file system the harness runs on:
//
//     struct Folders {
//         SomeFileSystem files;  // its program folder and its settings folder exist
//         // Writes `bytes` to the file at `path`, replacing it, as a test sets its files up.
//         void Write(const std::string& path, const std::string& bytes);
//     };
//
// FormHarness runs on the in-memory file system; RealFiles (tests/hardening) on Linux files and
// Win32Folders (tests/win32) on Windows files, each in a temporary folder.
template <typename Folders>
struct FormHarnessOn : Folders {
    FakeListBox lstLeft;
    FakeListBox lstRight;
    FakeImageControl imgPreview;
    FakeScreen screen;
    FakeWindow window;
    FakeFormControls controls;
    IniProfile profile{this->files};
    QPro qpro{this->files};
    // Start-up reads of the harness's own, made by ReadAhead: before the window, which they
    // outlive.
    std::unique_ptr<StartupReads> reads;
    std::unique_ptr<FrmSelect> form;

    std::string InProgramFolder(const std::string& name) const {
        return this->files.ProgramFolder() + kPathSeparator + name;
    }
    // The settings file's path: the settings folder plus the file name.
    std::string IniPath() const {
        return this->files.WindowsDirectory() + kPathSeparator + "Vantory.INI";
    }
    std::string LanguagePath() const { return InProgramFolder("TAMBRELLO.LNG"); }

    void WriteIni(const std::string& contents) { this->Write(IniPath(), contents); }
    // The settings file's bytes; nullopt when there is no readable file.
    std::optional<std::string> Ini() const {
        return this->files.ReadFile(IniPath(), std::size_t{64} << 20);
    }
    // Image files with small valid bitmaps in them (ImageBytes).
    void AddImages(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            this->Write(InProgramFolder(name), ImageBytes(name));
        }
    }
    // What AddImages writes for image `name`: a small valid bitmap followed by the name, so that
    // the bytes a control was handed tell which file they were read from.
    static std::string ImageBytes(const std::string& name) {
        return BitmapBytes(Bitmap(4, 3)) + name;
    }
    // TAMBRELLO.LNG in the program's folder, enciphered from `plainText`.
    void AddLanguageFile(const std::string& plainText) {
        std::string header = kTestSignature;
        std::string body = plainText;
        qpro.Encrypt2(header, kTestPassPhrase);
        qpro.Encrypt2(body, kTestPassPhrase);
        this->Write(LanguagePath(), header + body);
    }

    // Creates the window's logic and runs its start-up sequence.
    FrmSelect& Load() {
        form = std::make_unique<FrmSelect>(Platform(), Language());
        form->Load();
        return *form;
    }
    // Fresh start-up reads on these files, run ahead as the programs run them; the window of
    // any earlier reads goes with them.
    StartupReads& ReadAhead() {
        form.reset();
        reads = std::make_unique<StartupReads>(this->files, qpro, Language());
        reads->ReadAhead();
        return *reads;
    }
    // Starts the program on the reads ReadAhead made, as the programs start it.
    FrmSelect& LoadWithReads() {
        form = std::make_unique<FrmSelect>(Platform(), *reads);
        form->Load();
        return *form;
    }
    FrmSelectPlatform Platform() {
        return {lstLeft,  lstRight,    imgPreview, screen, window,
                controls, this->files, profile,    qpro};
    }
    static LanguageSettings Language() { return LanguageSettings{kTestPassPhrase, kTestSignature}; }
    // The settings file with the show order `order` (image numbers, from 1; at most 64) for
    // `imageCount` images, as a save writes it.
    void WriteOrder(int imageCount, const std::vector<std::int32_t>& order) {
        std::string ini =
            "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=" + std::to_string(imageCount) + "\r\n";
        for (std::size_t i = 0; i <= order.size(); ++i) {
            ini += "Sequence" + std::to_string(i + 1) + "=" +
                   std::to_string(i < order.size() ? order[i] : 0) + "\r\n";
        }
        WriteIni(ini);
    }
    // Starts the window over `images` with the show order `order` (as WriteOrder) and the
    // placeholder entry, and the user's selection `rightSelected` and `leftSelected`; counters
    // start at zero.
    FrmSelect& LoadWithOrder(const std::vector<std::string>& images,
                             const std::vector<std::int32_t>& order, int rightSelected,
                             int leftSelected) {
        AddImages(images);
        WriteOrder(static_cast<int>(images.size()), order);
        Load();
        lstRight.SetListIndex(rightSelected);
        lstLeft.SetListIndex(leftSelected);
        ResetCounters();
        return *form;
    }
    // Starts the program again on the same files: empty lists, a fresh window.
    FrmSelect& Restart() {
        lstLeft.Clear();
        lstRight.Clear();
        window = FakeWindow{};
        return Load();
    }
    // Presses OK: true when the program ended, false when it stayed open with a message.
    bool PressOk() {
        form->cmdOK_Click();
        return window.Ended();
    }
    // Event counters back to zero, so that a test sees only what its own action raised.
    void ResetCounters() {
        lstLeft.clickCount = lstLeft.dblClickCount = 0;
        lstRight.clickCount = lstRight.dblClickCount = 0;
        imgPreview.loads.clear();
        imgPreview.clearCount = 0;
    }
};

// The in-memory file system: the program's folder "/prog" and the Windows directory "/win".
struct FakeFolders {
    FakeFileSystem files;
    void Write(const std::string& path, const std::string& bytes) { files.AddFile(path, bytes); }
};

// The window's logic on fakes only.
using FormHarness = FormHarnessOn<FakeFolders>;

}  // namespace splash::testing
