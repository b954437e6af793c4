#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace splash {

// One non-blank line of a profile file, as offsets into its bytes: [begin, end) is its text
// trimmed of blanks, `breakAt` where its line break starts (or the end of the file).
struct ProfileLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t breakAt = 0;
};

// A section header or a key line of a profile file, taken apart as the reader takes it.
struct ProfileItem {
    bool header = false;
    // The section's name or the key, trimmed, its letter case as written.
    std::string name;
    // A key line's value, unquoted as Value gives it; nullopt for a header and a line without "=".
    std::optional<std::string> value;
    // The line's number as an editor counts it: CR LF, a lone CR and a lone LF each end one.
    std::size_t line = 0;

    bool operator==(const ProfileItem&) const = default;
};

// A profile (INI) file held as its bytes, read the way Windows' profile functions read it and
// edited so that every byte but the changed value stays where it was. No file access here. The
// lines are found once, when the text is made, and again after each change; a lookup only walks
// that list.
//
// Reading:
// - any run of CR and LF ends a line; each line is trimmed of spaces and tabs; blank lines are
//   skipped; a UTF-8 byte-order mark at the start is skipped;
// - a section header is a trimmed line that starts with "[" and holds a "]"; the name is what lies
//   between "[" and the last "]", trimmed; lines before the first header belong to no section;
// - any other line is a key line: the key is what precedes the first "=", the value what follows
//   it, both trimmed; a line without "=" names a key that has no value; there are no comments;
// - section and key names match without regard to (ASCII) case; only the first section of a name
//   counts, and in it only the first line of a key.
class ProfileText {
public:
    explicit ProfileText(std::string bytes = {});

    // The value of `key` in the first section named `section`, with one matching pair of double
    // or single quotes around it removed. nullopt when the section or the key is missing, or the
    // key's line has no "=".
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Gives `key` in the first section named `section` the value `value`:
    // - an existing key line keeps its key text, the blanks around "=" and any trailing blanks;
    //   only the old value (quotes included) is replaced, and a line without "=" gets "=" and
    //   the value appended; nothing changes when the key already reads as `value`;
    // - a missing key becomes a new line "key=value" right after the last non-blank line of the
    //   section and that line's own line end, which stays as it is; a last line without one (at
    //   the end of the file) gets one first;
    // - a missing section is appended at the end of the file as "[section]" and "key=value".
    // Line ends the text adds are the one the file already uses (its first one), CRLF when it has
    // none; a line end already there is never changed, nor moved to another line.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Every header and key line of the file in its order, every section of a name and every line
    // of a key included: what a reader of another letter case, or that takes the last of two
    // sections, would see.
    std::vector<ProfileItem> Outline() const;

    const std::string& Bytes() const { return bytes_; }

private:
    // SetValue's change to the bytes; false when there was nothing to change.
    bool Edit(std::string_view section, std::string_view key, std::string_view value);

    std::string bytes_;
    std::vector<ProfileLine> lines_;
};

}  // namespace splash
