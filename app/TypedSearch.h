#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace splash {

// Characters typed within this many milliseconds of the one before extend the search; after a
// longer pause they start a new one. About a second, as native lists wait.
inline constexpr std::uint32_t kTypedSearchPause = 1000;

// Find by typing in one list: which entry the characters typed into it select.
//
// The search text is every character typed since the last pause. It selects the first entry,
// counting on from the selection and round past the end, whose name begins with it, letter case
// aside (the letters of Latin, Greek and Cyrillic scripts). A new search starts after the
// selected entry, so that one character typed again and again steps through the entries that
// begin with it; a search that grows starts at the selected entry, which stays selected while it
// still matches. A search text of one character typed several times looks for that character
// alone, after the selected entry, as a new search does. A search text that begins with a space
// is read without it: the lists show every name after a space, and typing a name as shown, space
// and all, finds it too (a space alone steps to the next entry). Entries without a name are
// never found.
class TypedSearch {
public:
    // The name of the entry at `row` (0 to count - 1) as the search reads it; nullopt for an
    // entry that is never found.
    using EntryName = std::function<std::optional<std::string_view>(int row)>;

    // Whether `typed` (UTF-8) is text a search takes: one or more characters, none of them a
    // control character. Anything else (Enter, Tab, Backspace, Escape) is no search text.
    static bool IsSearchText(std::string_view typed);

    // `typed` typed at `time`, in milliseconds on a clock that may wrap round past 2^32, into a
    // list of `count` entries in which `selected` is selected (-1: none). The entry to select, or
    // nullopt when no entry begins with the search text (the selection stays then, and the text
    // is still extended by what is typed next) or `typed` is no search text (ignored).
    std::optional<int> Type(std::string_view typed, std::uint32_t time, int count, int selected,
                            const EntryName& name);

private:
    // The search text, letter case folded.
    std::u32string search_;
    std::optional<std::uint32_t> lastTime_;
};

}  // namespace splash
