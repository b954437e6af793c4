#include "lang/Windows1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace splash {

namespace {

// 0x80-0x9F, the only range where Windows-1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

constexpr std::optional<unsigned char> ByteOf(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;  // 0: malformed
};

// One well-formed UTF-8 sequence at `pos`: no overlong forms, no surrogates, nothing past
// U+10FFFF.
Decoded DecodeUtf8(std::string_view s, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || pos + length > s.size()) {
        return {};
    }
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return {};
    }
    return {cp, length};
}

constexpr char32_t LowerCodePoint(char32_t cp) {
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
constexpr std::array<char, 256> kLowerWindows1252 = [] {
    std::array<char, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const char32_t lower = LowerCodePoint(CodePointOf(static_cast<unsigned char>(b)));
        table[b] = static_cast<char>(*ByteOf(lower));
    }
    return table;
}();

// Each byte's character in UTF-8: one to three bytes.
struct Utf8Bytes {
    std::array<char, 3> bytes{};
    std::size_t length = 0;
};

constexpr std::array<Utf8Bytes, 256> kUtf8Of = [] {
    std::array<Utf8Bytes, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        const char32_t cp = CodePointOf(static_cast<unsigned char>(b));
        Utf8Bytes& utf8 = table[b];
        if (cp < 0x80) {
            utf8.bytes = {static_cast<char>(cp)};
            utf8.length = 1;
        } else if (cp < 0x800) {
            utf8.bytes = {static_cast<char>(0xC0 | (cp >> 6)),
                          static_cast<char>(0x80 | (cp & 0x3F))};
            utf8.length = 2;
        } else {
            utf8.bytes = {static_cast<char>(0xE0 | (cp >> 12)),
                          static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                          static_cast<char>(0x80 | (cp & 0x3F))};
            utf8.length = 3;
        }
    }
    return table;
}();

// The end of the run of ASCII bytes that starts at `pos`, looked at eight bytes at a time.
std::size_t AsciiRunEnd(std::string_view bytes, std::size_t pos) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (std::uint64_t word = 0; pos + sizeof word <= bytes.size(); pos += sizeof word) {
        std::memcpy(&word, bytes.data() + pos, sizeof word);
        if ((word & kHighBits) != 0) {
            break;
        }
    }
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    const std::size_t ascii = AsciiRunEnd(bytes, 0);
    if (ascii == bytes.size()) {
        return std::string(bytes);  // plain ASCII, most texts: nothing to convert
    }
    // The exact length first, so that the text is written once into memory allocated once;
    // runs of ASCII are skipped and copied whole.
    std::size_t length = bytes.size();
    for (std::size_t pos = ascii; pos < bytes.size(); pos = AsciiRunEnd(bytes, pos + 1)) {
        length += kUtf8Of[static_cast<unsigned char>(bytes[pos])].length - 1;
    }
    std::string out(length, '\0');
    char* to = out.data();
    std::memcpy(to, bytes.data(), ascii);
    to += ascii;
    for (std::size_t pos = ascii; pos < bytes.size();) {
        const Utf8Bytes& utf8 = kUtf8Of[static_cast<unsigned char>(bytes[pos])];
        std::memcpy(to, utf8.bytes.data(), utf8.length);
        to += utf8.length;
        const std::size_t end = AsciiRunEnd(bytes, pos + 1);
        std::memcpy(to, bytes.data() + pos + 1, end - pos - 1);
        to += end - pos - 1;
        pos = end;
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8, Utf8ToWindows1252Error* error) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = DecodeUtf8(utf8, pos);
        const auto byte = d.length == 0 ? std::nullopt : ByteOf(d.codePoint);
        if (!byte) {
            if (error) {
                *error = {pos, d.length};
            }
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        pos += d.length;
    }
    return out;
}

char LowerWindows1252(char c) {
    return kLowerWindows1252[static_cast<unsigned char>(c)];
}

std::string LowerWindows1252(std::string_view bytes) {
    std::string out;
    AssignLowerWindows1252(out, bytes);
    return out;
}

void AssignLowerWindows1252(std::string& out, std::string_view bytes) {
    out.resize(bytes.size());
    char* to = out.data();
    std::size_t pos = 0;
    // Eight ASCII bytes at a time: a byte from 'A' to 'Z' gets 0x20 added, found without a
    // branch: adding 0x3F sets its high bit from 'A' on, adding 0x25 from '[' on.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (; pos + 8 <= bytes.size(); pos += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + pos, sizeof word);
        if ((word & kHighBits) != 0) {
            for (std::size_t i = pos; i < pos + 8; ++i) {
                to[i] = kLowerWindows1252[static_cast<unsigned char>(bytes[i])];
            }
            continue;
        }
        const std::uint64_t fromA = word + 0x3F3F3F3F3F3F3F3Full;
        const std::uint64_t pastZ = word + 0x2525252525252525ull;
        word |= (fromA & ~pastZ & kHighBits) >> 2;
        std::memcpy(to + pos, &word, sizeof word);
    }
    for (; pos < bytes.size(); ++pos) {
        to[pos] = kLowerWindows1252[static_cast<unsigned char>(bytes[pos])];
    }
}

std::string LowerUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = DecodeUtf8(utf8, pos);
        if (d.length == 0) {
            out += utf8[pos++];
            continue;
        }
        AppendUtf8(out, LowerCodePoint(d.codePoint));
        pos += d.length;
    }
    return out;
}

}  // namespace splash
