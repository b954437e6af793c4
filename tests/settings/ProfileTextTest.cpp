/*
 * Checks ProfileText, which holds the bytes of an INI file and finds, changes and lists what is in
 * them. Value must find the entry a Windows profile call would, SetValue must change or add an
 * entry while leaving the surrounding bytes alone, and Bytes gives back the result. Outline lists
 * headers and key lines with their line numbers. The read and write tests are tables whose rows
 * each start from a fresh ProfileText, so a row depends on no other.
 */
#include "settings/ProfileText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace splash {
namespace {

// The three bytes of the UTF-8 byte-order mark. It must not become part of the first header's
// name, and a write must keep it.
const std::string kBom = "\xEF\xBB\xBF";

// Here nullopt means that no value is found, and an empty string means that the key is there with
// nothing after its equals sign.
struct ReadCase {
    const char* name;
    std::string file;
    std::optional<std::string> sequence1;  // the value of Sequence1 in section Splash
};

TEST(ProfileTextRead, FindsValuesAsWindowsProfileCallsDo) {
    // The first match decides, even when it is of no use: a bare Sequence1 line hides a later
    // Sequence1=4, and a first Splash section without the key hides a second one that has it. A
    // header's name runs to the last closing bracket, so "[Splash]x]" names "Splash]x" and does
    // not match. Without a closing bracket the line is no header, and the section before it goes
    // on. Quotes come off only as a matching pair, after the outer blanks, so blanks inside them
    // stay.
    const std::vector<ReadCase> cases = {
        {"crlf", "[Splash]\r\nSequence1=3\r\n", "3"},
        {"lf only", "[Splash]\nSequence1=3\n", "3"},
        {"cr only", "[Splash]\rSequence1=3\r", "3"},
        {"mixed endings", "[Other]\n\rA=1\r\n[Splash]\n\n\r\rSequence1=3", "3"},
        {"no final line break", "[Splash]\r\nSequence1=3", "3"},
        {"blank lines skipped", "\r\n \t \r\n[Splash]\r\n\r\n   \r\nSequence1=3\r\n", "3"},
        {"line trimmed of blanks", "  \t[Splash] \t\r\n \t Sequence1 \t=\t 3 \t\r\n", "3"},
        {"byte-order mark skipped", kBom + "[Splash]\r\nSequence1=3\r\n", "3"},
        {"header name trimmed", "[ Splash ]\r\nSequence1=3\r\n", "3"},
        {"header case ignored", "[SPLASH]\r\nSequence1=3\r\n", "3"},
        {"text after header", "[SPLASH] junk\r\nSequence1=3\r\n", "3"},
        {"name up to the last bracket", "[Splash]x]\r\nSequence1=3\r\n", std::nullopt},
        {"bracket without close is no header",
         "[Splash]\r\nSequence1=3\r\n[Splash\r\nSequence1=4\r\n", "3"},
        {"unclosed header line is a key line", "[Splash]\r\n[Splash\r\nSequence1=4\r\n", "4"},
        {"key case ignored", "[Splash]\r\nSEQUENCE1=3\r\n", "3"},
        {"lines before the first header are in no section", "Sequence1=3\r\n[Splash]\r\n",
         std::nullopt},
        {"no section at all", "Sequence1=3\r\n", std::nullopt},
        {"section ends at the next header", "[Splash]\r\n[Other]\r\nSequence1=3\r\n", std::nullopt},
        {"no comment syntax", "[Splash]\r\n;Sequence1=3\r\n", std::nullopt},
        {"key inside a would-be comment", "[Splash]\r\n;Sequence1=3\r\nSequence1=4\r\n", "4"},
        {"line without equals has no value", "[Splash]\r\nSequence1\r\n", std::nullopt},
        {"line without equals is still the first key", "[Splash]\r\nSequence1\r\nSequence1=4\r\n",
         std::nullopt},
        {"empty value", "[Splash]\r\nSequence1=\r\n", ""},
        {"value holds further equals signs", "[Splash]\r\nSequence1=a=b\r\n", "a=b"},
        {"blank inside the key", "[Splash]\r\nSequence 1=3\r\n", std::nullopt},
        {"first of two equal keys", "[Splash]\r\nSequence1=1\r\nsequence1=2\r\n", "1"},
        {"only the first Splash section", "[Splash]\r\nA=1\r\n[splash]\r\nSequence1=3\r\n",
         std::nullopt},
        {"first Splash section wins", "[Splash]\r\nSequence1=1\r\n[Splash]\r\nSequence1=2\r\n",
         "1"},
        {"double quotes removed", "[Splash]\r\nSequence1=\"3\"\r\n", "3"},
        {"single quotes removed", "[Splash]\r\nSequence1='3'\r\n", "3"},
        {"quotes keep inner blanks", "[Splash]\r\nSequence1=\" 3 \"\r\n", " 3 "},
        {"unmatched quotes kept", "[Splash]\r\nSequence1=\"3'\r\n", "\"3'"},
        {"lone quote kept", "[Splash]\r\nSequence1=\"\r\n", "\""},
        {"empty quotes", "[Splash]\r\nSequence1=''\r\n", ""},
        {"empty file", "", std::nullopt},
        {"byte-order mark only", kBom, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Compares optionals, which keeps a missing value apart from an empty one.
        EXPECT_EQ(ProfileText(row.file).Value("Splash", "Sequence1"), row.sequence1);
    }
}

// The after text is compared byte for byte, line ends and blanks included.
struct WriteCase {
    const char* name;
    std::string before;
    std::vector<std::pair<std::string, std::string>> entries;  // written into section Splash
    std::string after;
};

TEST(ProfileTextWrite, ChangesOnlyWhatItMust) {
    // A replaced value takes its quotes with it, but the comparison is made without them, so a
    // quoted 3 set to 3 stays quoted. New keys go after the section's last non-blank line, which
    // keeps blank lines before the next header. New lines use the file's first line end, or CRLF
    // if it has none. In "A=1" followed by CR, CR, LF, the first CR ends the line and the CRLF is
    // a blank line, so K=1 goes between them with the LF of the file's first line.
    const std::vector<WriteCase> cases = {
        {"new file",
         "",
         {{"Initialized", "1"}, {"NumImagesOnDisk", "5"}},
         "[Splash]\r\nInitialized=1\r\nNumImagesOnDisk=5\r\n"},
        {"value replaced in place",
         "[Splash]\r\nA=1\r\nSequence1=5\r\nB=2\r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nA=1\r\nSequence1=3\r\nB=2\r\n"},
        {"spacing around key and equals kept",
         "[Splash]\r\n  Sequence1 =\t5  \r\n",
         {{"Sequence1", "12"}},
         "[Splash]\r\n  Sequence1 =\t12  \r\n"},
        {"key spelling kept",
         "[Splash]\r\nsequence1=5\r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nsequence1=3\r\n"},
        {"quoted value replaced with its quotes",
         "[Splash]\r\nSequence1=\"5\"\r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nSequence1=3\r\n"},
        {"quoted equal value kept",
         "[Splash]\r\nSequence1=\"3\"\r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nSequence1=\"3\"\r\n"},
        {"empty value filled",
         "[Splash]\r\nSequence1=\r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nSequence1=3\r\n"},
        {"empty value with trailing blanks",
         "[Splash]\r\nSequence1=  \r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nSequence1=3  \r\n"},
        {"line without equals gets a value",
         "[Splash]\r\nSequence1 \r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nSequence1=3 \r\n"},
        {"first of two equal keys written",
         "[Splash]\r\nSequence1=5\r\nSequence1=6\r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nSequence1=3\r\nSequence1=6\r\n"},
        {"new key after the last non-blank line",
         "[Splash]\r\nA=1\r\n\r\n\r\n[Other]\r\nB=2\r\n",
         {{"Sequence1", "3"}},
         "[Splash]\r\nA=1\r\nSequence1=3\r\n\r\n\r\n[Other]\r\nB=2\r\n"},
        {"new keys keep their order",
         "[Splash]\r\nA=1\r\n",
         {{"K1", "1"}, {"K2", "2"}},
         "[Splash]\r\nA=1\r\nK1=1\r\nK2=2\r\n"},
        {"new key after trailing blanks of the last line",
         "[Splash]\r\nA=1  \r\n[X]\r\n",
         {{"K", "2"}},
         "[Splash]\r\nA=1  \r\nK=2\r\n[X]\r\n"},
        {"new key in an empty section",
         "[Splash]\r\n\r\n[Other]\r\n",
         {{"K", "1"}},
         "[Splash]\r\nK=1\r\n\r\n[Other]\r\n"},
        {"new key at the end without a final break",
         "[Splash]\r\nA=1",
         {{"K", "1"}},
         "[Splash]\r\nA=1\r\nK=1\r\n"},
        {"new key into the first Splash section only",
         "[Splash]\r\nA=1\r\n[splash]\r\nK=5\r\n",
         {{"K", "1"}},
         "[Splash]\r\nA=1\r\nK=1\r\n[splash]\r\nK=5\r\n"},
        {"header with text after it", "[SPLASH] junk\r\nK=5", {{"K", "1"}}, "[SPLASH] junk\r\nK=1"},
        {"missing section appended",
         "[Other]\r\nB=2\r\n",
         {{"K", "1"}},
         "[Other]\r\nB=2\r\n[Splash]\r\nK=1\r\n"},
        {"missing section after a last line without break",
         "[Other]\r\nB=2",
         {{"K", "1"}},
         "[Other]\r\nB=2\r\n[Splash]\r\nK=1\r\n"},
        {"key outside any section is not the key",
         "K=5\r\n",
         {{"K", "1"}},
         "K=5\r\n[Splash]\r\nK=1\r\n"},
        {"lf file keeps lf",
         "[Other]\nB=2\n",
         {{"K", "1"}, {"L", "2"}},
         "[Other]\nB=2\n[Splash]\nK=1\nL=2\n"},
        {"cr file keeps cr", "[Splash]\rA=1\r", {{"K", "1"}}, "[Splash]\rA=1\rK=1\r"},
        {"first line ending rules new lines",
         "[Splash]\nA=1\r\n",
         {{"K", "1"}},
         "[Splash]\nA=1\r\nK=1\n"},
        // As Puppet leaves a CRLF file after it edits one line: the other tool's line keeps its
        // LF, and the new lines take the file's CRLF, each whole.
        {"a last line with another line end keeps it",
         "[Splash]\r\nInitialized=1\r\nDelay = 5\n[Other]\r\nB=2\r\n",
         {{"Sequence1", "2"}, {"Sequence2", "0"}},
         "[Splash]\r\nInitialized=1\r\nDelay = "
         "5\nSequence1=2\r\nSequence2=0\r\n[Other]\r\nB=2\r\n"},
        {"a last line with a CR of its own keeps it",
         "[Splash]\nA=1\r\r\n[X]\n",
         {{"K", "1"}},
         "[Splash]\nA=1\rK=1\n\r\n[X]\n"},
        {"a last line without a line end in a mixed file",
         "[Splash]\nA=1\r\nDelay = 5",
         {{"K", "1"}},
         "[Splash]\nA=1\r\nDelay = 5\nK=1\n"},
        {"single line without break gets crlf",
         "[Other]",
         {{"K", "1"}},
         "[Other]\r\n[Splash]\r\nK=1\r\n"},
        {"byte-order mark kept",
         kBom + "[Splash]\r\nK=5\r\n",
         {{"K", "1"}},
         kBom + "[Splash]\r\nK=1\r\n"},
        {"byte-order mark only", kBom, {{"K", "1"}}, kBom + "[Splash]\r\nK=1\r\n"},
        {"equal values change nothing",
         "[Splash]\r\n K = 1 \r\nL=\"2\"\r\n",
         {{"K", "1"}, {"l", "2"}},
         "[Splash]\r\n K = 1 \r\nL=\"2\"\r\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ProfileText text(row.before);
        for (const auto& [key, value] : row.entries) {
            // The order of the calls matters for new keys: each lands after the last non-blank
            // line, which is then the key added just before, so K1 comes out ahead of K2.
            text.SetValue("Splash", key, value);
        }
        EXPECT_EQ(text.Bytes(), row.after);
    }
}

TEST(ProfileTextWrite, KeepsEveryOtherByteOfARichFile) {
    // Mixes CRLF, LF and a lone CR, and has two sections that match Splash. The first, "[ splash
    // ]", is the one to edit; the 9 in the last must survive.
    const std::string before =
        "; settings of the splash screen\r\n"
        "[General]\r\n"
        "Language = en  ; trailing words\r\n"
        "\tIndented=\"quoted\"\r\n"
        "\r\n"
        "[ splash ]\r\n"
        "; order below\r\n"
        "Initialized = 0\r\n"
        "Sequence1=4\r\n"
        "Sequence2=0\n"
        "\r\n"
        "[Colours]\r"
        "Back=#fff\r\n"
        "[Splash]\r\n"
        "Sequence1=9\r\n";
    ProfileText text(before);
    text.SetValue("Splash", "Initialized", "1");
    // The section has no such key yet, so it goes after Sequence2, its last non-blank line at this
    // point. The two Sequence calls that come next change existing lines in place, so this key
    // stays below them.
    text.SetValue("Splash", "NumImagesOnDisk", "2");
    text.SetValue("Splash", "Sequence1", "2");
    text.SetValue("Splash", "Sequence2", "1");
    // Another new key, placed after NumImagesOnDisk and before the blank line that ends the
    // section.
    text.SetValue("Splash", "Sequence3", "0");
    // Sequence2 keeps its own LF although its value changed, while both added lines end in CRLF,
    // as the file's first line does.
    const std::string after =
        "; settings of the splash screen\r\n"
        "[General]\r\n"
        "Language = en  ; trailing words\r\n"
        "\tIndented=\"quoted\"\r\n"
        "\r\n"
        "[ splash ]\r\n"
        "; order below\r\n"
        "Initialized = 1\r\n"
        "Sequence1=2\r\n"
        "Sequence2=1\n"
        "NumImagesOnDisk=2\r\n"
        "Sequence3=0\r\n"
        "\r\n"
        "[Colours]\r"
        "Back=#fff\r\n"
        "[Splash]\r\n"
        "Sequence1=9\r\n";
    EXPECT_EQ(text.Bytes(), after);
}

// What a check of the file sees: every section and key line, in order, with the line an editor
// shows it on, however the lines end and wherever blank lines stand.
TEST(ProfileTextOutline, GivesEveryHeaderAndKeyLineWithItsLineNumber) {
    const ProfileText text(kBom +
                           "[SPLASH]\r\n\r\n  sequence1 = \"3\" \n\rNoValue\r[Splash]\n"
                           "Sequence1=4");
    // The first field is true for a header. Blank lines are counted but not listed, names keep
    // their spelling, and values lose their quotes. A key line without an equals sign has no
    // value, just like a header, so the first field alone tells the two apart.
    const std::vector<ProfileItem> expected = {
        {true, "SPLASH", std::nullopt, 1},   {false, "sequence1", "3", 3},
        {false, "NoValue", std::nullopt, 5}, {true, "Splash", std::nullopt, 6},
        {false, "Sequence1", "4", 7},
    };
    EXPECT_EQ(text.Outline(), expected);
}

}  // namespace
}  // namespace splash
