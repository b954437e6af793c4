/*
 * Runs the built splash-lang tool as a separate program and checks its exit code, its two output
 * streams and the files it leaves in a temporary folder. What the tool makes is then loaded
 * through the program's own Language class, with the pass phrase and header signature of the
 * build, so tool and program have to agree on the file format. Most tests go the same way: write a
 * UTF-8 plain text, make TAMBRELLO.LNG from it, load that file, and in some cases show it as plain
 * text again. The last tests put the repo's example translations through the same path and check
 * that they cover the window, the messages and the screen reader texts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/Accessibility.h"
#include "app/FrmSelect.h"
#include "lang/CodePage.h"
#include "lang/Language.h"
#include "lang/Windows1252.h"
#include "platform/qpro/QPro.h"
#include "posix/PosixFileSystem.h"
#include "settings/IniProfile.h"
#include "splash/BuildSettings.h"
#include "support/BitmapWriter.h"
#include "support/BuiltTool.h"
#include "support/TempDir.h"
#include "tests/fakes/FakeFormControls.h"
#include "tests/fakes/FakeImageControl.h"
#include "tests/fakes/FakeListBox.h"
#include "tests/fakes/FakeScreen.h"
#include "tests/fakes/FakeWindow.h"

namespace splash {
namespace {

namespace fs = std::filesystem;

std::string ToolPath() {
    return testing::BuiltToolPath("splash-lang", "SPLASH_LANG_TOOL");
}

using testing::ToolRun;

class SplashLangTool : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so each one starts with an empty
    // folder, and a TAMBRELLO.LNG made by one test can't be loaded by another.
    testing::TempDir dir;

    // A fatal failure in SetUp keeps the test body from running, so a tool that was not built
    // gives this one message instead of a row of puzzling failures.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ToolPath())) << "build splash-lang first: " << ToolPath();
    }

    // The tests here start the tool through this method, so every run, failed ones included, is
    // also checked for printing the pass phrase. Both checks are EXPECTs, which lets the run still
    // be returned and judged by the caller.
    ToolRun Tool(const std::vector<std::string>& args) {
        const ToolRun run = testing::RunTool(ToolPath(), args, dir);
        EXPECT_EQ(run.out.find(build::kPassPhrase), std::string::npos);
        EXPECT_EQ(run.err.find(build::kPassPhrase), std::string::npos);
        return run;
    }

    // The table the program builds from TAMBRELLO.LNG in the temporary folder, reading the texts
    // in `codePage` (the Windows program on a system of that code page, or the Linux program
    // built for it).
    std::vector<LangEntry> LoadAsTheProgramDoes(int codePage = 1252) {
        // The three objects build on one another, files first, so their order matters. The table
        // is returned by value because the Language that built it goes at the end of the method.
        PosixFileSystem files(dir.Path());
        QPro qpro(files);
        Language language(files, qpro, build::kPassPhrase, build::kHeaderSignature,
                          DecoderFor(codePage));
        language.LoadLanguageFile("TAMBRELLO.LNG");
        return language.LangTable();
    }
};

// Some literals are cut in two after \xA9 because a hex escape takes in every hex digit that
// follows: the "c" of "crans" or the "e" of "e." would become part of the number. The doubled
// backslash in the last line puts a backslash and an "r" into the file, which loading turns into a
// CR LF.
const std::string kPlain =
    "frmSelect,frmSelect,S\xC3\xA9lection des \xC3\xA9"
    "crans\r\n"
    "frmSelect,cmdOK.ToolTipText,Enregistrer l\xE2\x80\x99ordre \xE2\x82\xAC\r\n"
    "NoImages,Text,Aucune image\\rtrouv\xC3\xA9"
    "e.\r\n";

TEST_F(SplashLangTool, MakesAFileTheProgramLoadsAndShowsItsPlainTextBack) {
    const std::string plainPath = dir.Write("fr.txt", kPlain);
    // Named, so that the test holds in a build of another code page too.
    const ToolRun made = Tool({"make", "--code-page", "1252", plainPath, dir / "TAMBRELLO.LNG"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.err, "");

    // The made file is 3 bytes longer than its text in the code page. The text shrinks from UTF-8
    // by 1 byte for each é (2 to 1), by 2 for the ’ and by 2 for the € (3 to 1), which gives the
    // subtractions below.
    const std::string file = *dir.Read("TAMBRELLO.LNG");
    // Windows-1252 has one byte for each of the three é, the ’ and the €.
    EXPECT_EQ(file.size(), 3 + kPlain.size() - 3 - 2 - 2);
    EXPECT_EQ(file.find("frmSelect"), std::string::npos) << "enciphered";
    // Loading puts section and item names in lower case. An item ending in .ToolTipText loses that
    // ending and has its text in the entry's fourth field, while other texts land in the third.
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

    // Showing gives back the text as the translator wrote it, with the letter case of the names
    // and the written \r, not the lower-case names and line breaks of the loaded table.
    const ToolRun shown = Tool({"show", "--code-page", "1252", dir / "TAMBRELLO.LNG"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, kPlain);
    EXPECT_EQ(*dir.Read("fr.txt"), kPlain);

    // This overwrites the file at plainPath, so the second make reads new input and must replace
    // the existing TAMBRELLO.LNG. The text is plain ASCII, which has the same bytes in all the
    // code pages used here, so --code-page can be left out.
    dir.Write("fr.txt", "\xEF\xBB\xBFNoImages,x,y\r\n");
    ASSERT_EQ(Tool({"make", plainPath, dir / "TAMBRELLO.LNG"}).exitCode, 0) << "replaces";
    EXPECT_EQ(LoadAsTheProgramDoes(), (std::vector<LangEntry>{{"noimages", "x", "y", ""}}))
        << "a byte order mark is no part of the text";
}

// Unless told another, the tool writes the code page this build's program reads
// (SPLASH_LANGUAGE_CODE_PAGE): a file made so shows its texts in the program as it starts.
TEST_F(SplashLangTool, AFileMadeWithoutACodePageShowsItsTextsInThisBuildsProgram) {
    // One text for each code page a build may choose, with letters outside ASCII, so that a tool
    // and a program on different code pages would not agree on it.
    const std::map<int, std::string> samples = {
        {874, "\xE0\xB8\xA2\xE0\xB8\x81\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB8\xB4\xE0\xB8\x81"},
        {1250,
         "Anuluj \xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
        {1251, "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0"},
        {1252, "Annul\xC3\xA9 \xE2\x82\xAC"},
        {1253, "\xCE\x86\xCE\xBA\xCF\x85\xCF\x81\xCE\xBF"},
        {1254, "\xC4\xB0ptal"},
        {1255, "\xD7\x91\xD7\x99\xD7\x98\xD7\x95\xD7\x9C"},
        {1256, "\xD8\xA5\xD9\x84\xD8\xBA\xD8\xA7\xD8\xA1"},
        {1257,
         "At\xC5\xA1"
         "aukti"},
        // Vietnamese tone marks are combining characters in 1258.
        {1258,
         "Hu\xCC\x89"
         "y"},
    };
    // Checked first because at() throws on a missing key. A build with a further code page needs a
    // sample here.
    ASSERT_EQ(samples.count(build::kLanguageCodePage), 1u);
    const std::string text = samples.at(build::kLanguageCodePage);
    ASSERT_EQ(Tool({"make", dir.Write("plain.txt", "frmSelect,cmdCancel," + text + "\r\n"),
                    dir / "TAMBRELLO.LNG"})
                  .exitCode,
              0);
    dir.Write("SPLASH1.DAT", testing::BitmapBytes(testing::Bitmap(4, 3)));

    // The window's logic as the Linux program runs it (its language settings the build's), on
    // the folder; the window itself is a recording double.
    PosixFileSystem files(dir.Path(), dir.Path());
    FakeListBox lstLeft, lstRight;
    FakeImageControl imgPreview;
    FakeScreen screen;
    FakeWindow window;
    FakeFormControls controls;
    // AddControl gives the control's index in controls.controls, which the last check uses to find
    // the caption.
    const int cancel = controls.AddControl(ControlKind::PushButton, "cmdCancel");
    IniProfile profile(files);
    QPro qpro(files);
    // The form is told of no code page, just as the make above was not. The caption comes out
    // right only if both fall back on the same one.
    FrmSelect form({lstLeft, lstRight, imgPreview, screen, window, controls, files, profile, qpro});
    form.Load();
    EXPECT_EQ(controls.controls[static_cast<std::size_t>(cancel)].caption, text);
}

// A translator writes UTF-8 and names the code page of the systems the file is for; the file
// holds one byte per character of that code page, and reads back the same.
TEST_F(SplashLangTool, MakesAndShowsAFileInTheCodePageItIsToldOf) {
    // characters is the length of text in characters, not in UTF-8 bytes: the Russian row has 10
    // characters in 19 bytes. It gives the size the text must have in the made file.
    struct Row {
        const char* name;
        std::vector<std::string> option;
        int codePage;
        std::string text;  // UTF-8
        std::size_t characters;
    };
    // The rows cover both spellings of the option, the number as an argument of its own and the
    // number after "=". The files are written anew for each row under the same names.
    const std::vector<Row> rows = {
        {"Russian",
         {"--code-page", "1251"},
         1251,
         "\xD0\x9E\xD1\x82\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0 \xC2\xAB\xD0\x81\xC2\xBB",
         10},
        {"Polish, the option with =",
         {"--code-page=1250"},
         1250,
         "Anuluj \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         11},
        {"Greek", {"--code-page", "1253"}, 1253, "\xCE\x86\xCE\xBA\xCF\x85\xCF\x81\xCE\xBF", 5},
        {"Thai",
         {"--code-page", "874"},
         874,
         "\xE0\xB8\xA2\xE0\xB8\x81\xE0\xB9\x80\xE0\xB8\xA5\xE0\xB8\xB4\xE0\xB8\x81",
         6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string plain = "frmSelect,cmdCancel," + row.text + "\r\n";
        const std::string plainPath = dir.Write("plain.txt", plain);
        // The option goes between the command and the paths, and show below gets it in the same
        // place and spelling.
        std::vector<std::string> make = {"make"};
        make.insert(make.end(), row.option.begin(), row.option.end());
        make.insert(make.end(), {plainPath, dir / "TAMBRELLO.LNG"});
        const ToolRun made = Tool(make);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        EXPECT_EQ(made.err, "");
        // For the Russian row this is 3 + 22 + 10 = 35 bytes: what the tool adds, then the ASCII
        // part with its CR LF, then one byte a character. A text left in UTF-8 would make it 44.
        EXPECT_EQ(dir.Read("TAMBRELLO.LNG")->size(),
                  3 + std::string("frmSelect,cmdCancel,\r\n").size() + row.characters);
        EXPECT_EQ(LoadAsTheProgramDoes(row.codePage),
                  (std::vector<LangEntry>{{"frmselect", "cmdcancel", row.text, ""}}));

        std::vector<std::string> show = {"show"};
        show.insert(show.end(), row.option.begin(), row.option.end());
        show.push_back(dir / "TAMBRELLO.LNG");
        const ToolRun shown = Tool(show);
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_EQ(shown.out, plain);
    }
}

// Asked for, the usage goes to the standard output and the tool ends well; it is the same usage
// that a wrong command line gets on the standard error.
TEST_F(SplashLangTool, PrintsItsUsageWhenAskedForIt) {
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("usage: splash-lang make [--code-page N]")) << help.out;
    // An empty command line is the wrong one here. Its error output must equal the help text as a
    // whole, so nothing may be added in front of the usage.
    const ToolRun wrong = Tool({});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_EQ(wrong.err, help.out);
    EXPECT_EQ(Tool({"--help", "show"}).exitCode, 2) << "--help stands alone";
}

// Exit code 2 stands for a command line the tool can't accept, 1 for a proper command whose work
// can't be done. A new row should keep to that split.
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
        {"character outside the code page it is told of",
         {"make", "--code-page", "1251", lacking, output},
         1,
         "line 3: the character \"\xC5\x91\" (U+0151) has no Windows-1251 form"},
        {"a code page it does not have",
         {"make", "--code-page", "437", plain, output},
         2,
         "--code-page takes one of 874, 1250, 1251"},
        {"a code page that is no number",
         {"show", "--code-page=cyrillic", plain},
         2,
         "--code-page takes one of"},
        {"a code page given twice",
         {"make", "--code-page", "1251", "--code-page", "1251", plain, output},
         2,
         "--code-page takes one of"},
        {"the option without its number",
         {"make", plain, output, "--code-page"},
         2,
         "--code-page takes one of"},
        {"show a missing file", {"show", dir / "none.LNG"}, 1, "none.LNG"},
        {"show a plain text", {"show", plain}, 1, "header does not match"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ToolRun run = Tool(row.args);
        EXPECT_EQ(run.exitCode, row.exitCode);
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // The rows share one output path, so a file left by a failed run shows up here at once.
        // The check after it matters most for the row that names the input as the output too,
        // where a careless write would destroy the translator's text.
        EXPECT_FALSE(fs::exists(output));
        EXPECT_EQ(*dir.Read("plain.txt"), "a,b,c\r\n");
    }
}

// Only CR LF ends a line for the program. The lone LF after "1" therefore stays inside the first
// entry's text, which runs on through "c,d,2", commas included, and "e,f,3" is dropped for want of
// a line break. The tool still makes the file and exits with 0, as these are warnings.
TEST_F(SplashLangTool, WarnsAboutLinesTheProgramWouldJoinOrIgnore) {
    const std::string plain = dir.Write("plain.txt", "a,b,1\nc,d,2\r\ne,f,3");
    const ToolRun run = Tool({"make", plain, dir / "TAMBRELLO.LNG"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("line 1 ends in a lone LF"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("last line has no line break"), std::string::npos) << run.err;
    EXPECT_EQ(LoadAsTheProgramDoes(), (std::vector<LangEntry>{{"a", "b", "1\nc,d,2", ""}}));
}

// The repo's example translations, in the source folder the build names.
std::string ExamplePath(const std::string& name) {
    return std::string(SPLASH_SOURCE_DIR) + "/translations/" + name;
}

// Binary mode keeps the CR LF pairs as they are on every platform, which the byte-for-byte
// comparison needs. A file that can't be opened reads as an empty string.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Example {
    const char* file;
    int codePage;
    bool rightToLeft = false;
};

// Takes the tool helpers and the folder from the fixture and the example from the parameter, so
// the TEST_P bodies can use both.
class ExampleTranslation : public SplashLangTool, public ::testing::WithParamInterface<Example> {};

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTranslation,
                         ::testing::Values(Example{"example-fr.txt", 1252},
                                           Example{"example-ru.txt", 1251},
                                           Example{"example-he.txt", 1255, true}),
                         [](const auto& info) {
                             // googletest needs a different name for each parameter, made of
                             // letters, digits and underscores. A second example in a code page
                             // already listed would clash and need a name built some other way.
                             return "CodePage" + std::to_string(info.param.codePage);
                         });

TEST_P(ExampleTranslation, CoversTheWholeWindowAndTheMessagesAndReadsBackTheSame) {
    const std::string example = ExamplePath(GetParam().file);
    const std::string codePage = std::to_string(GetParam().codePage);
    const ToolRun made = Tool({"make", "--code-page", codePage, example, dir / "TAMBRELLO.LNG"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.err, "") << "no warnings";
    const ToolRun shown = Tool({"show", "--code-page", codePage, dir / "TAMBRELLO.LNG"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, ReadWhole(example)) << "the round trip changes nothing";

    PosixFileSystem files(dir.Path());
    // Language is built here rather than through LoadAsTheProgramDoes because the test needs the
    // object itself, to apply the texts and look up messages, and not just its table.
    QPro qpro(files);
    Language language(files, qpro, build::kPassPhrase, build::kHeaderSignature,
                      DecoderFor(GetParam().codePage));
    language.LoadLanguageFile("TAMBRELLO.LNG");
    FakeFormControls window;
    window.caption = "Mordavel";
    // A name's place in this list is also the control's index in the fake window, since the
    // controls are added in this order. The loop below relies on that for window.controls[i] and
    // call.position.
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
    EXPECT_EQ(language.ReadsRightToLeft("frmSelect"), GetParam().rightToLeft);
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const auto& control = window.controls[i];
        // These three have no caption by design, so a translation must leave them empty. Frame1
        // has no tool tip either.
        const bool designedEmpty =
            names[i] == "Frame1" || names[i] == "cmdUp" || names[i] == "cmdDown";
        EXPECT_EQ(control.caption.empty(), designedEmpty);
        EXPECT_EQ(control.toolTipText.empty(), names[i] == "Frame1");
        // An empty tool tip looks the same whether the file sets it or leaves the control out.
        // Counting the calls tells the two apart: each control must have been set exactly once,
        // even Frame1 with its empty text.
        const auto calls = window.CallsOf(FakeFormControls::Operation::SetControlToolTipText);
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [&](const auto& call) { return call.position == int(i); }),
                  1)
            << "every control is named in the file";
    }
    EXPECT_NE(language.LangText("NoImages").find("\r\n"), std::string::npos);
    EXPECT_EQ(language.LangText("MessageBox"), "Mordavel");
    // The messages have their variable parts filled in at %1 and %2, so a translation must keep
    // both marks, in whatever order its language needs.
    for (const OwnMessage& message :
         {kNoImagesFoundMessage, kTooManyImagesMessage, kSaveFailedMessage}) {
        SCOPED_TRACE(message.key);
        const std::string text = language.LangText(std::string(message.key));
        EXPECT_NE(text, "") << "translated";
        EXPECT_NE(text.find("%1"), std::string::npos);
        EXPECT_NE(text.find("%2"), std::string::npos);
    }
}

TEST_P(ExampleTranslation, GivesEveryTextAScreenReaderHears) {
    const ToolRun made = Tool({"make", "--code-page", std::to_string(GetParam().codePage),
                               ExamplePath(GetParam().file), dir / "TAMBRELLO.LNG"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    PosixFileSystem files(dir.Path());
    QPro qpro(files);
    // The decoder is left at its default for all the examples. That is enough here, as the names
    // looked up are ASCII and the texts are only checked for being there and differing from the
    // English.
    Language language(files, qpro, build::kPassPhrase, build::kHeaderSignature);
    language.LoadLanguageFile("TAMBRELLO.LNG");

    for (const AccessibleText& text : kAccessibleTexts) {
        // The table holds names in lower case, so the item to find, control and property joined by
        // a dot, is lowered as well.
        const std::string item =
            LowerUtf8(std::string(text.control) + "." + std::string(text.property));
        SCOPED_TRACE(item);
        const auto& table = language.LangTable();
        const auto entry = std::find_if(table.begin(), table.end(), [&](const LangEntry& e) {
            return e.Section == "frmselect" && e.Item == item;
        });
        // Fatal, because entry is dereferenced right after it.
        ASSERT_NE(entry, table.end());
        EXPECT_FALSE(entry->Text.empty());
        EXPECT_NE(entry->Text, text.english);
    }
}

}  // namespace
}  // namespace splash
