/*
 * Finds and changes values in a settings file without rebuilding it: the bytes stay as they are,
 * and beside them stands a list of offsets of the non-blank lines. Lookups go through that list,
 * first for the section header, then for the key among the lines up to the next header. An edit
 * uses the same lookups to choose the smallest change to the bytes. Offsets hold only for the
 * bytes they were taken from, so SetValue rebuilds the list after every change.
 */
#include "settings/ProfileText.h"

#include <cstddef>
#include <vector>

#include "base/AsciiCase.h"

namespace splash {

namespace {

// Also the form in which ProfileFile holds a UTF-16 mark, so ContentStart steps over both.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineBreaks = "\r\n";

using Line = ProfileLine;

// Where the first section of a name lies: its header line and the lines up to the next header,
// as indexes into the list of non-blank lines.
struct Section {
    std::size_t header = 0;
    // One past the section's last line, so it is always greater than header, even for a section
    // without keys.
    std::size_t end = 0;
};

// A key line taken apart; positions are offsets into the file.
struct KeyLine {
    // A view into the file's bytes, valid only until they change.
    std::string_view name;
    // Tells "Key" from "Key=": the first has no value, the second an empty one.
    bool hasValue = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::size_t ContentStart(std::string_view bytes) {
    return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

std::vector<Line> NonBlankLines(std::string_view bytes) {
    std::vector<Line> lines;
    std::size_t pos = ContentStart(bytes);
    while (pos < bytes.size()) {
        std::size_t breakAt = bytes.find_first_of(kLineBreaks, pos);
        if (breakAt == std::string_view::npos) {
            breakAt = bytes.size();
        }
        const std::string_view raw = bytes.substr(pos, breakAt - pos);
        const std::size_t first = raw.find_first_not_of(kBlanks);
        if (first != std::string_view::npos) {
            const std::size_t last = raw.find_last_not_of(kBlanks);
            // The end excludes trailing blanks while breakAt is where the line break, or the end
            // of the file, stands; inserting a whole line needs the latter.
            lines.push_back(Line{pos + first, pos + last + 1, breakAt});
        }
        pos = bytes.find_first_not_of(kLineBreaks, breakAt);
        if (pos == std::string_view::npos) {
            break;
        }
    }
    return lines;
}

std::string_view Text(std::string_view bytes, const Line& line) {
    return bytes.substr(line.begin, line.end - line.begin);
}

// The section name of a header line, nullopt for any other line.
std::optional<std::string_view> HeaderName(std::string_view trimmed) {
    // The last bracket closes the name and text after it is ignored: "[a]b] x" names "a]b". A line
    // that opens with "[" but has no "]" is no header and is read as a key line.
    const std::size_t close = trimmed.rfind(']');
    if (!trimmed.starts_with('[') || close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(trimmed.substr(1, close - 1));
}

std::optional<Section> FindSection(std::string_view bytes, const std::vector<Line>& lines,
                                   std::string_view name) {
    std::optional<Section> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto header = HeaderName(Text(bytes, lines[i]));
        if (!header) {
            continue;
        }
        // Any later header ends the section, one of the same name too, so two sections of one name
        // are never joined.
        if (found) {
            found->end = i;
            return found;
        }
        if (EqualsIgnoringAsciiCase(*header, name)) {
            // The end is the end of the list until another header is met.
            found = Section{i, lines.size()};
        }
    }
    return found;
}

KeyLine SplitKeyLine(std::string_view bytes, const Line& line) {
    const std::string_view text = Text(bytes, line);
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        // Both offsets stand at the line's end, where Edit inserts "=" and the value.
        return KeyLine{text, false, line.end, line.end};
    }
    const std::string_view afterEquals = text.substr(equals + 1);
    const std::size_t valueOffset = afterEquals.find_first_not_of(kBlanks);
    // In "Key = a=b" the first "=" is at 4 and one blank follows, so the value begins at 6 and
    // keeps its own "=". After a bare "Key=" the range is empty and lies at the line's end, so a
    // replacement there inserts.
    const std::size_t valueBegin =
        valueOffset == std::string_view::npos ? line.end : line.begin + equals + 1 + valueOffset;
    return KeyLine{Trim(text.substr(0, equals)), true, valueBegin, line.end};
}

std::optional<KeyLine> FindKey(std::string_view bytes, const std::vector<Line>& lines,
                               const Section& section, std::string_view key) {
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        const KeyLine keyLine = SplitKeyLine(bytes, lines[i]);
        // The first match counts even when it has no "=": it hides a later line of the same key
        // that has a value.
        if (EqualsIgnoringAsciiCase(keyLine.name, key)) {
            return keyLine;
        }
    }
    return std::nullopt;
}

std::string Unquote(std::string_view value) {
    // One matching pair is taken off, so blanks inside it survive. The size test keeps a lone
    // quote from counting as both its ends.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return std::string(quoted ? value.substr(1, value.size() - 2) : value);
}

std::string ValueOf(std::string_view bytes, const KeyLine& keyLine) {
    return Unquote(bytes.substr(keyLine.valueBegin, keyLine.valueEnd - keyLine.valueBegin));
}

// The file's own line ending: its first line break, with CR LF taken as one.
std::string_view LineEnding(std::string_view bytes) {
    // A file without any line break gets CR LF.
    const std::size_t at = bytes.find_first_of(kLineBreaks, ContentStart(bytes));
    if (at == std::string_view::npos || bytes.substr(at).starts_with("\r\n")) {
        return "\r\n";
    }
    return bytes[at] == '\r' ? "\r" : "\n";
}

// The length of the one line end at `at`: CR LF, CR or LF; 0 at the end of the file.
std::size_t OwnLineEndLength(std::string_view bytes, std::size_t at) {
    // at may equal the file's size, where substr gives an empty view, but must not exceed it.
    if (bytes.substr(at).starts_with("\r\n")) {
        return 2;
    }
    return at < bytes.size() && kLineBreaks.find(bytes[at]) != std::string_view::npos ? 1 : 0;
}

std::string KeyText(std::string_view key, std::string_view value) {
    std::string text(key);
    text += '=';
    text += value;
    return text;
}

}  // namespace

// lines_ is built from bytes_, not from the parameter, which has been moved from; bytes_ must
// therefore be set up first.
ProfileText::ProfileText(std::string bytes)
    : bytes_(std::move(bytes)), lines_(NonBlankLines(bytes_)) {}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
    const auto found = FindSection(bytes_, lines_, section);
    if (!found) {
        return std::nullopt;
    }
    const auto keyLine = FindKey(bytes_, lines_, *found, key);
    if (!keyLine || !keyLine->hasValue) {
        return std::nullopt;
    }
    return ValueOf(bytes_, *keyLine);
}

std::vector<ProfileItem> ProfileText::Outline() const {
    std::vector<ProfileItem> items;
    items.reserve(lines_.size());
    std::size_t number = 1;
    std::size_t counted = 0;
    for (const Line& line : lines_) {
        for (; counted < line.begin; ++counted) {
            const char c = bytes_[counted];
            if (c == '\n' ||
                (c == '\r' && (counted + 1 == bytes_.size() || bytes_[counted + 1] != '\n'))) {
                ++number;
            }
        }
        if (const auto header = HeaderName(Text(bytes_, line))) {
            items.push_back(ProfileItem{true, std::string(*header), std::nullopt, number});
            continue;
        }
        const KeyLine keyLine = SplitKeyLine(bytes_, line);
        items.push_back(ProfileItem{
            false, std::string(keyLine.name),
            keyLine.hasValue ? std::optional(ValueOf(bytes_, keyLine)) : std::nullopt, number});
    }
    return items;
}

void ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    if (Edit(section, key, value)) {
        // The old offsets may now point at the wrong bytes. When Edit reports no change they still
        // hold.
        lines_ = NonBlankLines(bytes_);
    }
}

// Only the old value is replaced, rather than the line rebuilt as "key=value": a hand-edited line
// keeps its look, and every reader trims around "=" anyway, so both forms read alike.
bool ProfileText::Edit(std::string_view section, std::string_view key, std::string_view value) {
    const std::string eol(LineEnding(bytes_));
    const auto found = FindSection(bytes_, lines_, section);
    if (!found) {
        const std::string_view content = std::string_view(bytes_).substr(ContentStart(bytes_));
        // Without this the header would join an unfinished last line and not be found. A file that
        // is empty or holds just the mark gets no break first.
        if (!content.empty() && kLineBreaks.find(content.back()) == std::string_view::npos) {
            bytes_ += eol;
        }
        bytes_ += "[" + std::string(section) + "]" + eol + KeyText(key, value) + eol;
        return true;
    }
    const auto keyLine = FindKey(bytes_, lines_, *found, key);
    if (!keyLine) {
        // The new line goes after the last line whole, its line end included: a line the program
        // does not own keeps every byte, however its line end differs from the file's first.
        const std::size_t at = lines_[found->end - 1].breakAt;
        const std::size_t ownEnd = OwnLineEndLength(bytes_, at);
        // The place is after the section's last non-blank line, so blank lines before the next
        // header stay below the new key. If that line ends the file without a break, one is added
        // first to keep the two apart.
        bytes_.insert(at + ownEnd, (ownEnd == 0 ? eol : std::string()) + KeyText(key, value) + eol);
    } else if (!keyLine->hasValue) {
        bytes_.insert(keyLine->valueEnd, "=" + std::string(value));
    } else if (ValueOf(bytes_, *keyLine) != value) {
        // Quotes go with the old value, while the blanks around "=" and at the line's end stay:
        // Key = "5" set to 7 becomes Key = 7.
        bytes_.replace(keyLine->valueBegin, keyLine->valueEnd - keyLine->valueBegin, value);
    } else {
        return false;
    }
    return true;
}

}  // namespace splash
