/*
 * Checks how typed characters pick a list entry. Search text is kept in the TypedSearch object
 * between calls of Type(), which also gets the time of the key, the number of entries, the current
 * selection and a function that names an entry. The tests feed a found entry back as the next
 * selection, as a list would, because whether a search stays on an entry or moves on depends on
 * it.
 */
#include "app/TypedSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splash {
namespace {

constexpr std::optional<int> kNone = std::nullopt;

// One call of Type(). Times are in milliseconds on a 32-bit clock that may wrap round.
struct Key {
    std::string typed;
    std::uint32_t time;
    // The entry the key selects, kNone when the selection stays.
    std::optional<int> selects;
};

// A list with its starting selection, -1 for none, and the keys typed into it in turn. An entry of
// nullopt has no name and cannot be found.
struct Row {
    const char* name;
    std::vector<std::optional<std::string>> entries;
    int selected;
    std::vector<Key> keys;
};

// The images of a small folder, then the placeholder entry of the show order, which has no name.
const std::vector<std::optional<std::string>> kShowOrder = {
    "SPLASH1.DAT", "SPLASH2.DAT", "Splash3.dat", "SPLASH4.DAT", "TITLE.DAT", std::nullopt};

TEST(TypedSearch, SelectsTheEntryTheTypedCharactersBegin) {
    // A new search begins after the selection: "s" at 3 passes TITLE and the placeholder and wraps
    // to 0. A growing one may stay where it is. The pause is measured from the previous key, so
    // gaps of exactly 1000 extend the search and 1001 starts afresh. From 0xFFFFFF00 to 0x10 is
    // 0x110, or 272 milliseconds in unsigned arithmetic, hence no pause. A leading space is passed
    // over when names are compared, and letter case is ignored beyond ASCII too: capital, small
    // and final sigma all match.
    const std::vector<Row> rows = {
        {"a name typed quickly finds its entry, letter case aside",
         kShowOrder,
         0,
         {{"s", 0, 1},
          {"p", 300, 1},
          {"L", 600, 1},
          {"a", 900, 1},
          {"s", 1200, 1},
          {"h", 1500, 1},
          {"4", 1800, 3}}},
        {"small letters in the name match capitals typed", kShowOrder, 0, {{"SPLASH3", 0, 2}}},
        {"a new search starts after the selection and goes round past the end",
         kShowOrder,
         3,
         {{"s", 0, 0}}},
        {"a search that grows keeps the selected entry while it matches",
         kShowOrder,
         4,
         {{"s", 0, 0}, {"p", 500, 0}, {"l", 1000, 0}}},
        {"the same character again steps through the entries it begins",
         kShowOrder,
         4,
         {{"s", 0, 0}, {"s", 100, 1}, {"S", 200, 2}, {"s", 300, 3}, {"s", 400, 0}}},
        {"after a pause of more than a second the search starts again",
         kShowOrder,
         0,
         {{"t", 0, 4}, {"s", 1001, 0}, {"p", 2002, kNone}}},
        {"a pause of a second still extends the search",
         kShowOrder,
         0,
         {{"t", 0, 4}, {"i", 1000, 4}, {"s", 2000, kNone}}},
        {"nothing found: the selection stays and the text still grows",
         kShowOrder,
         1,
         {{"x", 0, kNone}, {"s", 100, kNone}, {"t", 2000, 4}}},
        {"the placeholder entry is never found; from it the search goes on at the top",
         kShowOrder,
         5,
         {{"s", 0, 0}}},
        {"a list of the placeholder entry alone finds nothing",
         {std::nullopt},
         0,
         {{" ", 0, kNone}}},
        {"without a selection the search starts at the first entry", kShowOrder, -1, {{"s", 0, 0}}},
        {"the clock wrapping round between two keys is no pause",
         kShowOrder,
         0,
         {{"t", 0xFFFFFF00u, 4}, {"i", 0x00000010u, 4}}},
        {"several characters at once, as an input method gives them",
         kShowOrder,
         0,
         {{"splash2", 0, 1}}},
        {"a name typed as the list shows it, after its space, finds its entry too",
         kShowOrder,
         0,
         {{" ", 0, 1},
          {"s", 100, 1},
          {"p", 200, 1},
          {"l", 300, 1},
          {"a", 400, 1},
          {"s", 500, 1},
          {"h", 600, 1},
          {"3", 700, 2}}},
        {"a space alone steps to the next entry with a name",
         kShowOrder,
         4,
         {{" ", 0, 0}, {" ", 100, 1}}},
        {"an entry that is the only one to match is found again", kShowOrder, 4, {{"t", 0, 4}}},
        {"an empty list finds nothing", {}, -1, {{"s", 0, kNone}}},
        {"letters beyond ASCII, Latin, Greek and Cyrillic",
         {"SPLASH\xC3\x89T\xC3\x89.DAT", "splash\xCF\x83.dat", "SPLASH\xD0\x96.DAT",
          "SPLASH\xC5\x81.DAT", "SPLASH\xC5\xB8.DAT"},
         -1,
         {{"splash\xC3\xA9", 0, 0},
          {"splash\xCE\xA3", 5000, 1},
          {"splash\xCF\x82", 10000, 1},
          {"splash\xD0\xB6", 15000, 2},
          {"splash\xC5\x82", 20000, 3},
          {"splash\xC3\xBF", 25000, 4}}},
        {"the replacement character of a name that is not UTF-8 is a character like any other",
         {"SPLASH\xEF\xBF\xBD.DAT", "SPLASHX.DAT"},
         1,
         {{"splash\xEF\xBF\xBD", 0, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new object for each row, so no text typed in one row runs on into the next.
        TypedSearch search;
        int selected = row.selected;
        for (const Key& key : row.keys) {
            SCOPED_TRACE("typed \"" + key.typed + "\" at " + std::to_string(key.time));
            const auto found = search.Type(
                key.typed, key.time, static_cast<int>(row.entries.size()), selected,
                [&](int at) -> std::optional<std::string_view> {
                    // A reference, because the returned view points into this string; a local copy
                    // would be gone when the view is read. at() throws if the search asks for an
                    // entry outside the list.
                    const auto& entry = row.entries.at(static_cast<std::size_t>(at));
                    return entry ? std::optional<std::string_view>(*entry) : std::nullopt;
                });
            EXPECT_EQ(found, key.selects);
            // When nothing is found the old selection stays and is passed to the next call.
            selected = found.value_or(selected);
        }
    }
}

TEST(TypedSearch, TakesPrintableCharactersOnly) {
    // Text is taken or refused as a whole, so the control character in "a\rb" rules out its
    // letters too. C2 85 is well-formed UTF-8 but encodes a control character, C3 alone is an
    // unfinished sequence, and FF cannot occur in UTF-8.
    const struct {
        const char* typed;
        bool taken;
    } rows[] = {
        {"a", true},     {"A", true},         {" ", true},     {"\xC3\xA9", true}, {"ab", true},
        {"", false},     {"\r", false},       {"\t", false},   {"\x1B", false},    {"\b", false},
        {"\x7F", false}, {"\xC2\x85", false}, {"a\rb", false}, {"\xC3", false},    {"\xFF", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(TypedSearch::IsSearchText(row.typed), row.taken);
    }
}

// A key that is no search text leaves the search as it was: the next character still extends it.
TEST(TypedSearch, IgnoresWhatIsNoSearchText) {
    const std::vector<std::string> names = {"SPLASH1.DAT", "TITLE.DAT"};
    const auto name = [&](int row) -> std::optional<std::string_view> {
        return names.at(static_cast<std::size_t>(row));
    };
    TypedSearch search;
    EXPECT_EQ(search.Type("t", 0, 2, 0, name), 1);
    EXPECT_EQ(search.Type("\r", 100, 2, 1, name), kNone);
    // The text is now "ti", which still matches TITLE.DAT. Had the carriage return joined the
    // text, or had it ended the search and left "i" alone, no name would match.
    EXPECT_EQ(search.Type("i", 900, 2, 1, name), 1);
}

}  // namespace
}  // namespace splash
