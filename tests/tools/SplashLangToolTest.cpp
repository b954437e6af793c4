#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Accessibility.h"
#include "lang/Language.h"
#include "lang/Windows1252.h"
#include "platform/qpro/QPro.h"
#include "posix/PosixFileSystem.h"
#include "splash/BuildSettings.h"
#include "support/TempDir.h"
#include "tests/fakes/FakeFormControls.h"

namespace splash {
namespace {

namespace fs = std::filesystem;

// The tool lies in the build's bin folder, beside the folder of this test executable;
// SPLASH_LANG_TOOL names it elsewhere.
std::string ToolPath() {
    if (const char* path = std::getenv("SPLASH_LANG_TOOL")) {
        return path;
    }
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin" / "splash-lang")
        .string();
}

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class SplashLangTool : public ::testing::Test {
protected:
    testing::TempDir dir;

    void SetUp() override {
        ASSERT_TRUE(fs::exists(ToolPath())) << "build splash-lang first: " << ToolPath();
    }

    ToolRun Tool(const std::vector<std::string>& args) {
        std::string command = Quoted(ToolPath());
        for (const auto& arg : args) {
            command += " " + Quoted(arg);
        }
        command += " >" + Quoted(dir / "stdout") + " 2>" + Quoted(dir / "stderr");
        const int status = std::system(command.c_str());
        ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, *dir.Read("stdout"),
                    *dir.Read("stderr")};
        EXPECT_EQ(run.out.find(build::kPassPhrase), std::string::npos);
        EXPECT_EQ(run.err.find(build::kPassPhrase), std::string::npos);
        return run;
    }

    // The table the program builds from TAMBRELLO.LNG in the temporary folder.
    std::vector<LangEntry> LoadAsTheProgramDoes() {
        PosixFileSystem files(dir.Path());
        QPro qpro(files);
        Language language(files, qpro, build::kPassPhrase, build::kHeaderSignature);
        language.LoadLanguageFile("TAMBRELLO.LNG");
        return language.LangTable();
    }
};

const std::string kPlain =
    "frmSelect,frmSelect,S\xC3\xA9lection des \xC3\xA9"
    "crans\r\n"
    "frmSelect,cmdOK.ToolTipText,Enregistrer l\xE2\x80\x99ordre \xE2\x82\xAC\r\n"
    "NoImages,Text,Aucune image\\rtrouv\xC3\xA9"
    "e.\r\n";

TEST_F(SplashLangTool, MakesAFileTheProgramLoadsAndShowsItsPlainTextBack) {
    const std::string plainPath = dir.Write("fr.txt", kPlain);
    const ToolRun made = Tool({"make", plainPath, dir / "TAMBRELLO.LNG"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.err, "");

    const std::string file = *dir.Read("TAMBRELLO.LNG");
    // Windows-1252 has one byte for each of the three é, the ’ and the €.
    EXPECT_EQ(file.size(), 3 + kPlain.size() - 3 - 2 - 2);
    EXPECT_EQ(file.find("frmSelect"), std::string::npos) << "enciphered";
    EXPECT_EQ(LoadAsTheProgramDoes(),
              (std::vector<LangEntry>{
                  {"frmselect", "frmselect",
                   "S\xC3\xA9lection des \xC3\xA9"
                   "crans",
                   ""},
                  {"frmselect", "cmdok", "", "Enregistrer l\xE2\x80\x99ordre \xE2\x82\xAC"},
                  {"noimages", "text",
                   "Aucune image\r\ntrouv\xC3\xA9"
                   "e.",
                   ""}}));

    const ToolRun shown = Tool({"show", dir / "TAMBRELLO.LNG"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, kPlain);
    EXPECT_EQ(*dir.Read("fr.txt"), kPlain);

    dir.Write("fr.txt", "\xEF\xBB\xBFNoImages,x,y\r\n");
    ASSERT_EQ(Tool({"make", plainPath, dir / "TAMBRELLO.LNG"}).exitCode, 0) << "replaces";
    EXPECT_EQ(LoadAsTheProgramDoes(), (std::vector<LangEntry>{{"noimages", "x", "y", ""}}))
        << "a byte order mark is no part of the text";
}

TEST_F(SplashLangTool, FailsClearlyAndWritesNothingWhenItCannotDoItsWork) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    };
    const std::string plain = dir.Write("plain.txt", "a,b,c\r\n");
    const std::string notUtf8 = dir.Write("latin1.txt", "a,b,c\r\na,b,\xE9t\xE9\r\n");
    const std::string lacking = dir.Write("hu.txt", "a,b,c\r\n\r\na,b,\xC5\x91\r\n");
    const std::string output = dir / "out.LNG";
    const std::vector<Row> rows = {
        {"no arguments", {}, 2, "usage"},
        {"unknown command", {"mix", plain}, 2, "usage"},
        {"missing input", {"make", dir / "none.txt", output}, 1, "none.txt"},
        {"input is a folder", {"make", dir.Path(), output}, 1, "cannot find"},
        {"output is the input", {"make", plain, plain}, 1, "is the input"},
        {"output folder missing", {"make", plain, dir / "no/such/out.LNG"}, 1, "cannot write"},
        {"output is a folder", {"make", plain, dir.Path()}, 1, "cannot write"},
        {"not UTF-8", {"make", notUtf8, output}, 1, "line 2: not valid UTF-8"},
        {"character outside Windows-1252", {"make", lacking, output}, 1, "line 3: the character"},
        {"show a missing file", {"show", dir / "none.LNG"}, 1, "none.LNG"},
        {"show a plain text", {"show", plain}, 1, "header does not match"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ToolRun run = Tool(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(output));
        EXPECT_EQ(*dir.Read("plain.txt"), "a,b,c\r\n");
    }
}

TEST_F(SplashLangTool, WarnsAboutLinesTheProgramWouldJoinOrIgnore) {
    const std::string plain = dir.Write("plain.txt", "a,b,1\nc,d,2\r\ne,f,3");
    const ToolRun run = Tool({"make", plain, dir / "TAMBRELLO.LNG"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("line 1 ends in a lone LF"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("last line has no line break"), std::string::npos) << run.err;
    EXPECT_EQ(LoadAsTheProgramDoes(), (std::vector<LangEntry>{{"a", "b", "1\nc,d,2", ""}}));
}

// The repo's example translation.
std::string ExampleTranslation() {
    return (fs::path(SPLASH_SOURCE_DIR) / "translations" / "example-fr.txt").string();
}

TEST_F(SplashLangTool, TheExampleTranslationCoversTheWholeWindowAndTheMessage) {
    const ToolRun made = Tool({"make", ExampleTranslation(), dir / "TAMBRELLO.LNG"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.err, "") << "no warnings";

    PosixFileSystem files(dir.Path());
    QPro qpro(files);
    Language language(files, qpro, build::kPassPhrase, build::kHeaderSignature);
    language.LoadLanguageFile("TAMBRELLO.LNG");
    FakeFormControls window;
    window.caption = "Mordavel";
    const std::vector<std::string> names = {"cmdReset",     "Frame1",      "cmdUp",    "cmdDown",
                                            "cmdFromRight", "cmdFromLeft", "lblRight", "lblLeft",
                                            "cmdCancel",    "cmdOK"};
    for (const auto& name : names) {
        window.AddControl(name.starts_with("cmd")   ? ControlKind::PushButton
                          : name.starts_with("lbl") ? ControlKind::Label
                                                    : ControlKind::Frame,
                          name);
    }
    language.ApplyLanguage(window);

    EXPECT_NE(window.caption, "Mordavel");
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const auto& control = window.controls[i];
        const bool designedEmpty =
            names[i] == "Frame1" || names[i] == "cmdUp" || names[i] == "cmdDown";
        EXPECT_EQ(control.caption.empty(), designedEmpty);
        EXPECT_EQ(control.toolTipText.empty(), names[i] == "Frame1");
        const auto calls = window.CallsOf(FakeFormControls::Operation::SetControlToolTipText);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [&](const auto& call) { return call.position == int(i); }),
                  1)
            << "every control is named in the file";
    }
    EXPECT_NE(language.LangText("NoImages").find("\r\n"), std::string::npos);
    EXPECT_EQ(language.LangText("MessageBox"), "Mordavel");
}

TEST_F(SplashLangTool, TheExampleTranslationGivesEveryTextAScreenReaderHears) {
    const ToolRun made = Tool({"make", ExampleTranslation(), dir / "TAMBRELLO.LNG"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    PosixFileSystem files(dir.Path());
    QPro qpro(files);
    Language language(files, qpro, build::kPassPhrase, build::kHeaderSignature);
    language.LoadLanguageFile("TAMBRELLO.LNG");

    for (const AccessibleText& text : kAccessibleTexts) {
        const std::string item = LowerUtf8(std::string(text.control) + "." +
                                           std::string(text.property));
        SCOPED_TRACE(item);
        const auto& table = language.LangTable();
        const auto entry = std::find_if(table.begin(), table.end(), [&](const LangEntry& e) {
            return e.Section == "frmselect" && e.Item == item;
        });
        ASSERT_NE(entry, table.end());
        EXPECT_FALSE(entry->Text.empty());
        EXPECT_NE(entry->Text, text.english);
    }
}

}  // namespace
}  // namespace splash
