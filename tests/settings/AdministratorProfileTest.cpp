/*
 * Checks when a refused save is handed to a privileged helper and what the caller gets back. The
 * fake file system produces the refusal through replaceFailure and replaceDenied, and a recording
 * helper keeps each request and returns a prepared answer. The first tests call the profile
 * directly, varying one condition or answer at a time. Later ones go through Ini and the form, so
 * that the request comes from a real show order and its effect can be compared with an ordinary
 * save.
 */
#include "settings/AdministratorProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/Ini.h"
#include "settings/IniProfile.h"
#include "settings/SaveRequest.h"
#include "support/FormHarness.h"
#include "support/ListBoxContents.h"
#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

using testing::FormHarness;
using testing::ListData;

// The one file the profile under test is built for; a save to another path must not reach the
// helper.
const std::string kPath = "/win/Vantory.INI";

// The helper as the program sees it: records each request and gives the answer it was told.
class RecordingHelper : public PrivilegedSave {
public:
    // The request is recorded whatever the answer, so a test can count requests even when the
    // helper gives none.
    std::optional<IoResult> Save(const std::string& request) override {
        requests.push_back(request);
        return answer;
    }

    std::vector<std::string> requests;
    // Empty, as it is until a test sets it, means that the rights were not given; a failed
    // IoResult means that the helper ran but could not save.
    std::optional<IoResult> answer;
};

// Members are initialised in the order declared and each profile is built from members above it,
// so this order must stay.
struct Parts {
    FakeFileSystem files;
    IniProfile own{files};
    RecordingHelper helper;
    AdministratorProfile profile{own, helper, kPath};
};

const ProfileEntries kOrder = {
    {"Initialized", "1"}, {"NumImagesOnDisk", "2"}, {"Sequence1", "2"}, {"Sequence2", "0"}};
// The entries of kOrder as the helper receives them: one key=value line each, in the same order,
// each ended by a newline. The two constants must change together.
const std::string kOrderRequest = "Initialized=1\nNumImagesOnDisk=2\nSequence1=2\nSequence2=0\n";

// Two rows reach the helper: the plain refusal and the same one with the section in capitals,
// since section names match in any letter case. Each remaining row breaks one condition: the save
// works, the failure is of another kind, or the file, the section or a key is not the program's.
TEST(AdministratorProfile, OnlyASaveRefusedForLackOfRightsGoesToTheHelper) {
    struct Row {
        const char* name;
        // Empty lets the fake's replacement succeed; otherwise this is the reason it reports.
        std::optional<std::string> failure;
        bool denied;
        std::string section;
        std::string path;
        ProfileEntries entries;
        bool helperAsked;
    };
    const std::vector<Row> rows = {
        {"own save succeeds", std::nullopt, false, "Splash", kPath, kOrder, false},
        {"refused for lack of rights", "Permission denied", true, "Splash", kPath, kOrder, true},
        {"section in another letter case", "Permission denied", true, "SPLASH", kPath, kOrder,
         true},
        {"failed for another reason", "No space left on device", false, "Splash", kPath, kOrder,
         false},
        {"another file", "Permission denied", true, "Splash", "/win/Other.INI", kOrder, false},
        {"another section", "Permission denied", true, "Display", kPath, kOrder, false},
        {"keys the program does not own",
         "Permission denied",
         true,
         "Splash",
         kPath,
         {{"Initialized", "1"}, {"Shell", "/bin/sh"}},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh parts for each row, so the request count starts at zero.
        Parts s;
        s.files.replaceFailure = row.failure;
        s.files.replaceDenied = row.denied;
        // The helper would say yes in every row, so asking it wrongly shows both as an extra
        // request and as a success.
        s.helper.answer = IoResult{};
        const IoResult result = s.profile.SaveEntries(row.section, row.entries, row.path);
        EXPECT_EQ(s.helper.requests.size(), row.helperAsked ? 1u : 0u);
        // For "another file" there is a failure and no helper, so the result must be a failure;
        // for "own save succeeds" the missing failure alone makes it ok.
        EXPECT_EQ(result.ok, !row.failure || row.helperAsked);
    }
}

TEST(AdministratorProfile, TheHelperGetsTheOrderAndItsAnswerStands) {
    struct Row {
        const char* name;
        // Empty makes the profile fall back to the refusal its own save met, as the last row
        // expects.
        std::optional<IoResult> answer;
        IoResult expected;
    };
    const std::vector<Row> rows = {
        {"saved", IoResult{}, IoResult{}},
        {"its save failed", IoResult{false, "No space left on device"},
         IoResult{false, "No space left on device"}},
        {"the rights were not given: the program's own failure", std::nullopt,
         IoResult{false, "Permission denied", true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Parts s;
        s.files.replaceFailure = "Permission denied";
        s.files.replaceDenied = true;
        s.helper.answer = row.answer;
        const IoResult result = s.profile.SaveEntries("Splash", kOrder, kPath);
        // Exactly one request in every row: a helper that fails or gives no answer is not asked
        // again.
        EXPECT_EQ(s.helper.requests, std::vector<std::string>{kOrderRequest});
        EXPECT_EQ(result.ok, row.expected.ok);
        EXPECT_EQ(result.reason, row.expected.reason);
        // The fake starts without this file and the recording helper writes nothing, so the file
        // must still be absent, even in the row that reports success.
        EXPECT_EQ(s.files.Contents(kPath), std::nullopt) << "the program wrote nothing itself";
    }
}

// Every order the window can save is taken by the helper, and the helper's save of it (the same
// save, from the request) writes the very bytes the program's own save would have written.
TEST(AdministratorProfile, EveryOrderTheWindowSavesReachesTheHelperWhole) {
    // A comment, spaces around "=", a second section and a last line without a line end: details
    // that both ways of saving must treat alike. Sequence70 lies above the image count in every
    // round but the last.
    const std::string before =
        "; kept\r\n[Splash]\r\nSequence1 = 9\r\nSequence70=5\r\n[Other]\r\nA=1";
    for (const int images : {0, 3, 64, 70}) {
        SCOPED_TRACE(std::to_string(images) + " images");
        std::vector<std::string> names;
        for (int i = 1; i <= images; ++i) {
            names.push_back("SPLASH" + std::to_string(i) + ".DAT");
        }
        // First path: the program's save is refused, and the request it sends instead is captured.
        Parts refused;
        refused.files.AddImages(names);
        refused.files.AddFile(kPath, before);
        refused.files.replaceFailure = "Permission denied";
        refused.files.replaceDenied = true;
        refused.helper.answer = IoResult{};
        Ini ini{refused.profile, refused.files};
        ini.IniPath = kPath;
        ini.ReadSequence();
        ASSERT_TRUE(ini.WriteSequence().ok);
        ASSERT_EQ(refused.helper.requests.size(), 1u);
        // Read back from the text, so a key or value that the request format cannot carry would
        // show up here.
        const auto entries = ParseSaveRequest(refused.helper.requests[0]).entries;
        ASSERT_TRUE(entries);

        // Second path: the parsed entries are saved to a copy of the same starting file. No images
        // are added, because this save works from the entries alone.
        FakeFileSystem helperFiles;
        helperFiles.AddFile(kPath, before);
        IniProfile helperProfile{helperFiles};
        ASSERT_TRUE(helperProfile.SaveEntries(kIniSection, *entries, kPath).ok);

        // The reference: the same images and starting file with no failure set, so the program's
        // own save goes through.
        FakeFileSystem ownFiles;
        ownFiles.AddImages(names);
        ownFiles.AddFile(kPath, before);
        IniProfile ownProfile{ownFiles};
        Ini own{ownProfile, ownFiles};
        own.IniPath = kPath;
        own.ReadSequence();
        ASSERT_TRUE(own.WriteSequence().ok);
        // Compares whole contents, so a difference in line ends or in the untouched section fails
        // as well.
        EXPECT_EQ(helperFiles.Contents(kPath), ownFiles.Contents(kPath));
    }
}

// Text, number and snapshot reads all find the 12 in the fake file, and none of them asks the
// helper.
TEST(AdministratorProfile, ReadsAreThePrograms) {
    Parts s;
    s.files.AddFile(kPath, "[Splash]\r\nSequence1=12\r\n");
    EXPECT_EQ(s.profile.GetPrivateProfileString("Splash", "Sequence1", "", 4, kPath), "12");
    EXPECT_EQ(s.profile.GetPrivateProfileInt("Splash", "Sequence1", 0, kPath), 12);
    EXPECT_EQ(s.profile.TakeSnapshot(kPath)->GetPrivateProfileInt("Splash", "Sequence1", 0), 12);
    EXPECT_TRUE(s.helper.requests.empty());
}

// The window over the profile: a helper that saves ends the program as the program's own save
// does; one whose rights were not given leaves the window open with the order, saying why.
TEST(AdministratorProfile, OkWithTheHelperEndsOrStaysOpenAsAnySave) {
    for (const bool given : {true, false}) {
        SCOPED_TRACE(given ? "rights given" : "rights not given");
        FormHarness h;
        RecordingHelper helper;
        helper.answer = given ? std::optional<IoResult>(IoResult{}) : std::nullopt;
        AdministratorProfile profile(h.profile, helper, h.IniPath());
        h.AddImages({"SPLASH1.DAT", "SPLASH2.DAT"});
        // The form is built here so that it gets the profile with the helper in place of the
        // harness's own.
        h.form = std::make_unique<FrmSelect>(
            FrmSelectPlatform{h.lstLeft, h.lstRight, h.imgPreview, h.screen, h.window, h.controls,
                              h.files, profile, h.qpro},
            LanguageSettings{testing::kTestPassPhrase, testing::kTestSignature});
        h.form->Load();
        // Set after Load, so the refusal is in place for the save that PressOk makes.
        h.files.replaceFailure = "Permission denied";
        h.files.replaceDenied = true;

        EXPECT_EQ(h.PressOk(), given);
        // The same request is expected in both rounds, since the helper is asked before it is
        // known whether the rights are given.
        EXPECT_EQ(helper.requests,
                  std::vector<std::string>{"Initialized=1\nNumImagesOnDisk=2\nSequence1=1\n"
                                           "Sequence2=2\nSequence3=0\n"});
        if (given) {
            EXPECT_TRUE(h.window.messages.empty());
        } else {
            // An assertion that ends the test, because the next line reads the first message.
            ASSERT_EQ(h.window.messages.size(), 1u);
            EXPECT_EQ(h.window.messages[0].prompt, "The show order could not be saved to " +
                                                       h.IniPath() + ": Permission denied.");
            // The list still holds the numbers sent as Sequence1 to Sequence3, so the user's order
            // is not lost.
            EXPECT_EQ(ListData(h.lstRight), (std::vector<std::int32_t>{1, 2, 0}));
        }
    }
}

}  // namespace
}  // namespace splash
