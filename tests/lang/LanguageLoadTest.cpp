/*
 * Language files are built in memory, loaded through Language, and the resulting table is compared
 * with the one expected. Most tests hand rows of plain text to ExpectLoads, which enciphers and
 * loads each row in a fixture of its own, so no row depends on another. Tests about the file
 * itself (header, size, absence) pass complete files instead, and two subclasses of QPro override
 * a single call to isolate what the loader does with it. Tests that load twice on one fixture
 * check that nothing of the earlier table or its index survives. ExpandLineBreaks is also tested
 * directly on strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lang/LanguageFile.h"
#include "lang/LanguageFixture.h"
#include "lang/Windows1252.h"

namespace splash {
namespace {

using Table = std::vector<LangEntry>;

// The plain text is the body alone: LoadPlain puts the signature before it and enciphers both. The
// expected entries are compared in table order, so a row also fixes the order of its entries.
struct PlainCase {
    const char* name;
    std::string plain;
    Table expected;
};

// A failed comparison does not end the loop, so one run reports every failing row, each under its
// name.
void ExpectLoads(const std::vector<PlainCase>& cases) {
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        LanguageFixture f;
        EXPECT_EQ(f.LoadPlain(row.plain), row.expected);
    }
}

// The kind of break is chosen by looking at all the text still unread: CR LF if one occurs
// anywhere ahead, otherwise LF, otherwise CR. In "all three in turn" the first line runs to the CR
// LF and keeps its lone LF. The rest has no CR LF, so "e,f,3" ends at an LF, and what then remains
// has only CRs, which end the last two lines. Text with no break after it is dropped.
TEST(LanguageLoad, SplitsLinesWithCrLfTakingPrecedenceOverTheWholeRest) {
    ExpectLoads({
        {"crlf lines", "a,b,one\r\nc,d,two\r\n", {{"a", "b", "one", ""}, {"c", "d", "two", ""}}},
        {"lone lf before a later crlf stays in the line",
         "a,b,one\nc,d,two\r\n",
         {{"a", "b", "one\nc,d,two", ""}}},
        {"lone cr before a later crlf stays in the line",
         "a,b,one\rx\r\n",
         {{"a", "b", "one\rx", ""}}},
        {"cr cr lf ends after the first cr", "a,b,x\r\r\n", {{"a", "b", "x\r", ""}}},
        {"lf lines once no crlf is left",
         "a,b,1\r\nc,d,2\ne,f,3\n",
         {{"a", "b", "1", ""}, {"c", "d", "2", ""}, {"e", "f", "3", ""}}},
        {"lone cr before a later lf stays in the line",
         "a,b,1\rc,d,2\n",
         {{"a", "b", "1\rc,d,2", ""}}},
        {"cr lines once no lf is left",
         "a,b,1\rc,d,2\r",
         {{"a", "b", "1", ""}, {"c", "d", "2", ""}}},
        {"all three in turn",
         "a,b,1\nc,d,2\r\ne,f,3\ng,h,4\ri,j,5\r",
         {{"a", "b", "1\nc,d,2", ""},
          {"e", "f", "3", ""},
          {"g", "h", "4", ""},
          {"i", "j", "5", ""}}},
        {"text after the last break is no line", "a,b,1\r\nc,d,2", {{"a", "b", "1", ""}}},
        {"no line break at all", "a,b,1", {}},
        {"empty lines and one comma are ignored",
         "\r\n\r\na,b\r\nc,d,e\r\n,\r\n",
         {{"c", "d", "e", ""}}},
    });
}

// The item is trimmed before its marker is cut off, which is why "cmdOK .tooltip" leaves "cmdok "
// with its space. Text values have their backslash-r pairs expanded, but tooltips keep them as
// written. Values arrive as Windows-1252 and are stored as UTF-8: byte 0x80 becomes the three
// bytes E2 82 AC, and 0xD7, the multiplication sign, has no lower case and only changes encoding.
TEST(LanguageLoad, ParsesFields) {
    ExpectLoads({
        {"spaces around section and item go, around the value stay",
         "  FrmSelect  ,  CmdOK  ,  Go  \r\n",
         {{"frmselect", "cmdok", "  Go  ", ""}}},
        {"tabs are not trimmed", "\tA\t,b,c\r\n", {{"\ta\t", "b", "c", ""}}},
        {"only the first two commas separate", "a,b,x, y ,z\r\n", {{"a", "b", "x, y ,z", ""}}},
        {"tooltip marker in any case with more after it",
         "a,CmdOK.ToolTipText,Tip \\r\r\n",
         {{"a", "cmdok", "", "Tip \\r"}}},
        {"a space before the marker stays in the item",
         "a,cmdOK .tooltip,T\r\n",
         {{"a", "cmdok ", "", "T"}}},
        {"the first marker cuts", "a,x.tooltip.tooltip,T\r\n", {{"a", "x", "", "T"}}},
        {"escapes in a text value",
         "a,b,one\\rtwo\\Rthree\\nfour\r\n",
         {{"a", "b", "one\r\ntwo\r\nthree\\nfour", ""}}},
        {"windows-1252 letters are lower-cased in section and item, not in the value",
         "FRM\xC9,\xC0\x8A\xD7,\xC7\x80\r\n",
         {{"frm\xC3\xA9", "\xC3\xA0\xC5\xA1\xC3\x97", "\xC3\x87\xE2\x82\xAC", ""}}},
    });
}

// A merge updates the first matching entry where it stands, so the order of the table never
// shifts. With an empty item, the lines "s,,A" and "s,,B" are both appended because CSNull answers
// -1, while the tooltip line skips that question, searches, and lands on the entry holding "A".
TEST(LanguageLoad, MergesByFirstEntryOfEachSectionAndItem) {
    ExpectLoads({
        {"tooltip before text makes one entry",
         "s,i.tooltip,T\r\ns,i,X\r\n",
         {{"s", "i", "X", "T"}}},
        {"text before tooltip makes one entry",
         "s,i,X\r\ns,i.tooltip,T\r\n",
         {{"s", "i", "X", "T"}}},
        {"a later text replaces the earlier", "s,i,A\r\ns,I,B\r\n", {{"s", "i", "B", ""}}},
        {"a later tooltip replaces the earlier",
         "s,i.tooltip,A\r\ns,i.tooltip,B\r\n",
         {{"s", "i", "", "B"}}},
        {"a new text entry after a tooltip update has an empty tooltip",
         "s,a,X\r\ns,a.tooltip,T\r\ns,b,Y\r\n",
         {{"s", "a", "X", "T"}, {"s", "b", "Y", ""}}},
        {"entries keep the order of first occurrence",
         "s,b,1\r\ns,a,2\r\ns,b,3\r\n",
         {{"s", "b", "3", ""}, {"s", "a", "2", ""}}},
        {"sections tell entries apart",
         "s,i,1\r\nt,i,2\r\n",
         {{"s", "i", "1", ""}, {"t", "i", "2", ""}}},
        {"CSNull exempts text lines with an empty item from merging",
         "s,,A\r\ns,,B\r\n",
         {{"s", "", "A", ""}, {"s", "", "B", ""}}},
        {"a tooltip line still merges into the first of them",
         "s,,A\r\ns,,B\r\ns,.tooltip,T\r\n",
         {{"s", "", "A", "T"}, {"s", "", "B", ""}}},
    });
}

// A library whose CSNull exempts "dup" and renames "alias", to show the loader takes its word.
class RenamingLibrary : public QPro {
public:
    using QPro::QPro;
    // Items in the order received, recorded before any renaming.
    std::vector<std::string> asked;
    // The item is passed by reference, so the override can change the name the loader goes on with
    // as well as answer whether the line is exempt from merging.
    std::int32_t CSNull(std::string& item) override {
        asked.push_back(item);
        if (item == "alias") {
            item = "renamed";
        }
        // This tests the name after renaming, so "alias" answers 0 and its line merges as
        // "renamed".
        return item == "dup" ? -1 : 0;
    }
};

// Both "dup" text lines are appended, and the tooltip joins the first without a call to CSNull.
// "Alias" reaches CSNull already in lower case and is stored as "renamed" with text 3, which the
// last line then overwrites with 4. Five lines thus give four calls and three entries.
TEST(LanguageLoad, AsksCSNullForTextLinesOnlyAndGoesOnWithTheItemItReturns) {
    FakeFileSystem files;
    RenamingLibrary qpro(files);
    Language language(files, qpro, kTestPassPhrase, kTestSignature);
    files.AddFile(
        files.InProgramFolder("TAMBRELLO.LNG"),
        Encipher("s,dup,1\r\ns,dup,2\r\ns,dup.tooltip,T\r\ns,Alias,3\r\ns,renamed,4\r\n"));

    language.LoadLanguageFile("TAMBRELLO.LNG");

    EXPECT_EQ(qpro.asked, (std::vector<std::string>{"dup", "dup", "alias", "renamed"}));
    EXPECT_EQ(language.LangTable(),
              (Table{{"s", "dup", "1", "T"}, {"s", "dup", "2", ""}, {"s", "renamed", "4", ""}}));
}

// The header must match the signature exactly once deciphered, letter case included. A file with
// the right header and no body is no error in itself; it simply yields no entries.
TEST(LanguageLoad, RefusesFilesWhoseHeaderIsNotTheSignature) {
    const std::string body = "a,b,c\r\n";
    struct Row {
        const char* name;
        std::string file;
    };
    const std::vector<Row> rows = {
        {"signature in other letter case", Encipher(body, "tlf")},
        {"one character differs", Encipher(body, "TLG")},
        {"other pass phrase", Encipher(body, kTestSignature, "Quartz-Lantern-8")},
        {"plain text, not enciphered", "TLF" + body},
        {"empty file", ""},
        {"two bytes", Encipher("", "TL")},
        {"exactly three bytes, right header", Encipher("")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LanguageFixture f;
        EXPECT_EQ(f.LoadFile(row.file), Table{});
        EXPECT_EQ(f.language.LangCount(), 0);
    }
}

// An entry is loaded first so that the missing file has something to clear: a load that fails must
// empty the table, not keep the previous language.
TEST(LanguageLoad, LeavesTheTableEmptyWithoutAReadableFile) {
    LanguageFixture f;
    f.LoadPlain("a,b,c\r\n");
    ASSERT_EQ(f.language.LangCount(), 1);

    f.files.Remove(f.LanguagePath());
    f.language.LoadLanguageFile("TAMBRELLO.LNG");
    EXPECT_EQ(f.language.LangCount(), 0) << "missing";

    f.files.AddFolder(f.LanguagePath());
    f.language.LoadLanguageFile("TAMBRELLO.LNG");
    EXPECT_EQ(f.language.LangCount(), 0) << "a folder";

    f.files.AddUnreadable(f.LanguagePath());
    f.language.LoadLanguageFile("TAMBRELLO.LNG");
    EXPECT_EQ(f.language.LangCount(), 0) << "unreadable";

    f.files.AddFile("/elsewhere/TAMBRELLO.LNG", Encipher("a,b,c\r\n"));
    f.language.LoadLanguageFile("TAMBRELLO.LNG");
    EXPECT_EQ(f.language.LangCount(), 0) << "only outside the program's folder";
}

TEST(LanguageLoad, IgnoresLinesLongerThan32764Characters) {
    // The four characters of "a,b," count towards the limit, so this line is exactly as long as
    // allowed.
    const std::string longest = "a,b," + std::string(kMaxLineLength - 4, 'x');
    LanguageFixture f;
    // One more character makes the second copy too long. It is skipped whole, not shortened, or
    // its text would have replaced the first one's; loading then goes on with the next line.
    const Table& table = f.LoadPlain(longest + "\r\n" + longest + "y\r\nc,d,e\r\n");
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].Text.size(), kMaxLineLength - 4);
    EXPECT_EQ(table[1], (LangEntry{"c", "d", "e", ""}));
}

TEST(LanguageLoad, DropsNewEntriesBeyond32767ButStillUpdates) {
    std::string plain;
    // The bound is inclusive, so this makes one item too many: item0 to item32767 are 32768 names,
    // and the last finds the table full.
    for (std::size_t i = 0; i <= kMaxLangEntries; ++i) {
        plain += "s,item" + std::to_string(i) + ",t\r\n";
    }
    plain += "s,item0,updated\r\ns,item0.tooltip,tip\r\n";
    // The item was never stored, so its tooltip finds nothing to update and may not create an
    // entry either.
    plain += "s,item" + std::to_string(kMaxLangEntries) + ".tooltip,dropped\r\n";
    LanguageFixture f;
    const Table& table = f.LoadPlain(plain);

    ASSERT_EQ(table.size(), kMaxLangEntries);
    EXPECT_EQ(f.language.LangCount(), 32767);
    EXPECT_EQ(table.front(), (LangEntry{"s", "item0", "updated", "tip"}));
    EXPECT_EQ(table.back().Item, "item" + std::to_string(kMaxLangEntries - 1));
}

// Enciphering changes nothing here, so that a 64 MiB file costs no more than copying it.
class PlainLibrary : public QPro {
public:
    using QPro::QPro;
    // The loader deciphers through this same virtual call, so the test file carries its signature
    // in plain form.
    void Encrypt2(std::string&, const std::string&) override {}
};

// The first file is exactly at the limit, counting signature and line breaks. One space more and
// nothing loads, not even "a,b,c" at the front, which shows that an oversized file is refused
// rather than cut off.
TEST(LanguageLoad, LoadsUpTo64MiBAndNothingLarger) {
    FakeFileSystem files;
    PlainLibrary qpro(files);
    Language language(files, qpro, kTestPassPhrase, kTestSignature);
    std::string file = std::string(kTestSignature) + "a,b,c\r\n";
    // A line of spaces to the end: no commas, so no entry.
    file.resize(kMaxLanguageFileBytes - 2, ' ');
    file += "\r\n";
    files.AddFile(files.InProgramFolder("TAMBRELLO.LNG"), file);
    language.LoadLanguageFile("TAMBRELLO.LNG");
    EXPECT_EQ(language.LangTable(), (Table{{"a", "b", "c", ""}}));

    file.insert(file.size() - 2, " ");
    files.AddFile(files.InProgramFolder("TAMBRELLO.LNG"), file);
    language.LoadLanguageFile("TAMBRELLO.LNG");
    EXPECT_EQ(language.LangTable(), Table{});
}

// A string passes if it can be converted back to Windows-1252.
bool IsValidUtf8(const std::string& s) {
    return Utf8ToWindows1252(s).has_value();
}

TEST(LanguageLoad, TakesBinaryGarbageAsTextAndKeepsEveryTextValidUtf8) {
    std::string garbage;
    // The fixed seed makes the bytes the same on every run; the unsigned arithmetic wraps by
    // definition.
    std::uint32_t state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1664525u + 1013904223u;
        // Many commas and line breaks, so that many lines parse.
        const char pick = static_cast<char>(state >> 24);
        // Three bits separate from those of the byte itself make the choice: one value in eight
        // gives a comma, one a line feed, and the other six the byte.
        garbage += (state & 0x700) == 0 ? ',' : (state & 0x700) == 0x100 ? '\n' : pick;
    }
    LanguageFixture f;
    const Table& table = f.LoadFile(Encipher(garbage));
    // Without this, an empty table would pass the loop below with nothing checked.
    EXPECT_GT(table.size(), 10u);
    for (const auto& e : table) {
        EXPECT_TRUE(IsValidUtf8(e.Section) && IsValidUtf8(e.Item) && IsValidUtf8(e.Text) &&
                    IsValidUtf8(e.ToolTip));
    }
}

TEST(LanguageLoad, ReplacesTheTableOnEveryLoad) {
    LanguageFixture f;
    f.LoadPlain("a,b,c\r\nd,e,f\r\n");
    EXPECT_EQ(f.LoadPlain("g,h,i\r\n"), (Table{{"g", "h", "i", ""}}));
}

// ItemText answers from the load's own index; it must say what a search of the table from the
// front would, for merged pairs, pairs that exempt lines repeat, pairs in no entry, and after a
// load that leaves the table empty.
TEST(LanguageLoad, ItemTextIsTheTextOfThePairsFirstEntry) {
    LanguageFixture f;
    f.LoadPlain("s,a,1\r\ns,,first\r\ns,,second\r\nt,a,2\r\ns,A,3\r\ns,b.tooltip,T\r\n");
    struct Row {
        const char* section;
        const char* item;
        const char* text;
    };
    // The pairs "sa","" and "","sa" would be mistaken for "s","a" by an index that joined the two
    // names with nothing between them. "S","a" shows that the lookup does not lower-case what it
    // is given.
    const Row rows[] = {
        {"s", "a", "3"}, {"t", "a", "2"}, {"s", "", "first"}, {"s", "b", ""}, {"s", "c", ""},
        {"u", "a", ""},  {"S", "a", ""},  {"sa", "", ""},     {"", "sa", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.section) + "," + row.item);
        EXPECT_EQ(f.language.ItemText(row.section, row.item), row.text);
    }
    // A refused file must clear the index too. Pair s,a stood first in the old table, so a
    // leftover index entry would answer "4" after the next load, where s,b takes that place.
    f.files.AddFile(f.LanguagePath(), "no language file");
    f.language.LoadLanguageFile("TAMBRELLO.LNG");
    EXPECT_EQ(f.language.ItemText("s", "a"), "");
    EXPECT_EQ(f.LoadPlain("s,b,4\r\n"), (Table{{"s", "b", "4", ""}}));
    EXPECT_EQ(f.language.ItemText("s", "a"), "");
    EXPECT_EQ(f.language.ItemText("s", "b"), "4");
}

// The text is read once from left to right and inserted breaks are not read again. In two
// backslashes followed by "rr", the first backslash stays, the second forms a break with the first
// r, and the last r is left as it is.
TEST(ExpandLineBreaks, ReplacesBackslashRInEitherCaseOnly) {
    struct Row {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"empty", "", ""},
        {"lower r", "a\\rb", "a\r\nb"},
        {"capital R", "a\\Rb", "a\r\nb"},
        {"both, capital first", "\\R\\r", "\r\n\r\n"},
        {"other escapes stay", "a\\nb\\tc\\\\", "a\\nb\\tc\\\\"},
        {"two backslashes: the second goes with the r", "a\\\\rb", "a\\\r\nb"},
        {"backslash at the end stays", "a\\", "a\\"},
        {"a replacement forms no new escape", "\\\\rr", "\\\r\nr"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = row.text;
        ExpandLineBreaks(text);
        EXPECT_EQ(text, row.expected);
    }
}

}  // namespace
}  // namespace splash
