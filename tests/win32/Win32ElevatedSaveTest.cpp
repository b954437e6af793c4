#include "win32/Win32Api.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "app/Layout.h"
#include "settings/AdministratorProfile.h"
#include "settings/Ini.h"
#include "settings/SaveRequest.h"
#include "support/FormHarness.h"
#include "support/ListBoxContents.h"
#include "win32/Win32ElevatedSave.h"
#include "win32/Win32Handles.h"
#include "win32/Win32SaveMode.h"
#include "win32/Win32Text.h"

namespace splash::testing {
namespace {

const std::string kOldIni =
    "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=2\r\nSequence2=0\r\n";

// What the stand-in for ShellExecuteExW was asked, and how it answers: as the save mode run with
// an administrator's rights (over `saveModeFiles`), or as a consent that was refused.
struct StandIn {
    std::vector<ElevationRequest> requests;
    std::vector<bool> ownerEnabled;
    bool consent = true;
    Win32FileSystem* saveModeFiles = nullptr;
};
StandIn standIn;

std::optional<DWORD> RunAsStandIn(const ElevationRequest& request) {
    standIn.requests.push_back(request);
    standIn.ownerEnabled.push_back(IsWindowEnabled(request.owner) != 0);
    if (!standIn.consent) {
        return std::nullopt;  // ERROR_CANCELLED
    }
    const auto arguments = SaveModeArguments(L"\"" + request.file + L"\" " + request.parameters);
    if (!arguments) {
        return std::nullopt;
    }
    // The save mode's rights are an administrator's: its save is not refused.
    RefuseSavesForLackOfRights(false);
    const int status = RunSaveMode(*arguments, *standIn.saveModeFiles);
    RefuseSavesForLackOfRights(true);
    return static_cast<DWORD>(status);
}

// The window's logic on Windows files whose own save the system refuses for lack of rights, with
// the program's profile: the refused save goes to the save mode, started with "runas".
class Win32ElevatedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        standIn = StandIn{};
        standIn.saveModeFiles = &h_.files;
        previous_ = SetElevatedRunner(&RunAsStandIn);
        RefuseSavesForLackOfRights(true);
        h_.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        h_.WriteIni(kOldIni);
        form_.emplace(FrmSelectPlatform{h_.lstLeft, h_.lstRight, h_.imgPreview, h_.screen,
                                        h_.window, h_.controls, h_.files, profile_, h_.qpro},
                      LanguageSettings{kTestPassPhrase, kTestSignature});
        form_->Load();
    }
    void TearDown() override {
        RefuseSavesForLackOfRights(false);
        SetElevatedRunner(previous_);
    }

    FormHarnessOn<Win32Folders> h_;
    TestParent owner_;
    IniProfile own_{h_.files};
    Win32ElevatedSave elevated_{"C:\\Program Files\\Splash\\splash-select.exe", owner_.Handle()};
    AdministratorProfile profile_{own_, elevated_,
                                  Ini(own_, h_.files).GetWindowsDir() + kIniFileName};
    std::optional<FrmSelect> form_;
    ElevatedRunner previous_ = nullptr;
};

TEST_F(Win32ElevatedSaveTest, ConsentGivenTheSaveModeSavesAndTheWindowEnds) {
    using Operation = FakeFormControls::Operation;
    EXPECT_EQ(h_.controls.CallsOf(Operation::SetControlElevationRequired),
              (std::vector<FakeFormControls::Call>{
                  {Operation::SetControlElevationRequired, ControlPosition("cmdOK"), "true"}}))
        << "OK carries the shield";
    form_->cmdReset_Click();
    form_->cmdOK_Click();

    ASSERT_EQ(standIn.requests.size(), 1u);
    EXPECT_EQ(Narrow(standIn.requests[0].verb), "runas");
    EXPECT_EQ(Narrow(standIn.requests[0].file), "C:\\Program Files\\Splash\\splash-select.exe");
    EXPECT_EQ(Narrow(standIn.requests[0].parameters),
              "--save Initialized=1 NumImagesOnDisk=2 Sequence1=1 Sequence2=2 Sequence3=0");
    EXPECT_EQ(standIn.ownerEnabled, std::vector<bool>{false}) << "disabled while it runs";
    EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));
    EXPECT_TRUE(h_.window.Ended());
    EXPECT_TRUE(h_.window.messages.empty());
    EXPECT_EQ(h_.Ini(),
              "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=2\r\nSequence1=1\r\n"
              "Sequence2=2\r\nSequence3=0\r\n");
}

TEST_F(Win32ElevatedSaveTest, ConsentRefusedTheWindowStaysOpenWithTheOrderAndTheOldFile) {
    standIn.consent = false;
    form_->cmdReset_Click();
    form_->cmdOK_Click();

    EXPECT_EQ(standIn.requests.size(), 1u);
    EXPECT_FALSE(h_.window.Ended());
    ASSERT_EQ(h_.window.messages.size(), 1u);
    EXPECT_EQ(h_.window.messages[0].prompt, "The show order could not be saved to " + h_.IniPath() +
                                                ": " + SystemMessage(ERROR_ACCESS_DENIED) + ".");
    EXPECT_EQ(h_.Ini(), kOldIni);
    EXPECT_EQ(ListData(h_.lstRight), (std::vector<std::int32_t>{1, 2, 0}));
    EXPECT_TRUE(IsWindowEnabled(owner_.Handle()));

    standIn.consent = true;
    form_->cmdOK_Click();
    EXPECT_TRUE(h_.window.Ended()) << "asked again, and given";
}

// A shown window that says when it has painted.
class PaintingWindow {
public:
    PaintingWindow() {
        static const ATOM windowClass = [] {
            WNDCLASSW description{};
            description.lpfnWndProc = &Procedure;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = L"SplashTestPaintingWindow";
            return RegisterClassW(&description);
        }();
        window_.reset(CreateWindowExW(0, MAKEINTATOM(windowClass), L"painting", WS_OVERLAPPEDWINDOW,
                                      0, 0, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                      nullptr));
        ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
        UpdateWindow(window_.get());
        ResetEvent(painted_);
    }
    HWND Handle() const { return window_.get(); }
    // Whether the window painted within `milliseconds` of being told it must.
    static bool PaintsAgainWithin(HWND window, DWORD milliseconds) {
        InvalidateRect(window, nullptr, FALSE);
        return WaitForSingleObject(painted_, milliseconds) == WAIT_OBJECT_0;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint{};
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            SetEvent(painted_);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static inline HANDLE painted_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    UniqueWindow window_;
};

// What the program's runner handed the stand-in for ShellExecuteExW.
struct ShellCall {
    std::wstring verb;
    std::wstring file;
    std::wstring parameters;
    bool paintedMeanwhile = false;
};
ShellCall shellCall;

// Windows asks for consent for as long as the user takes, and then it is refused.
BOOL WINAPI AskForConsentThenRefuse(SHELLEXECUTEINFOW* info) {
    shellCall = {info->lpVerb, info->lpFile, info->lpParameters,
                 PaintingWindow::PaintsAgainWithin(info->hwnd, 5000)};
    SetLastError(ERROR_CANCELLED);
    return FALSE;
}

TEST(Win32RunElevated, TheWindowPaintsWhileWindowsAsksForConsent) {
    const PaintingWindow owner;
    const ShellExecutor previous = SetShellExecutor(&AskForConsentThenRefuse);
    const std::optional<DWORD> status =
        RunElevated({L"runas", L"C:\\Program Files\\Splash\\splash-select.exe",
                     L"--save Initialized=1", owner.Handle()});
    SetShellExecutor(previous);
    EXPECT_EQ(status, std::nullopt) << "refused: the save mode did not run";
    EXPECT_EQ(Narrow(shellCall.verb), "runas");
    EXPECT_EQ(Narrow(shellCall.file), "C:\\Program Files\\Splash\\splash-select.exe");
    EXPECT_EQ(Narrow(shellCall.parameters), "--save Initialized=1");
    EXPECT_TRUE(shellCall.paintedMeanwhile) << "the window did not paint while Windows asked";
}

// The save mode started, but its process cannot be waited for: a handle without the right to.
BOOL WINAPI StartWhatCannotBeWaitedFor(SHELLEXECUTEINFOW* info) {
    return DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(),
                           &info->hProcess, PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0);
}

// A wait that fails ends as a save mode that did not run: the window says that the order was not
// saved and keeps it, enabled again, rather than waiting on for ever.
TEST(Win32RunElevated, AWaitThatFailsEndsAsASaveModeThatDidNotRun) {
    struct Outcome {
        std::optional<IoResult> saved = IoResult{};
        bool enabledAfter = false;
    };
    const ElevatedRunner previousRunner = SetElevatedRunner(&RunElevated);
    const ShellExecutor previous = SetShellExecutor(&StartWhatCannotBeWaitedFor);
    // On a thread of its own, windows and all, so that a wait that never ends fails the test.
    struct Saving {
        static DWORD WINAPI Run(void* outcome) {
            TestParent owner;
            Win32ElevatedSave save("C:\\Program Files\\Splash\\splash-select.exe", owner.Handle());
            auto& into = *static_cast<Outcome*>(outcome);
            into.saved = save.Save(SaveRequestText({{"Initialized", "1"},
                                                    {"NumImagesOnDisk", "1"},
                                                    {"Sequence1", "1"},
                                                    {"Sequence2", "0"}}));
            into.enabledAfter = IsWindowEnabled(owner.Handle()) != FALSE;
            return 0;
        }
    };
    auto* outcome = new Outcome;  // left to a thread that never ends, if it does not
    HANDLE thread = CreateThread(nullptr, 0, &Saving::Run, outcome, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    const bool ended = WaitForSingleObject(thread, 20000) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateThread(thread, 1);
    }
    CloseHandle(thread);
    SetShellExecutor(previous);
    SetElevatedRunner(previousRunner);
    ASSERT_TRUE(ended) << "the window waits for ever";
    EXPECT_FALSE(outcome->saved.has_value()) << "the window's own words: not saved";
    EXPECT_TRUE(outcome->enabledAfter);
    delete outcome;
}

// The save mode as the program starts it: its arguments are found in the command line as Windows
// gives it, and only a "--save" start is one.
TEST(Win32SaveMode, FindsItsArgumentsInTheCommandLine) {
    struct Row {
        const char* name;
        std::wstring commandLine;
        std::optional<std::vector<std::string>> arguments;
    };
    const std::vector<Row> rows = {
        {"the window", L"splash-select.exe", std::nullopt},
        {"a quoted program name with blanks",
         L"\"C:\\Program Files\\Splash\\splash-select.exe\" --save Initialized=1 Sequence1=0",
         std::vector<std::string>{"Initialized=1", "Sequence1=0"}},
        {"blanks between", L"splash-select.exe  --save\tInitialized=1   Sequence1=0 ",
         std::vector<std::string>{"Initialized=1", "Sequence1=0"}},
        {"nothing after --save", L"splash-select.exe --save", std::vector<std::string>{}},
        {"--save not first", L"splash-select.exe Initialized=1 --save", std::nullopt},
        {"another option", L"splash-select.exe --saved", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SaveModeArguments(row.commandLine), row.arguments);
    }
}

// The save mode writes byte for byte what the window's own save writes, and refuses anything
// else with the file untouched.
TEST(Win32SaveMode, WritesWhatTheWindowWritesAndRefusesTheRest) {
    Win32Folders folders;
    const std::string ini = folders.settingsFolder + "\\Vantory.INI";
    const std::string before = "; kept\r\n[Splash]\r\nInitialized=1\r\nSequence1=2\r\n";
    const ProfileEntries order{{"Initialized", "1"},
                               {"NumImagesOnDisk", "2"},
                               {"Sequence1", "2"},
                               {"Sequence2", "1"},
                               {"Sequence3", "0"}};
    folders.Write(ini, before);
    IniProfile profile(folders.files);
    ASSERT_TRUE(profile.SaveEntries(kIniSection, order, ini).ok);
    const std::optional<std::string> windowSaved = folders.files.ReadFile(ini, 1000);

    folders.Write(ini, before);
    EXPECT_EQ(RunSaveMode(SaveRequestArguments(order), folders.files), kPrivilegedSaveSaved);
    EXPECT_EQ(folders.files.ReadFile(ini, 1000), windowSaved);

    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{}, std::vector<std::string>{"C:\\Windows\\win.ini"},
          std::vector<std::string>{"Initialized=1", "NumImagesOnDisk=2", "Sequence1=1000",
                                   "Sequence2=0"},
          std::vector<std::string>{"Initialized=1\nShell=1", "NumImagesOnDisk=2", "Sequence1=0"}}) {
        folders.Write(ini, before);
        EXPECT_EQ(RunSaveMode(refused, folders.files), kPrivilegedSaveRefused);
        EXPECT_EQ(folders.files.ReadFile(ini, 1000), before);
    }
}

}  // namespace
}  // namespace splash::testing
