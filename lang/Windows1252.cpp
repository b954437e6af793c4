#include "lang/Windows1252.h"

#include <array>

#include "base/Utf8.h"

namespace splash {

namespace {

// 0x80-0x9F, the only range where Windows-1252 differs from Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

std::optional<unsigned char> ByteOf(char32_t codePoint) {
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

char32_t LowerCodePoint(char32_t cp) {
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

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    // Runs of ASCII, most of any text, are copied as they are.
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = pos;
        while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) {
            ++end;
        }
        out.append(bytes.substr(pos, end - pos));
        if (end < bytes.size()) {
            AppendUtf8(out, CodePointOf(static_cast<unsigned char>(bytes[end])));
            ++end;
        }
        pos = end;
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8, Utf8ToWindows1252Error* error) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto decoded = DecodeUtf8At(utf8, pos);
        const auto byte = decoded ? ByteOf(decoded->codePoint) : std::nullopt;
        if (!byte) {
            if (error) {
                *error = {pos, decoded ? decoded->length : 0};
            }
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        pos += decoded->length;
    }
    return out;
}

char LowerWindows1252(char c) {
    // Every capital of Windows-1252 has its small letter there too, so a byte stays a byte.
    static const std::array<char, 256> kLower = [] {
        std::array<char, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b) {
            const char32_t lower = LowerCodePoint(CodePointOf(static_cast<unsigned char>(b)));
            table[b] = static_cast<char>(*ByteOf(lower));
        }
        return table;
    }();
    return kLower[static_cast<unsigned char>(c)];
}

std::string LowerWindows1252(std::string_view bytes) {
    std::string out(bytes);
    for (char& c : out) {
        c = LowerWindows1252(c);
    }
    return out;
}

std::string LowerUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto decoded = DecodeUtf8At(utf8, pos);
        if (!decoded) {
            out += utf8[pos++];
            continue;
        }
        AppendUtf8(out, LowerCodePoint(decoded->codePoint));
        pos += decoded->length;
    }
    return out;
}

}  // namespace splash
