#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Win32ConsoleProgram.h"
#include "Win32TestSupport.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Handles.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

// A plain text with letters beyond ASCII that Windows-1252 holds: é, ’ and €.
const std::string kPlain =
    "frmSelect,frmSelect,S\xC3\xA9lection des \xC3\xA9"
    "crans\r\n"
    "frmSelect,cmdOK.ToolTipText,Enregistrer l\xE2\x80\x99ordre \xE2\x82\xAC\r\n";

// File names beyond the ANSI code page of any one language: Greek, Cyrillic, the euro sign.
const std::string kPlainName = "\xCE\xBA\xCE\xB5\xCE\xAF\xCE\xBC\xCE\xB5\xCE\xBD\xCE\xBF.txt";
const std::string kLanguageName = "\xD1\x8F\xD0\xB7\xD1\x8B\xD0\xBA \xE2\x82\xAC.LNG";

ConsoleRun RunTool(const WindowsTempDir& folder, const std::vector<std::string>& args,
                   HANDLE out = nullptr) {
    return RunConsoleProgram(SPLASH_LANG_PROGRAM, folder, args, out);
}

TEST(Win32SplashLang, MakesAndShowsFilesWhoseNamesGoBeyondTheAnsiCodePage) {
    WindowsTempDir folder;
    ASSERT_TRUE(WriteWholeFile(folder / kPlainName, kPlain));

    const ConsoleRun made = RunTool(folder, {"make", kPlainName, kLanguageName});
    EXPECT_EQ(made.exitCode, 0u) << made.err;
    EXPECT_EQ(made.err, "");
    Win32FileSystem files(folder.Path());
    EXPECT_TRUE(files.IsOrdinaryFile(folder / kLanguageName));

    // Redirected, the output is the plain text's UTF-8 bytes, line ends as they were.
    const ConsoleRun shown = RunTool(folder, {"show", folder / kLanguageName});
    EXPECT_EQ(shown.exitCode, 0u) << shown.err;
    EXPECT_EQ(shown.out, kPlain);
    EXPECT_EQ(shown.err, "");
}

TEST(Win32SplashLang, NamesAMissingFileAsGiven) {
    WindowsTempDir folder;
    const ConsoleRun run = RunTool(folder, {"show", kLanguageName});
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "splash-lang: cannot find " + kLanguageName +
                           " (no such file, or not an ordinary file)\n");
}

TEST(Win32SplashLang, PrintsItsUsageWhenAskedForIt) {
    WindowsTempDir folder;
    const ConsoleRun run = RunTool(folder, {"--help"});
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.out.starts_with("usage: splash-lang make")) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(Win32SplashLang, NeverWritesOverItsInputUnderAnyOfItsNames) {
    struct Row {
        const char* name;
        std::string output;
    };
    const Row rows[] = {
        {"the same name", kPlainName},
        {"another spelling of the name",
         ".\\" + kPlainName.substr(0, kPlainName.size() - 4) + ".TXT"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WindowsTempDir folder;
        ASSERT_TRUE(WriteWholeFile(folder / kPlainName, kPlain));
        const ConsoleRun run = RunTool(folder, {"make", kPlainName, row.output});
        EXPECT_EQ(run.exitCode, 1u);
        EXPECT_NE(run.err.find("is the input"), std::string::npos) << run.err;
        EXPECT_EQ(Win32FileSystem(folder.Path()).ReadFile(folder / kPlainName, 1000), kPlain);
    }
}

// Shows the language file named by SPLASH_CONSOLE_TEST (in the working folder) through the tool,
// its output on a screen buffer of this process's console, and reads the buffer back. It needs a
// console of its own, which the test below starts it in; it does not run with the others.
TEST(Win32SplashLang, DISABLED_ConsoleOfItsOwn) {
    const std::wstring name(_wgetenv(L"SPLASH_CONSOLE_TEST") ? _wgetenv(L"SPLASH_CONSOLE_TEST")
                                                             : L"");
    ASSERT_FALSE(name.empty()) << "started by WritesCharactersToAConsole only";
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    UniqueFile screen(CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                                CONSOLE_TEXTMODE_BUFFER, nullptr));
    ASSERT_TRUE(screen.Valid()) << SystemMessage(GetLastError());
    WindowsTempDir folder;
    const ConsoleRun shown = RunTool(folder, {"show", Narrow(name)}, screen.Get());
    EXPECT_EQ(shown.exitCode, 0u) << shown.err;
    const std::wstring expected = Widen(kPlain.substr(0, kPlain.find('\r')));
    std::wstring firstLine(expected.size(), L'\0');
    DWORD read = 0;
    ASSERT_TRUE(ReadConsoleOutputCharacterW(
        screen.Get(), firstLine.data(), static_cast<DWORD>(firstLine.size()), COORD{0, 0}, &read));
    EXPECT_EQ(Narrow(firstLine), Narrow(expected));
}

// In a console the text goes in as characters, whatever the console's code page. The check
// above runs in a copy of this test program started with a new console of its own.
TEST(Win32SplashLang, WritesCharactersToAConsole) {
    WindowsTempDir folder;
    ASSERT_TRUE(WriteWholeFile(folder / kPlainName, kPlain));
    ASSERT_EQ(RunTool(folder, {"make", kPlainName, kLanguageName}).exitCode, 0u);

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring commandLine = L"\"" + std::wstring(self) +
                                     L"\" --gtest_also_run_disabled_tests"
                                     L" --gtest_filter=Win32SplashLang.DISABLED_ConsoleOfItsOwn";
    SetEnvironmentVariableW(L"SPLASH_CONSOLE_TEST", Widen(folder / kLanguageName).c_str());
    DWORD exitCode = 1;
    const bool ran = RunToEnd(commandLine, folder, nullptr, exitCode, CREATE_NEW_CONSOLE);
    SetEnvironmentVariableW(L"SPLASH_CONSOLE_TEST", nullptr);
    ASSERT_TRUE(ran);
    EXPECT_EQ(exitCode, 0u) << Win32FileSystem(folder.Path())
                                   .ReadFile(folder / "stdout", 1 << 20)
                                   .value_or("<no output>");
}

}  // namespace
}  // namespace splash::testing
