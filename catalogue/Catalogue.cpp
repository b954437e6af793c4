#include "catalogue/Catalogue.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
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

// Where decoding the two texts can start without changing the comparison: just after the last
// ASCII byte of their common start. An ASCII byte is always a character of its own, so both texts
// decode alike up to there.
std::size_t CommonStart(std::string_view a, std::string_view b) {
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first;
    for (auto i = static_cast<std::size_t>(differ - a.begin()); i > 0; --i) {
        if (static_cast<unsigned char>(a[i - 1]) < 0x80u) {
            return i;
        }
    }
    return 0;
}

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

bool IsAscii(const std::string& name) {
    return AsciiRunEnd(name, 0) == name.size();
}

// The sort moves positions, not names; then each name moves once, into its place.
void SortByOrdinal(std::vector<std::string>& names) {
    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&names](std::uint32_t a, std::uint32_t b) {
        return OrdinalLess(names[a], names[b]);
    });
    PutInOrder(names, order);
}

}  // namespace

bool MatchesImagePattern(std::string_view name) {
    constexpr std::string_view kPrefix = "SPLASH";
    constexpr std::string_view kSuffix = ".DAT";
    return name.size() >= kPrefix.size() + kSuffix.size() &&
           EqualsIgnoringAsciiCase(name.substr(0, kPrefix.size()), kPrefix) &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - kSuffix.size()), kSuffix);
}

bool OrdinalLess(std::string_view a, std::string_view b) {
    const auto differ = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto at = static_cast<std::size_t>(differ.first - a.begin());
    // After an ASCII byte (or at the start) both names begin their next character at `at`. A
    // name that ends there, or goes on with an ASCII byte, has the smaller next value unless the
    // other does the same, and then the bytes compare as the values do: every byte from 0x80 on
    // starts a value of at least 0x80. Only two non-ASCII bytes need decoding. Names of plain
    // ASCII, nearly all of them, are decided here.
    const auto ascii = [](std::string_view text, std::size_t i) {
        return i >= text.size() || static_cast<unsigned char>(text[i]) < 0x80u;
    };
    if ((at == 0 || ascii(a, at - 1)) && (ascii(a, at) || ascii(b, at))) {
        if (at == b.size()) {
            return false;
        }
        return at == a.size() ||
               static_cast<unsigned char>(a[at]) < static_cast<unsigned char>(b[at]);
    }
    const std::size_t start = CommonStart(a, b);
    CodeUnitReader left(a, start);
    CodeUnitReader right(b, start);
    while (true) {
        const auto x = left.Next();
        const auto y = right.Next();
        if (!x || !y) {
            return !x && y;  // the shorter of two names that start alike comes first
        }
        if (*x != *y) {
            return *x < *y;
        }
    }
}

std::int16_t EnumerateImages(const FileSystem& files, std::vector<std::string>& ImageFiles) {
    ImageFiles = files.FindImageFiles(files.ProgramFolder());
    // Names of plain ASCII, nearly all of them, are in ordinal order when their bytes are: the
    // string's own comparison sorts them, the names moving in place, near one another in memory.
    if (std::all_of(ImageFiles.begin(), ImageFiles.end(), IsAscii)) {
        std::sort(ImageFiles.begin(), ImageFiles.end());
    } else {
        SortByOrdinal(ImageFiles);
    }
    if (ImageFiles.size() > static_cast<std::size_t>(kMaxImages)) {
        ImageFiles.resize(kMaxImages);
    }
    return static_cast<std::int16_t>(ImageFiles.size());
}

}  // namespace splash
