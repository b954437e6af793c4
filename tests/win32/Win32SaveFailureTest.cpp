#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>

#include "Win32TestSupport.h"
#include "app/FrmSelect.h"
#include "platform/qpro/QPro.h"
#include "settings/IniProfile.h"
#include "support/BitmapWriter.h"
#include "tests/fakes/FakeFormControls.h"
#include "tests/fakes/FakeImageControl.h"
#include "tests/fakes/FakeListBox.h"
#include "tests/fakes/FakeScreen.h"
#include "tests/fakes/FakeWindow.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// The settings file in the test's folder rather than the Windows directory.
class TestFiles : public Win32FileSystem {
public:
    using Win32FileSystem::Win32FileSystem;
    std::string WindowsDirectory() const override { return ProgramFolder(); }
};

// A save that Windows refuses: the message names the settings file once and gives the system's
// reason, in the words of the system the program runs on.
TEST(Win32SaveFailure, TheMessageNamesTheFileOnceWithTheSystemsReason) {
    struct Row {
        const char* name;
        DWORD error;
        void (*fault)(const std::string& ini);
    };
    const Row rows[] = {
        {"Vantory.INI is a folder", ERROR_DIRECTORY,
         [](const std::string& ini) { CreateDirectoryW(Widen(ini).c_str(), nullptr); }},
        {"Vantory.INI is read-only", ERROR_ACCESS_DENIED,
         [](const std::string& ini) {
             WriteWholeFile(ini, "[Splash]\r\n");
             SetFileAttributesW(Widen(ini).c_str(), FILE_ATTRIBUTE_READONLY);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WindowsTempDir folder;
        ASSERT_TRUE(WriteBytes(folder / "SPLASH1.DAT", BitmapBytes(Bitmap(4, 2))));
        const std::string ini = folder / "Vantory.INI";
        row.fault(ini);
        TestFiles files{folder.Path()};
        FakeListBox lstLeft;
        FakeListBox lstRight;
        FakeImageControl imgPreview;
        FakeScreen screen;
        FakeWindow window;
        FakeFormControls controls;
        IniProfile profile{files};
        QPro qpro{files};
        FrmSelect form{FrmSelectPlatform{lstLeft, lstRight, imgPreview, screen, window, controls,
                                         files, profile, qpro}};
        form.Load();

        form.cmdOK_Click();

        EXPECT_FALSE(window.Ended());
        ASSERT_EQ(window.messages.size(), 1u);
        EXPECT_EQ(window.messages[0].prompt, "The show order could not be saved to " + ini + ": " +
                                                 SystemMessage(row.error) + ".");
        SetFileAttributesW(Widen(ini).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

}  // namespace
}  // namespace splash::testing
