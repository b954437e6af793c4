#include "app/TypedSearch.h"

#include <algorithm>

#include "base/Utf8.h"

namespace splash {
namespace {

bool Within(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last;
}

// Ranges where capital and small letters alternate; `capitalsOdd` when the capital comes first
// at an odd code point.
struct PairedRange {
    char32_t first;
    char32_t last;
    bool capitalsOdd;
};
constexpr PairedRange kPairedRanges[] = {
    {0x0100, 0x012F, false}, {0x0132, 0x0137, false}, {0x0139, 0x0148, true},
    {0x014A, 0x0177, false}, {0x0179, 0x017E, true},  {0x01A0, 0x01A1, false},
    {0x01AF, 0x01B0, true},  {0x0460, 0x0481, false}, {0x048A, 0x04BF, false},
    {0x1E00, 0x1E95, false}, {0x1EA0, 0x1EFF, false},
};

// The small letter of a capital, Unicode's simple case folding for the scripts file names here are
// written in: those of the Windows code pages the program reads (Latin, Greek, Cyrillic) and
// Vietnamese. Other characters stay as they are, and compare exactly.
char32_t Fold(char32_t c) {
    if (Within(c, U'A', U'Z') || (Within(c, 0xC0, 0xDE) && c != 0xD7) || Within(c, 0x391, 0x3AB)) {
        return c + 0x20;
    }
    for (const PairedRange& range : kPairedRanges) {
        if (Within(c, range.first, range.last)) {
            return (c % 2 == 1) == range.capitalsOdd ? c + 1 : c;
        }
    }
    switch (c) {
        case 0xB5:  // micro sign
            return 0x3BC;
        case 0x178:  // Y with diaeresis
            return 0xFF;
        case 0x17F:  // long s
            return U's';
        case 0x386:
            return 0x3AC;
        case 0x38C:
            return 0x3CC;
        case 0x3C2:  // final sigma
            return 0x3C3;
        case 0x1E9E:  // capital sharp s
            return 0xDF;
        default:
            break;
    }
    if (Within(c, 0x388, 0x38A)) {
        return c + 0x25;
    }
    if (Within(c, 0x38E, 0x38F)) {
        return c + 0x3F;
    }
    if (Within(c, 0x400, 0x40F)) {
        return c + 0x50;
    }
    if (Within(c, 0x410, 0x42F)) {
        return c + 0x20;
    }
    return c;
}

bool IsControl(char32_t c) {
    return c < 0x20 || Within(c, 0x7F, 0x9F);
}

// Whether `name` begins with `prefix` (folded), letter case aside. Only as much of the name is
// decoded as the prefix needs: most names share a long beginning, and every key reads them all.
bool BeginsWith(std::string_view name, std::u32string_view prefix) {
    std::size_t pos = 0;
    for (const char32_t wanted : prefix) {
        if (pos >= name.size()) {
            return false;
        }
        const auto c = DecodeUtf8At(name, pos);
        if (!c || Fold(c->codePoint) != wanted) {
            return false;
        }
        pos += c->length;
    }
    return true;
}

}  // namespace

bool TypedSearch::IsSearchText(std::string_view typed) {
    for (std::size_t pos = 0; pos < typed.size();) {
        const auto c = DecodeUtf8At(typed, pos);
        if (!c || IsControl(c->codePoint)) {
            return false;
        }
        pos += c->length;
    }
    return !typed.empty();
}

std::optional<int> TypedSearch::Type(std::string_view typed, std::uint32_t time, int count,
                                     int selected, const EntryName& name) {
    if (!IsSearchText(typed)) {
        return std::nullopt;
    }
    // Unsigned: the difference is right across the clock's wrap.
    const bool pause =
        !lastTime_ || static_cast<std::uint32_t>(time - *lastTime_) > kTypedSearchPause;
    lastTime_ = time;
    if (pause) {
        search_.clear();
    }
    for (std::size_t pos = 0; pos < typed.size();) {
        const auto c = DecodeUtf8At(typed, pos);
        search_ += Fold(c->codePoint);
        pos += c->length;
    }
    const bool oneCharacterAgain =
        search_.size() > 1 &&
        std::all_of(search_.begin(), search_.end(), [&](char32_t c) { return c == search_[0]; });
    std::u32string_view prefix =
        oneCharacterAgain ? std::u32string_view(search_).substr(0, 1) : search_;
    if (prefix.starts_with(U' ')) {
        prefix.remove_prefix(1);
    }
    const bool noSelection = selected < 0 || selected >= count;
    const int start = noSelection ? 0 : selected + (pause || oneCharacterAgain ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        const std::optional<std::string_view> entry = name(row);
        if (entry && BeginsWith(*entry, prefix)) {
            return row;
        }
    }
    return std::nullopt;
}

}  // namespace splash
