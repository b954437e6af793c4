#include "catalogue/Catalogue.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "base/AsciiCase.h"
#include "base/Utf8.h"

namespace splash {

namespace {

// Turns a UTF-8 name into the 16-bit character codes the name has on Windows, one at a time.
// A byte that does not start a well-formed sequence (stray continuation byte, overlong form,
// encoded surrogate, beyond U+10FFFF, cut short) yields 0x10000 + the byte: it sorts after every
// 16-bit code, and since no two different names give the same run of values the order stays total.
class CodeUnitReader {
public:
    // Starts at `start`, which must begin a character (0, or just after an ASCII byte).
    CodeUnitReader(std::string_view text, std::size_t start) : text_(text), pos_(start) {}

    // The next value; nullopt at the end of the text.
    std::optional<std::uint32_t> Next() {
        if (pendingLowSurrogate_ != 0) {
            return std::exchange(pendingLowSurrogate_, 0);
        }
        if (pos_ >= text_.size()) {
            return std::nullopt;
        }
        const auto decoded = DecodeUtf8At(text_, pos_);
        if (!decoded) {
            return 0x10000u + static_cast<unsigned char>(text_[pos_++]);
        }
        const std::uint32_t codePoint = decoded->codePoint;
        pos_ += decoded->length;
        if (codePoint < 0x10000u) {
            return codePoint;
        }
        const std::uint32_t offset = codePoint - 0x10000u;
        pendingLowSurrogate_ = 0xDC00u + (offset & 0x3FFu);
        return 0xD800u + (offset >> 10);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::uint32_t pendingLowSurrogate_ = 0;
};

// Puts names[order[i]] at position i for every i, following each cycle of the order; `order`
// is used up.
void PutInOrder(std::vector<std::string>& names, std::vector<std::uint32_t>& order) {
    for (std::size_t start = 0; start < names.size(); ++start) {
        if (order[start] == start) {
            continue;
        }
        std::string held = std::move(names[start]);
        std::size_t at = start;
        while (order[at] != start) {
            const std::size_t from = order[at];
            names[at] = std::move(names[from]);
            order[at] = static_cast<std::uint32_t>(at);
            at = from;
        }
        names[at] = std::move(held);
        order[at] = static_cast<std::uint32_t>(at);
    }
}

bool IsAscii(std::string_view name) {
    return AsciiRunEnd(name, 0) == name.size();
}

// A name's sort key: bytes whose order, as unsigned bytes with the shorter of two that start
// alike first, is the names' ordinal order. Each 16-bit value below 0x80 is its own byte, so a
// name of plain ASCII is its own key; a larger value takes three bytes, the first of them from
// 0x80 on, which keeps every value's place against every other. So the sort compares keys with
// memcmp instead of decoding UTF-8 again in every comparison.
std::string SortKey(std::string_view name) {
    std::string key;
    key.reserve(name.size() * 3);
    CodeUnitReader reader(name, 0);
    while (const auto value = reader.Next()) {
        if (*value < 0x80u) {
            key += static_cast<char>(*value);
        } else {
            key += static_cast<char>(0x80u | (*value >> 16));
            key += static_cast<char>((*value >> 8) & 0xFFu);
            key += static_cast<char>(*value & 0xFFu);
        }
    }
    return key;
}

// The keys' eight bytes from `from` on as one number, the first byte highest; a key that ends
// sooner is filled with zero bytes. Two keys whose numbers differ are in the order of their
// numbers; only keys whose numbers are equal need their bytes compared.
std::uint64_t KeyHead(std::string_view key, std::size_t from) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = from + i;
        head = (head << 8) | (at < key.size() ? static_cast<unsigned char>(key[at]) : 0u);
    }
    return head;
}

struct Ranked {
    std::uint64_t head;
    std::uint32_t position;
};

// Sorts by head, a byte at a time from the lowest (a radix sort): each pass is a count and one
// move of every record, and a byte that every head has alike, as most are in a folder of names
// alike, takes no pass at all.
void SortByHead(std::vector<Ranked>& ranked) {
    std::vector<Ranked> moved(ranked.size());
    for (unsigned shift = 0; shift < 64; shift += 8) {
        std::array<std::size_t, 256> count{};
        for (const Ranked& r : ranked) {
            ++count[(r.head >> shift) & 0xFFu];
        }
        if (std::find(count.begin(), count.end(), ranked.size()) != count.end()) {
            continue;
        }
        std::size_t start = 0;
        for (std::size_t& c : count) {
            start += std::exchange(c, start);
        }
        for (const Ranked& r : ranked) {
            moved[count[(r.head >> shift) & 0xFFu]++] = r;
        }
        ranked.swap(moved);
    }
}

// Sorts by the keys: keys[i] for names[i], or the name itself where that is empty or there are
// no keys at all. The folder's names mostly share a start ("SPLASH"), so the number taken after
// the keys' common start tells nearly every pair apart at once; the sort moves small records,
// and each name moves once, into its place.
void SortByKeys(std::vector<std::string>& names, const std::vector<std::string>& keys) {
    const auto keyOf = [&](std::size_t i) -> std::string_view {
        return keys.empty() || keys[i].empty() ? std::string_view(names[i])
                                               : std::string_view(keys[i]);
    };
    std::size_t common = names.empty() ? 0 : keyOf(0).size();
    for (std::size_t i = 1; i < names.size() && common > 0; ++i) {
        const std::string_view first = keyOf(0).substr(0, common);
        const std::string_view key = keyOf(i);
        common = static_cast<std::size_t>(
            std::mismatch(first.begin(), first.end(), key.begin(), key.end()).first -
            first.begin());
    }
    std::vector<Ranked> ranked(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ranked[i] = {KeyHead(keyOf(i), common), static_cast<std::uint32_t>(i)};
    }
    SortByHead(ranked);
    // Equal numbers lie together now; only their keys' remaining bytes can order them.
    for (auto run = ranked.begin(); run != ranked.end();) {
        const std::uint64_t head = run->head;
        const auto end =
            std::find_if(run, ranked.end(), [head](const Ranked& r) { return r.head != head; });
        std::sort(run, end, [&](const Ranked& a, const Ranked& b) {
            return keyOf(a.position).substr(common) < keyOf(b.position).substr(common);
        });
        run = end;
    }
    std::vector<std::uint32_t> order(names.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        order[i] = ranked[i].position;
    }
    ranked = {};
    PutInOrder(names, order);
}

// Names of plain ASCII, nearly all of them, are their own keys; only the others need keys made,
// and the keys only once there is one.
void SortByOrdinal(std::vector<std::string>& names) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (IsAscii(names[i])) {
            continue;
        }
        if (keys.empty()) {
            keys.resize(names.size());
        }
        keys[i] = SortKey(names[i]);
    }
    SortByKeys(names, keys);
}

}  // namespace

bool MatchesImagePattern(std::string_view name) {
    constexpr std::string_view kPrefix = "SPLASH";
    constexpr std::string_view kSuffix = ".DAT";
    return name.size() >= kPrefix.size() + kSuffix.size() &&
           EqualsIgnoringAsciiCase(name.substr(0, kPrefix.size()), kPrefix) &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - kSuffix.size()), kSuffix);
}

// The order is the keys' own, so that it is said once, where the catalogue's sort uses it.
bool OrdinalLess(std::string_view a, std::string_view b) {
    if (IsAscii(a) && IsAscii(b)) {
        return a < b;
    }
    return SortKey(a) < SortKey(b);
}

std::int16_t EnumerateImages(const FileSystem& files, std::vector<std::string>& ImageFiles) {
    ImageFiles = files.FindImageFiles(files.ProgramFolder());
    SortByOrdinal(ImageFiles);
    if (ImageFiles.size() > static_cast<std::size_t>(kMaxImages)) {
        ImageFiles.resize(kMaxImages);
    }
    return static_cast<std::int16_t>(ImageFiles.size());
}

}  // namespace splash
