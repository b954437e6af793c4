#include "lang/LanguageFile.h"

#include "lang/Windows1252.h"

namespace splash {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kToolTipMarker = ".tooltip";

// Spaces only: a tab around a section or item is part of it.
std::string_view TrimSpaces(std::string_view s) {
    std::size_t first = 0;
    std::size_t end = s.size();
    while (first < end && s[first] == ' ') {
        ++first;
    }
    while (end > first && s[end - 1] == ' ') {
        --end;
    }
    return s.substr(first, end - first);
}

// Assigning keeps the string's memory, so a LanguageLine used for line after line allocates
// only for the longest of them.
void AssignField(std::string& field, std::string_view raw) {
    AssignLowerWindows1252(field, TrimSpaces(raw));
}

constexpr std::string_view kSeparators[] = {kCrLf, "\n", "\r"};

// Where the last `c` at or after `from` is; npos when none. A text without it, the usual case
// for CR, is passed over at memchr's speed instead of byte by byte from the end.
std::size_t FindLastChar(std::string_view text, char c, std::size_t from) {
    const std::string_view rest = text.substr(from);
    if (rest.find(c) == std::string_view::npos) {
        return std::string_view::npos;
    }
    return from + rest.rfind(c);
}

// Where the last CRLF at or after `from` starts; npos when none. A CRLF text ends in one, found
// at once; any other is searched forwards for its CRs, which a text of LF lines has none of.
std::size_t FindLastCrLf(std::string_view text, std::size_t from) {
    const std::size_t lastLf = FindLastChar(text, '\n', from);
    if (lastLf == std::string_view::npos) {
        return std::string_view::npos;
    }
    if (lastLf > from && text[lastLf - 1] == '\r') {
        return lastLf - 1;
    }
    std::size_t last = std::string_view::npos;
    for (std::size_t cr = text.find('\r', from); cr != std::string_view::npos && cr < lastLf;
         cr = text.find('\r', cr + 1)) {
        if (text[cr + 1] == '\n') {
            last = cr;
        }
    }
    return last;
}

}  // namespace

std::optional<std::string> DecipherLanguageFile(std::string file, SupportLibrary& qpro,
                                                const std::string& passPhrase,
                                                const std::string& headerSignature) {
    if (file.size() < kHeaderLength) {
        return std::nullopt;
    }
    std::string header = file.substr(0, kHeaderLength);
    qpro.Encrypt2(header, passPhrase);
    if (header != headerSignature) {
        return std::nullopt;
    }
    file.erase(0, kHeaderLength);
    qpro.Encrypt2(file, passPhrase);
    return file;
}

std::string EncipherLanguageFile(std::string plain, SupportLibrary& qpro,
                                 const std::string& passPhrase,
                                 const std::string& headerSignature) {
    std::string header = headerSignature;
    qpro.Encrypt2(header, passPhrase);
    qpro.Encrypt2(plain, passPhrase);
    return header + plain;
}

std::vector<std::string_view> SplitLines(std::string_view plain) {
    std::vector<std::string_view> lines;
    LineReader reader(plain);
    while (const auto line = reader.Next()) {
        lines.push_back(*line);
    }
    return lines;
}

// The rule reads as a search of the whole remaining text for every line. Since lines leave
// from the front, the remaining text is a suffix, and it holds a CRLF exactly as long as the
// text's last CRLF lies in it; the same holds for LF after that, and for CR. So finding the last
// break of each kind once, when its turn comes, makes the split one pass over the text.
LineReader::LineReader(std::string_view plain) : plain_(plain), last_(FindLastCrLf(plain, 0)) {}

std::optional<std::string_view> LineReader::Next() {
    while (kind_ < std::size(kSeparators)) {
        if (last_ != std::string_view::npos && pos_ <= last_) {
            const std::string_view separator = kSeparators[kind_];
            const std::size_t end = plain_.find(separator, pos_);
            const std::string_view line = plain_.substr(pos_, end - pos_);
            pos_ = end + separator.size();
            return line;
        }
        ++kind_;
        if (kind_ < std::size(kSeparators)) {
            last_ = FindLastChar(plain_, kSeparators[kind_][0], pos_);
        }
    }
    return std::nullopt;
}

// The escapes never overlap (a backslash-letter pair cannot begin inside another), so one
// pass from the left replaces exactly what repeated searches for "\r" and then "\R" would. Each
// escape is as long as the line break that replaces it, so the text is rewritten where it is.
void ExpandLineBreaks(std::string& text) {
    for (std::size_t i = text.find('\\'); i != std::string::npos && i + 1 < text.size();
         i = text.find('\\', i + 1)) {
        if (text[i + 1] == 'r' || text[i + 1] == 'R') {
            text[i] = kCrLf[0];
            text[i + 1] = kCrLf[1];
            ++i;
        }
    }
}

bool ParseLanguageLine(std::string_view line, LanguageLine& parsed) {
    const std::size_t firstComma = line.find(',');
    if (firstComma == std::string_view::npos) {
        return false;
    }
    const std::string_view rest = line.substr(firstComma + 1);
    const std::size_t secondComma = rest.find(',');
    if (secondComma == std::string_view::npos) {
        return false;
    }
    AssignField(parsed.section, line.substr(0, firstComma));
    AssignField(parsed.item, rest.substr(0, secondComma));
    parsed.value.assign(rest.substr(secondComma + 1));
    const std::size_t marker = parsed.item.find(kToolTipMarker);
    parsed.isToolTip = marker != std::string::npos;
    if (parsed.isToolTip) {
        parsed.item.resize(marker);
    } else {
        ExpandLineBreaks(parsed.value);
    }
    return true;
}

std::optional<LanguageLine> ParseLanguageLine(std::string_view line) {
    LanguageLine parsed;
    if (!ParseLanguageLine(line, parsed)) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace splash
