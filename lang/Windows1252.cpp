/*
 * Converts between Windows-1252 and UTF-8 and lower-cases text in either form. Conversions go
 * through one shared code page object. Both kinds of lower-casing follow LowerCodePoint: the UTF-8
 * one calls it for each decoded character, the byte one uses a table built from it on first use,
 * with a shortcut for ASCII. The two must keep agreeing, because names lowered from bytes are
 * compared with names lowered from UTF-8.
 */
#include "lang/Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/Utf8.h"
#include "lang/CodePage.h"

namespace splash {

namespace {

const CodePage& Page() {
    static const CodePage& page = *CodePage::Find(1252);
    return page;
}

char32_t LowerCodePoint(char32_t cp) {
    // U+00D7, the multiplication sign, sits among the accented capitals but has no small letter.
    if ((cp >= U'A' && cp <= U'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) {
        return cp + 0x20;
    }
    switch (cp) {
        case 0x0160:  // Š
        case 0x0152:  // Œ
        case 0x017D:  // Ž
            return cp + 1;
        case 0x0178:  // Ÿ
            return 0xFF;
        default:
            return cp;
    }
}

// Every capital of Windows-1252 has its small letter there too, so a byte stays a byte.
const std::array<char, 256>& LowerTable() {
    static const std::array<char, 256> kLower = [] {
        std::array<char, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b) {
            const char32_t lower =
                LowerCodePoint(Page().CharacterOf(static_cast<unsigned char>(b)));
            std::string utf8;
            AppendUtf8(utf8, lower);
            // The way back to a byte: 0x8A is U+0160, lowers to U+0161 and is stored as 0x9A. The
            // result is dereferenced, so every byte's character must convert back.
            table[b] = (*Page().FromUtf8(utf8))[0];
        }
        return table;
    }();
    return kLower;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    return Page().ToUtf8(bytes);
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8, Utf8ToWindows1252Error* error) {
    CodePageError where;
    auto converted = Page().FromUtf8(utf8, &where);
    if (!converted && error) {
        *error = {where.offset, where.length};
    }
    return converted;
}

char LowerWindows1252(char c) {
    return LowerTable()[static_cast<unsigned char>(c)];
}

std::string LowerWindows1252(std::string_view bytes) {
    std::string out;
    AssignLowerWindows1252(out, bytes);
    return out;
}

void AssignLowerWindows1252(std::string& out, std::string_view bytes) {
    const std::array<char, 256>& lower = LowerTable();
    out.resize(bytes.size());
    char* to = out.data();
    std::size_t pos = 0;
    // Eight ASCII bytes at a time: a byte from 'A' to 'Z' gets 0x20 added, found without a
    // branch: adding 0x3F sets its high bit from 'A' on, adding 0x25 from '[' on.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (; pos + 8 <= bytes.size(); pos += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + pos, sizeof word);
        // The additions below need every byte under 0x80: then the largest sum is 0x7F + 0x3F =
        // 0xBE, and nothing carries into the neighbouring byte.
        if ((word & kHighBits) != 0) {
            for (std::size_t i = pos; i < pos + 8; ++i) {
                to[i] = lower[static_cast<unsigned char>(bytes[i])];
            }
            continue;
        }
        const std::uint64_t fromA = word + 0x3F3F3F3F3F3F3F3Full;
        const std::uint64_t pastZ = word + 0x2525252525252525ull;
        // The marked high bit, shifted from 0x80 to 0x20, is the case bit: 'A' (0x41) gives 0x80
        // and 0x66, is marked and becomes 0x61.
        word |= (fromA & ~pastZ & kHighBits) >> 2;
        std::memcpy(to + pos, &word, sizeof word);
    }
    for (; pos < bytes.size(); ++pos) {
        to[pos] = lower[static_cast<unsigned char>(bytes[pos])];
    }
}

std::string LowerUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto decoded = DecodeUtf8At(utf8, pos);
        if (!decoded) {
            // An ill-formed byte is kept unchanged, and decoding resumes at the next one.
            out += utf8[pos++];
            continue;
        }
        AppendUtf8(out, LowerCodePoint(decoded->codePoint));
        pos += decoded->length;
    }
    return out;
}

}  // namespace splash
