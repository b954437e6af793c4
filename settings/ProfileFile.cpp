/*
 * Lets ProfileText, which works on bytes and knows ASCII marks only, read and edit UTF-16 files as
 * well. The constructor tells the encoding from the first two bytes and turns UTF-16 into a held
 * text with one short byte sequence for each 16-bit unit. Value, Outline and SetValue convert
 * between UTF-8 and that held form on the way in and out, and Bytes turns it back into UTF-16.
 * Single-byte files skip all conversion. DecodeAt and AppendSequence are the two halves on which
 * every conversion but the unit writer rests.
 */
#include "settings/ProfileFile.h"

#include <cstddef>

namespace splash {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsUtf16(ProfileEncoding encoding) {
    return encoding != ProfileEncoding::SingleByte;
}

// Code points up to U+FFFF in 1 to 3 bytes (surrogates too, as CESU-8 writes them); above
// that in 4, as UTF-8 does.
void AppendSequence(std::string& out, char32_t c) {
    const auto byte = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC, for example, gives E2 82 AC: its top 4 bits, then 6, then 6.
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// The defaults are the result for a malformed byte: U+FFFD and one byte consumed. The length is
// never 0, so the loops that advance by it come to an end.
struct Decoded {
    char32_t codePoint = kReplacement;
    std::size_t length = 1;
};

// The sequence at `pos`: well-formed UTF-8 of 1 to 4 bytes, where a 3-byte sequence may also
// stand for a surrogate (as CESU-8 has them). Any other byte is U+FFFD on its own.
Decoded DecodeAt(std::string_view text, std::size_t pos) {
    // pos must lie inside the text. The cast matters because char may be signed, and a byte such
    // as E2 would then compare as negative.
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t more = 0;
    char32_t smallest = 0;
    // C0 and C1 are left out, as they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        smallest = 0x10000;
    } else {
        return Decoded{};
    }
    // Keeps the lead byte's payload: the mask is 1F for one further byte, 0F for two and 07 for
    // three.
    char32_t c = lead & (0x3F >> more);
    for (std::size_t i = 1; i <= more; ++i) {
        // A sequence cut short gives up its lead byte alone, and the next call starts at the byte
        // after it: E2 82 followed by "A" reads as U+FFFD, U+FFFD, "A".
        if (pos + i >= text.size() || (static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return Decoded{};
        }
        c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    // Turns away overlong forms (E0 80 80 would give 0) and values past the last code point (F4 90
    // 80 80 would give 110000). Surrogates pass, because the held text needs them.
    if (c < smallest || c > 0x10FFFF) {
        return Decoded{};
    }
    return Decoded{c, more + 1};
}

// UTF-8 as the held text of a UTF-16 file: a character beyond U+FFFF as its two surrogates.
std::string HeldFromUtf8(std::string_view utf8) {
    std::string held;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Decoded d = DecodeAt(utf8, pos);
        if (d.codePoint >= 0x10000) {
            // U+1F600 has offset F600, which splits into D83D and DE00. Left as one 4-byte
            // sequence, it would not match the same character held from a UTF-16 file.
            const char32_t offset = d.codePoint - 0x10000;
            AppendSequence(held, 0xD800 + (offset >> 10));
            AppendSequence(held, 0xDC00 + (offset & 0x3FF));
        } else {
            AppendSequence(held, d.codePoint);
        }
        pos += d.length;
    }
    return held;
}

// The held text of a UTF-16 file as UTF-8: surrogate pairs joined, unpaired ones U+FFFD.
std::string Utf8FromHeld(std::string_view held) {
    std::string utf8;
    for (std::size_t pos = 0; pos < held.size();) {
        Decoded d = DecodeAt(held, pos);
        pos += d.length;
        // pos already stands behind the high surrogate. If no low one follows, pos stays there, so
        // that the next character is decoded in its own turn.
        if (IsHighSurrogate(d.codePoint) && pos < held.size()) {
            const Decoded low = DecodeAt(held, pos);
            if (IsLowSurrogate(low.codePoint)) {
                // D83D and DE00 give 10000 + F400 + 200 = 1F600, in hexadecimal.
                d.codePoint = 0x10000 + ((d.codePoint - 0xD800) << 10) + (low.codePoint - 0xDC00);
                pos += low.length;
            }
        }
        if (IsHighSurrogate(d.codePoint) || IsLowSurrogate(d.codePoint)) {
            d.codePoint = kReplacement;
        }
        AppendSequence(utf8, d.codePoint);
    }
    return utf8;
}

std::string HeldFromUtf16(std::string_view bytes, ProfileEncoding encoding) {
    const bool little = encoding == ProfileEncoding::Utf16LittleEndian;
    std::string held;
    held.reserve(bytes.size());
    // An odd last byte has no partner and is left out here; the constructor keeps it in oddByte_.
    // The byte-order mark is converted like any unit and becomes EF BB BF, which ProfileText skips
    // as a mark.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        AppendSequence(held, little ? (second << 8 | first) : (first << 8 | second));
    }
    return held;
}

// unit must fit in 16 bits: higher bits would be lost, so larger code points have to be split
// first.
void AppendUnit(std::string& out, char32_t unit, ProfileEncoding encoding) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    if (encoding == ProfileEncoding::Utf16LittleEndian) {
        out += {low, high};
    } else {
        out += {high, low};
    }
}

// The inverse of HeldFromUtf16: an unpaired surrogate has its own sequence and so comes back as
// the same unit.
std::string Utf16FromHeld(std::string_view held, ProfileEncoding encoding) {
    std::string bytes;
    bytes.reserve(held.size() * 2);
    for (std::size_t pos = 0; pos < held.size();) {
        const Decoded d = DecodeAt(held, pos);
        if (d.codePoint >= 0x10000) {
            const char32_t offset = d.codePoint - 0x10000;
            AppendUnit(bytes, 0xD800 + (offset >> 10), encoding);
            AppendUnit(bytes, 0xDC00 + (offset & 0x3FF), encoding);
        } else {
            AppendUnit(bytes, d.codePoint, encoding);
        }
        pos += d.length;
    }
    return bytes;
}

}  // namespace

// A file shorter than two bytes, an empty one included, is SingleByte.
ProfileEncoding EncodingOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) {
        return ProfileEncoding::Utf16LittleEndian;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return ProfileEncoding::Utf16BigEndian;
    }
    return ProfileEncoding::SingleByte;
}

// encoding_ must stay declared before the other two members, since both are built from it. Of a
// 7-byte UTF-16 file, text_ gets three units and oddByte_ the seventh byte.
ProfileFile::ProfileFile(std::string_view bytes)
    : encoding_(EncodingOf(bytes)),
      text_(IsUtf16(encoding_) ? HeldFromUtf16(bytes, encoding_) : std::string(bytes)),
      oddByte_(IsUtf16(encoding_) && bytes.size() % 2 != 0 ? bytes.substr(bytes.size() - 1)
                                                           : std::string_view()) {}

std::optional<std::string> ProfileFile::Value(std::string_view section,
                                              std::string_view key) const {
    if (!IsUtf16(encoding_)) {
        return text_.Value(section, key);
    }
    const auto value = text_.Value(HeldFromUtf8(section), HeldFromUtf8(key));
    if (!value) {
        return std::nullopt;
    }
    return Utf8FromHeld(*value);
}

std::vector<ProfileItem> ProfileFile::Outline() const {
    std::vector<ProfileItem> items = text_.Outline();
    if (IsUtf16(encoding_)) {
        for (ProfileItem& item : items) {
            item.name = Utf8FromHeld(item.name);
            if (item.value) {
                item.value = Utf8FromHeld(*item.value);
            }
        }
    }
    return items;
}

void ProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsUtf16(encoding_)) {
        text_.SetValue(section, key, value);
        return;
    }
    // If a value read with U+FFFD for an unpaired surrogate is set again, it differs from the held
    // text, so U+FFFD is then written.
    text_.SetValue(HeldFromUtf8(section), HeldFromUtf8(key), HeldFromUtf8(value));
}

std::string ProfileFile::Bytes() const {
    if (!IsUtf16(encoding_)) {
        return text_.Bytes();
    }
    // The mark is part of the held text and needs no adding. The odd byte goes on last, after
    // whatever SetValue appended.
    return Utf16FromHeld(text_.Bytes(), encoding_) + oddByte_;
}

}  // namespace splash
