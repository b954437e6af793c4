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

// The last occurrence of a line break of one or two characters. Searching for its last
// character first spares a comparison of two characters at every position of a large text.
std::size_t FindLast(std::string_view text, std::string_view separator) {
    if (separator.size() == 1) {
        return text.rfind(separator[0]);
    }
    for (std::size_t end = text.rfind(separator[1]); end != std::string_view::npos && end > 0;
         end = text.rfind(separator[1], end - 1)) {
        if (text[end - 1] == separator[0]) {
            return end - 1;
        }
    }
    return std::string_view::npos;
}

// Takes lines ending in `separator` from `pos` as long as the rest of the text holds one.
void TakeLines(std::string_view plain, std::string_view separator, std::size_t& pos,
               std::vector<std::string_view>& lines) {
    const std::size_t last = FindLast(plain, separator);
    if (last == std::string_view::npos) {
        return;
    }
    while (pos <= last) {
        const std::size_t end = plain.find(separator, pos);
        lines.push_back(plain.substr(pos, end - pos));
        pos = end + separator.size();
    }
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

// Read literally, the split searches the whole remaining text for every line: for a CRLF, then
// an LF, then a CR. Since lines leave from the front, the remaining text is a suffix, and it
// holds a CRLF exactly as long as the text's last CRLF lies in it; the same holds for LF after
// that. So finding the last CRLF and the last LF once makes the split one pass over the text.
std::vector<std::string_view> SplitLines(std::string_view plain) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    TakeLines(plain, kCrLf, pos, lines);
    TakeLines(plain, "\n", pos, lines);
    TakeLines(plain, "\r", pos, lines);
    return lines;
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
