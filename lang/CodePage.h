#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lang/CodePageTables.h"
#include "lang/Language.h"

namespace splash {

// The plain text of a language file is in a Windows code page: the one Windows calls the ANSI
// code page of the system that reads it. These are the ones a language file can be written in:
// 874 (Thai) and 1250-1258 (Central European, Cyrillic, Western European, Greek, Turkish,
// Hebrew, Arabic, Baltic, Vietnamese). Windows-1252 is the program's default.

// Where a conversion from UTF-8 stopped: the byte offset into the UTF-8 text, and the length of
// the well-formed character there that the code page lacks (0: malformed UTF-8).
struct CodePageError {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// One code page. Every byte stands for exactly one character, as Windows converts it: a byte
// the code page leaves undefined stands for the C1 control character of the same number
// (0x80-0x9F) or for a private-use character (from 0xA0), as on Windows. So decoding never
// fails and every byte string survives a round trip through UTF-8.
class CodePage {
public:
    // nullptr for a number that is not one of the code pages above.
    static const CodePage* Find(int number);
    // The numbers of every code page above, in ascending order.
    static std::vector<int> Numbers();

    int Number() const { return table_.number; }
    // "Windows-1251", "Windows-874".
    std::string Name() const;
    char32_t CharacterOf(unsigned char byte) const;

    // Every byte decoded; the result is always valid UTF-8.
    std::string ToUtf8(std::string_view bytes) const;
    // nullopt when the text is not valid UTF-8 or holds a character this code page lacks;
    // `error` (when given) then says where the first such character is.
    std::optional<std::string> FromUtf8(std::string_view utf8,
                                        CodePageError* error = nullptr) const;

    explicit CodePage(const CodePageTable& table);

private:
    std::optional<unsigned char> ByteOf(char32_t codePoint) const;

    const CodePageTable& table_;
    // The upper half's characters in UTF-8, made once: decoding a text copies them instead of
    // encoding each character again.
    struct Utf8Bytes {
        std::array<char, 3> bytes{};
        unsigned char length = 0;
    };
    std::array<Utf8Bytes, 128> upperUtf8_{};
    // The upper half's characters in ascending order, each with its byte, for encoding.
    std::vector<std::pair<char32_t, unsigned char>> bytesByCharacter_;
};

// A decoder for the language module that reads the texts in code page `number`; nullptr for a
// number that is not one of the code pages above.
TextDecoder DecoderFor(int number);

}  // namespace splash
