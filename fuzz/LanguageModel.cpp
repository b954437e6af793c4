/*
 * Builds the expected language table from plain text by a direct reading, against which the fuzz
 * target compares the loader's table. ModelTable cuts the text into lines, parses each into a
 * section, item and value, and merges it into the table in file order. Lines with fewer than two
 * commas are skipped. The order matters, since a later line can overwrite an earlier one's text.
 */
#include "fuzz/LanguageModel.h"

#include <optional>
#include <string_view>

#include "lang/Windows1252.h"

namespace splash::fuzz {

namespace {

// Separators are tried by kind, not by position: while a CR LF remains anywhere, a lone LF before
// it stays inside the line, so "a\nb\r\nc" first yields "a\nb". The unterminated "c" is then never
// returned.
std::optional<std::string> NextLine(std::string& rest) {
    for (const std::string_view separator : {"\r\n", "\n", "\r"}) {
        const std::size_t at = rest.find(separator);
        if (at != std::string::npos) {
            std::string line = rest.substr(0, at);
            rest.erase(0, at + separator.size());
            return line;
        }
    }
    return std::nullopt;
}

std::string TrimSpaces(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Each replacement removes a backslash and adds none, so the loop ends.
void ExpandEscapes(std::string& text) {
    while (true) {
        std::size_t at = text.find("\\r");
        if (at == std::string::npos) {
            at = text.find("\\R");
        }
        if (at == std::string::npos) {
            return;
        }
        text.replace(at, 2, "\r\n");
    }
}

struct Line {
    std::string section;
    std::string item;
    std::string value;
    bool toolTip = false;
};

// " A, B ,x,y" gives section "a", item "b" and value "x,y": later commas and the value's spaces
// are kept.
std::optional<Line> Parse(const std::string& line) {
    const std::size_t first = line.find(',');
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::string rest = line.substr(first + 1);
    const std::size_t second = rest.find(',');
    if (second == std::string::npos) {
        return std::nullopt;
    }
    Line parsed{LowerWindows1252(TrimSpaces(line.substr(0, first))),
                LowerWindows1252(TrimSpaces(rest.substr(0, second))), rest.substr(second + 1)};
    const std::size_t marker = parsed.item.find(".tooltip");
    parsed.toolTip = marker != std::string::npos;
    // The item is already lower case, so the marker matches in any case. Tooltip values keep their
    // escapes unexpanded.
    if (parsed.toolTip) {
        parsed.item = parsed.item.substr(0, marker);
    } else {
        ExpandEscapes(parsed.value);
    }
    return parsed;
}

LangEntry* Search(std::vector<LangEntry>& table, const Line& line) {
    for (LangEntry& entry : table) {
        if (entry.Section == line.section && entry.Item == line.item) {
            return &entry;
        }
    }
    return nullptr;
}

void Merge(std::vector<LangEntry>& table, Line line, SupportLibrary& qpro) {
    const bool append = !line.toolTip && qpro.CSNull(line.item) == -1;
    LangEntry* found = append ? nullptr : Search(table, line);
    if (!found) {
        table.push_back(LangEntry{line.section, line.item, {}, {}});
        // Taken after push_back, which may move the entries.
        found = &table.back();
    }
    (line.toolTip ? found->ToolTip : found->Text) = line.value;
}

}  // namespace

std::vector<LangEntry> ModelTable(std::string plain, SupportLibrary& qpro) {
    std::vector<LangEntry> table;
    while (const auto line = NextLine(plain)) {
        if (auto parsed = Parse(*line)) {
            Merge(table, std::move(*parsed), qpro);
        }
    }
    // The table holds Windows-1252 until here; the program's table holds UTF-8.
    for (LangEntry& entry : table) {
        for (std::string* field : {&entry.Section, &entry.Item, &entry.Text, &entry.ToolTip}) {
            *field = Windows1252ToUtf8(*field);
        }
    }
    return table;
}

}  // namespace splash::fuzz
