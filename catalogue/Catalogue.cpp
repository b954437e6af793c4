#include "catalogue/Catalogue.h"

#include <algorithm>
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

}  // namespace

bool MatchesImagePattern(const std::string& name) {
    constexpr std::string_view kPrefix = "SPLASH";
    constexpr std::string_view kSuffix = ".DAT";
    const std::string_view text = name;
    return text.size() >= kPrefix.size() + kSuffix.size() &&
           EqualsIgnoringAsciiCase(text.substr(0, kPrefix.size()), kPrefix) &&
           EqualsIgnoringAsciiCase(text.substr(text.size() - kSuffix.size()), kSuffix);
}

bool OrdinalLess(const std::string& a, const std::string& b) {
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
    std::sort(ImageFiles.begin(), ImageFiles.end(), OrdinalLess);
    if (ImageFiles.size() > static_cast<std::size_t>(kMaxImages)) {
        ImageFiles.resize(kMaxImages);
    }
    return static_cast<std::int16_t>(ImageFiles.size());
}

}  // namespace splash
