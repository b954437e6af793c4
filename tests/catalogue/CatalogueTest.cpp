/*
 * Checks how image names are matched, ordered and listed. The hand-written order rows pin
 * OrdinalLess down first; the same names then feed the total-order check and one of the mixes in
 * the sort test. After that OrdinalLess serves as the reference against which the list from
 * EnumerateImages is judged, with fake folders supplying the names.
 */
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/fakes/FakeFileSystem.h"

namespace splash {
namespace {

using Names = std::vector<std::string>;

TEST(MatchesImagePattern, MatchesSplashStarDatWithoutRegardToCase) {
    struct Row {
        const char* name;
        bool matches;
    };
    // The true rows show that only the two ends count: "SPLASH.DAT" has nothing between them and
    // "SPLASH.DAT.DAT" has a second ending in between. The false rows break one end at a time,
    // such as "SPLASH1.DAT.bak", where .DAT is no longer last.
    const Row rows[] = {
        {"SPLASH1.DAT", true},      {"splash1.dat", true},
        {"Splash_Dawn.Dat", true},  {"SPLASH.DAT", true},
        {"SPLASH.DAT.DAT", true},   {"SPLASH\xC3\xA9.DAT", true},
        {"SPLASH1.DAT.bak", false}, {"XSPLASH1.DAT", false},
        {"SPLASH1.DA", false},      {"SPLASHDAT", false},
        {"SPLASH1.BMP", false},     {"SPLAS.DAT", false},
        {".SPLASH1.DAT", false},    {"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MatchesImagePattern(row.name), row.matches);
    }
}

// A hex escape in a C++ literal swallows every hex digit after it, so a new row must not put 0-9
// or a letter from A to F straight after one. A full stop follows the escapes here.
struct OrderRow {
    const char* name;
    std::string first;
    std::string second;
};

// In each row `first` sorts strictly before `second`.
const OrderRow kOrderRows[] = {
    {"full stop before digits", "SPLASH.DAT", "SPLASH1.DAT"},
    {"shorter prefix first", "SPLASH1.DAT", "SPLASH1.DAT1"},
    {"character by character, not by number", "SPLASH10.DAT", "SPLASH2.DAT"},
    {"upper case before lower case", "SPLASH1.DAT", "Splash1.dat"},
    {"underscore between upper and lower case", "SPLASHZ.DAT", "SPLASH_.DAT"},
    {"ASCII before Latin-1", "SPLASHz.DAT", "SPLASH\xC3\xA9.DAT"},
    {"16-bit codes: a surrogate pair before U+FF21", "SPLASH\xF0\x9F\x98\x80.DAT",
     "SPLASH\xEF\xBC\xA1.DAT"},
    {"an undecodable byte after every character", "SPLASH\xEF\xBF\xBF.DAT", "SPLASH\xFF.DAT"},
    {"a cut-short sequence after the whole one", "SPLASH\xE2\x82\xAC.DAT", "SPLASH\xE2\x82.DAT"},
    {"a lead byte cut short by an ASCII byte after the whole character", "SPLASH\xC3\xA9.DAT",
     "SPLASH\xC3.DAT"},
    {"an overlong form is not the character it spells", "SPLASH/.DAT", "SPLASH\xC0\xAF.DAT"},
    {"an encoded surrogate is not a surrogate", "SPLASH\xF0\x9F\x98\x80.DAT",
     "SPLASH\xED\xA0\xBD.DAT"},
};

// The surrogate pair row shows why bytes cannot simply be compared. F0 9F 98 80 is U+1F600, in
// UTF-16 D83D DE00, and D83D is below FF21, so it sorts first; by raw bytes F0 would come after
// EF.
TEST(OrdinalLess, OrdersBySixteenBitCharacterCodes) {
    for (const auto& row : kOrderRows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(OrdinalLess(row.first, row.second));
        // Asked both ways round, since a comparison that said yes to every pair would pass the
        // first check alone.
        EXPECT_FALSE(OrdinalLess(row.second, row.first));
    }
}

// Sorting relies on a strict total order: for any two names exactly one of a < b, b < a, a == b
// holds, and the order is transitive, valid UTF-8 or not.
TEST(OrdinalLess, IsAStrictTotalOrderOverAnyBytes) {
    Names names;
    for (const auto& row : kOrderRows) {
        names.push_back(row.first);
        names.push_back(row.second);
    }
    // Edge cases that no row has by itself: the empty name, a continuation byte with no lead, a
    // lead byte with nothing after it, and F4 90 80 80, which would spell 110000 hex, just past
    // the last Unicode code point 10FFFF.
    names.insert(names.end(), {"", "\x80", "\xC3", "\xC3\xA9", "\xF4\x90\x80\x80", "A"});
    for (const auto& a : names) {
        for (const auto& b : names) {
            SCOPED_TRACE(::testing::PrintToString(a) + " vs " + ::testing::PrintToString(b));
            // Exactly one of the three may be true, so their sum is 1. Where a and b are the same
            // name the equality already gives 1, so OrdinalLess must deny that a name is less than
            // itself.
            EXPECT_EQ(int{OrdinalLess(a, b)} + int{OrdinalLess(b, a)} + int{a == b}, 1);
            for (const auto& c : names) {
                if (OrdinalLess(a, b) && OrdinalLess(b, c)) {
                    EXPECT_TRUE(OrdinalLess(a, c)) << ::testing::PrintToString(c);
                }
            }
        }
    }
}

class EnumerateImagesTest : public ::testing::Test {
protected:
    FakeFileSystem files;
    // Starts with an entry so that a call which appended to the list, instead of replacing it,
    // would fail.
    Names ImageFiles{"left over from an earlier call"};
};

TEST_F(EnumerateImagesTest, ListsTheMatchingFilesInOrdinalOrder) {
    struct Row {
        const char* name;
        Names files;
        Names expected;
    };
    const Row rows[] = {
        {"numbers sort as text",
         {"SPLASH2.DAT", "SPLASH10.DAT", "SPLASH1.DAT"},
         {"SPLASH1.DAT", "SPLASH10.DAT", "SPLASH2.DAT"}},
        {"upper case first", {"splash1.dat", "SPLASH2.DAT"}, {"SPLASH2.DAT", "splash1.dat"}},
        {"a single file", {"SPLASH1.DAT"}, {"SPLASH1.DAT"}},
        {"no file", {}, {}},
        {"other names left out", {"README.TXT", "SPLASH1.BMP", "SPLASH3.DAT"}, {"SPLASH3.DAT"}},
    };
    // The folder is new for each row but ImageFiles carries over, so the row without files has to
    // empty the list that the row before it left.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeFileSystem folder;
        folder.AddImages(row.files);
        EXPECT_EQ(EnumerateImages(folder, ImageFiles), static_cast<int>(row.expected.size()));
        EXPECT_EQ(ImageFiles, row.expected);
    }
}

TEST_F(EnumerateImagesTest, LeavesOutFoldersAndOtherFolders) {
    files.AddImages({"SPLASH1.DAT"});
    // The name matches the pattern, so it can be left out only because it is a folder.
    files.AddFolder(files.InProgramFolder("SPLASH9.DAT"));
    files.AddFile("/elsewhere/SPLASH2.DAT");
    EXPECT_EQ(EnumerateImages(files, ImageFiles), 1);
    EXPECT_EQ(ImageFiles, Names{"SPLASH1.DAT"});
}

TEST_F(EnumerateImagesTest, KeepsTheFirst32767OfMoreFiles) {
    Names names;
    for (int i = 0; i < 40000; ++i) {
        char name[32];
        // Five padded digits make text order and number order agree. The names are added from the
        // highest down, so a cut made in that order, before sorting, would keep 39999 to 07233
        // instead of 00000 to 32766.
        std::snprintf(name, sizeof name, "SPLASH%05d.DAT", 39999 - i);
        names.emplace_back(name);
    }
    files.AddImages(names);
    EXPECT_EQ(EnumerateImages(files, ImageFiles), kMaxImages);
    // Stops the test here on a wrong size, because front() and back() must not be called on an
    // empty list.
    ASSERT_EQ(ImageFiles.size(), static_cast<std::size_t>(kMaxImages));
    EXPECT_EQ(ImageFiles.front(), "SPLASH00000.DAT");
    EXPECT_EQ(ImageFiles.back(), "SPLASH32766.DAT");
    EXPECT_TRUE(std::is_sorted(ImageFiles.begin(), ImageFiles.end(), OrdinalLess));
}

// A folder that lists exactly the names it is given, in the order given.
class ListedFolder : public FakeFileSystem {
public:
    explicit ListedFolder(Names names) : names_(std::move(names)) {}
    std::vector<std::string> FindImageFiles(const std::string&) const override { return names_; }

private:
    Names names_;
};

// The catalogue's sort takes shortcuts of its own (the names' common start, a few bytes at a time)
// to be quick on 32,767 names alike; whatever the mix of names and the order the folder gives
// them in, it must still end in OrdinalLess's order.
TEST(EnumerateImagesOrder, IsOrdinalLessOrderForEveryMixOfNames) {
    Names fromOrderRows;
    for (const auto& row : kOrderRows) {
        fromOrderRows.push_back(row.first);
        fromOrderRows.push_back(row.second);
    }
    // std::unique drops only equal neighbours, so the names are sorted first. Plain byte order is
    // enough for that; the order expected in the end is worked out below for each row.
    std::sort(fromOrderRows.begin(), fromOrderRows.end());
    fromOrderRows.erase(std::unique(fromOrderRows.begin(), fromOrderRows.end()),
                        fromOrderRows.end());
    struct Row {
        const char* name;
        Names names;
    };
    const Row rows[] = {
        {"plain ASCII that differs only past eight bytes after the common start",
         {"SPLASH_common_start_AAAAAAAA1.DAT", "SPLASH_common_start_AAAAAAAA.DAT",
          "SPLASH_common_start_AAAAAAAA2.DAT", "SPLASH_common_start_AAAAAAAB.DAT",
          "SPLASH_common_start_AAAAAAA.DAT", "SPLASH_common_start_.DAT"}},
        {"plain ASCII that ends within eight bytes, prefixes of each other",
         {"SPLASH.DAT", "SPLASH.DAT.DAT", "SPLASH.DAT.DAT.DAT", "SPLASH1.DAT", "SPLASH1.DATX",
          "Splash.Dat", "splash.dat"}},
        {"characters beyond ASCII, surrogate pairs and bytes that are no UTF-8", fromOrderRows},
        {"a few names beyond ASCII among plain ones that share their start",
         {"SPLASH\xC3\xA9t\xC3\xA9.DAT", "SPLASH\xC3\xA9t\xC3.DAT", "SPLASH\xC3\xA9ta.DAT",
          "SPLASH\xC3\xA9.DAT", "SPLASH\xC3\xA9\x7F.DAT", "SPLASH\xC2\x80.DAT", "SPLASHz.DAT",
          "SPLASH\xEF\xBF\xBD.DAT", "SPLASH\xFF.DAT", "SPLASH\xFE.DAT", "SPLASH\x80.DAT"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Names expected = row.names;
        std::sort(expected.begin(), expected.end(), OrdinalLess);
        // Carried from round to round: each shuffle starts from the order the one before it left.
        Names given = row.names;
        for (int shuffle = 0; shuffle < 8; ++shuffle) {
            SCOPED_TRACE(shuffle);
            // A fixed shuffle of its own: the same on every run and every library.
            for (std::size_t i = given.size(); i > 1; --i) {
                // The remainder is below i, so both places are inside the list. With shuffle 1 and
                // i = 5 the index is 38 % 5 = 3, so places 4 and 3 are swapped.
                std::swap(given[i - 1], given[(i * 7 + static_cast<std::size_t>(shuffle) * 3) % i]);
            }
            const ListedFolder folder(given);
            Names ImageFiles;
            EXPECT_EQ(EnumerateImages(folder, ImageFiles), static_cast<int>(expected.size()));
            EXPECT_EQ(ImageFiles, expected);
        }
    }
}

}  // namespace
}  // namespace splash
