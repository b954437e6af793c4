/*
 * Reads a settings file with plain scans, so that the file before a save can be compared with the
 * file after it. ReadModelText comes first and turns UTF-16 into bytes; ReadLayout then walks the
 * trimmed lines of that text, keeps track of the current section and records lines as begin and
 * end offsets. Without and LinesWithout cut such spans out again, so a span is only good for the
 * very text it was read from. Nothing is kept between calls.
 */
#include "fuzz/ProfileModel.h"

#include <algorithm>
#include <optional>
#include <set>

namespace splash::fuzz {

namespace {

// Bytes of 0x80 and above pass unchanged and the locale plays no part, so names with other letters
// compare byte for byte.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The end is exclusive: " a " from 0 to 3 gives {1, 2}. An all-blank range gives begin == end,
// which Lines takes as a blank line.
std::pair<std::size_t, std::size_t> TrimmedSpan(std::string_view bytes, std::size_t begin,
                                                std::size_t end) {
    while (begin < end && (bytes[begin] == ' ' || bytes[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t')) {
        --end;
    }
    return {begin, end};
}

std::string_view Trimmed(std::string_view text) {
    const auto [begin, end] = TrimmedSpan(text, 0, text.size());
    return text.substr(begin, end - begin);
}

// Every non-blank line, trimmed, split at each CR and each LF on its own.
std::vector<std::pair<std::size_t, std::size_t>> Lines(std::string_view bytes) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    // The mark is stepped over, not cut off, so the spans stay offsets into the whole text.
    std::size_t begin = bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // Running one step past the last byte closes a final line that has no line break. CR LF yields
    // an empty line between the two, dropped below.
    for (std::size_t i = begin; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n') {
            const auto span = TrimmedSpan(bytes, begin, i);
            if (span.second > span.first) {
                lines.push_back(span);
            }
            begin = i + 1;
        }
    }
    return lines;
}

// The first byte is "[", so a "]" is found at 1 or later and close - 1 cannot wrap. "[]" is a
// header with an empty name, which differs from nullopt, no header at all.
std::optional<std::string> SectionName(std::string_view line) {
    const std::size_t close = line.rfind(']');
    if (line.empty() || line[0] != '[' || close == std::string_view::npos) {
        return std::nullopt;
    }
    return Lower(Trimmed(line.substr(1, close - 1)));
}

// Without a "=", find gives npos and the whole line becomes the name; a lone "=" gives an empty
// name.
std::string KeyName(std::string_view line) {
    return Lower(Trimmed(line.substr(0, line.find('='))));
}

// A unit is at most 0xFFFF, so three bytes are enough: 0x20AC becomes E2 82 AC.
void AppendUnit(std::string& text, unsigned unit) {
    if (unit < 0x80) {
        text.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (unit >> 6)));
        text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xE0 | (unit >> 12)));
        text.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
}

}  // namespace

ModelText ReadModelText(std::string_view bytes) {
    ModelText model;
    const bool little = bytes.starts_with("\xFF\xFE");
    if (!little && !bytes.starts_with("\xFE\xFF")) {
        model.text = std::string(bytes);
        return model;
    }
    model.utf16 = true;
    model.littleEndian = little;
    // The byte-order mark is decoded too and becomes EF BB BF, which Lines then skips as it does
    // in a UTF-8 file.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned first = static_cast<unsigned char>(bytes[i]);
        const unsigned second = static_cast<unsigned char>(bytes[i + 1]);
        AppendUnit(model.text, little ? (second << 8 | first) : (first << 8 | second));
    }
    if (bytes.size() % 2 != 0) {
        model.oddByte = std::string(bytes.substr(bytes.size() - 1));
    }
    return model;
}

bool IsOwnedKey(std::string_view key) {
    const std::string lower = Lower(key);
    if (lower == "initialized" || lower == "numimagesondisk") {
        return true;
    }
    const std::string_view prefix = "sequence";
    if (!std::string_view(lower).starts_with(prefix)) {
        return false;
    }
    const std::string_view digits = std::string_view(lower).substr(prefix.size());
    // Two digits at most keep stoi from overflowing, and refusing a leading zero rules out both
    // "sequence0" and "sequence01".
    if (digits.empty() || digits.size() > 2 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    return std::stoi(std::string(digits)) <= 64;
}

ProfileLayout ReadLayout(std::string_view bytes) {
    ProfileLayout layout;
    std::optional<std::string> section;
    bool inSplash = false;
    std::set<std::string> ownedSeen;
    for (const auto& span : Lines(bytes)) {
        const std::string_view line = bytes.substr(span.first, span.second - span.first);
        if (const auto name = SectionName(line)) {
            section = name;
            // hasSplash is tested before it is set, so a second [Splash] header turns inSplash off
            // again.
            inSplash = !layout.hasSplash && *name == "splash";
            if (inSplash) {
                layout.hasSplash = true;
                layout.splashHeader = span;
            }
            continue;
        }
        const std::string key = KeyName(line);
        // A repeat of an owned key fails the insert and is then refused by the branch below as
        // well. It lands in neither list, so its line counts among the bytes a save must keep.
        if (inSplash && IsOwnedKey(key) && ownedSeen.insert(key).second) {
            layout.ownedLines.push_back(span);
        } else if (section && !(*section == "splash" && IsOwnedKey(key))) {
            layout.otherKeys.emplace_back(*section, key);
        }
    }
    return layout;
}

std::string Without(std::string_view bytes,
                    std::vector<std::pair<std::size_t, std::size_t>> spans) {
    // Callers may add a header span after the key lines that follow it in the file. Out of order,
    // begin - pos would wrap around and copy text twice. The spans must not overlap.
    std::sort(spans.begin(), spans.end());
    std::string kept;
    std::size_t pos = 0;
    for (const auto& [begin, end] : spans) {
        kept.append(bytes.substr(pos, begin - pos));
        pos = end;
    }
    kept.append(bytes.substr(pos));
    return kept;
}

std::vector<std::string> LinesWithout(std::string_view bytes,
                                      std::vector<std::pair<std::size_t, std::size_t>> spans) {
    // Cutting a span leaves its line break behind: "a\nKey\nb" without {2, 5} is "a\n\nb".
    // Dropping blank lines below makes this equal to a text that never had the line.
    const std::string kept = Without(bytes, std::move(spans));
    std::vector<std::string> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= kept.size(); ++i) {
        if (i == kept.size() || kept[i] == '\r' || kept[i] == '\n') {
            const std::string_view line = Trimmed(std::string_view(kept).substr(begin, i - begin));
            if (!line.empty()) {
                lines.emplace_back(line);
            }
            begin = i + 1;
        }
    }
    return lines;
}

// Taking the earliest match leaves the most text for the rest, so one greedy pass is enough. "ab"
// in "ba" fails, as no b follows the a; an empty part is always found.
bool IsSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : part) {
        at = whole.find(c, at);
        if (at == std::string_view::npos) {
            return false;
        }
        ++at;
    }
    return true;
}

}  // namespace splash::fuzz
