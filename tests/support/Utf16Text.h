#pragma once

#include <string>
#include <string_view>

namespace splash::testing {

enum class ByteOrder { LittleEndian, BigEndian };

// `text` as the bytes of a UTF-16 file of the given byte order, with the byte-order mark in
// front unless `withMark` is false. Each 16-bit unit is written as it is, unpaired surrogates too.
inline std::string Utf16File(std::u16string_view text, ByteOrder order, bool withMark = true) {
    std::string bytes;
    const auto append = [&](char16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        if (order == ByteOrder::LittleEndian) {
            bytes += {low, high};
        } else {
            bytes += {high, low};
        }
    };
    if (withMark) {
        append(u'\uFEFF');
    }
    for (const char16_t unit : text) {
        append(unit);
    }
    return bytes;
}

inline const char* NameOf(ByteOrder order) {
    return order == ByteOrder::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

}  // namespace splash::testing
