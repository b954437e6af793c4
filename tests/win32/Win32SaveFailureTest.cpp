#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <string>

#include "Win32TestSupport.h"
#include "support/FormHarness.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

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
        FormHarnessOn<Win32Folders> h;
        h.AddImages({"SPLASH1.DAT"});
        const std::string ini = h.IniPath();
        row.fault(ini);
        h.Load();

        h.form->cmdOK_Click();

        EXPECT_FALSE(h.window.Ended());
        ASSERT_EQ(h.window.messages.size(), 1u);
        EXPECT_EQ(h.window.messages[0].prompt, "The show order could not be saved to " + ini +
                                                   ": " + SystemMessage(row.error) + ".");
        SetFileAttributesW(Widen(ini).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

}  // namespace
}  // namespace splash::testing
