/*
 * Converts text between single-byte Windows code pages and UTF-8, driven by the tables in
 * kCodePageTables. The pages are built together on first use, and each prepares the UTF-8 form of
 * its upper 128 characters for decoding and a list sorted by character for encoding. Bytes below
 * 0x80 bypass both, since they are the same in UTF-8. Callers either find a page by number or take
 * a plain decoder function, which reaches its page by table index, so pages and decoders must keep
 * the order of the tables.
 */
#include "lang/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/AsciiCase.h"
#include "base/Utf8.h"
#include "lang/CodePageTables.h"

namespace splash {

namespace {

// In the order of kCodePageTables, made once.
const std::vector<CodePage>& AllCodePages() {
    // Nothing changes the vector once it is built, so the pointers Find hands out stay valid until
    // the program's statics are destroyed.
    static const std::vector<CodePage> pages = [] {
        std::vector<CodePage> made;
        for (const CodePageTable& table : kCodePageTables) {
            made.emplace_back(table);
        }
        return made;
    }();
    return pages;
}

// The language module takes a plain function; one per code page, made here.
template <std::size_t I>
std::string DecodeWith(std::string_view bytes) {
    return AllCodePages()[I].ToUtf8(bytes);
}

template <std::size_t... I>
constexpr std::array<TextDecoder, sizeof...(I)> MakeDecoders(std::index_sequence<I...>) {
    // Only addresses are taken here, so no page is built until a decoder is first called.
    return {&DecodeWith<I>...};
}

constexpr auto kDecoders = MakeDecoders(std::make_index_sequence<kCodePageTables.size()>());

}  // namespace

// The page keeps a reference to the table, which must therefore outlive it. A slot holds three
// bytes, enough for characters up to U+FFFF; the copy checks no bound.
CodePage::CodePage(const CodePageTable& table) : table_(table) {
    for (std::size_t i = 0; i < table_.upperHalf.size(); ++i) {
        std::string utf8;
        AppendUtf8(utf8, table_.upperHalf[i]);
        std::copy(utf8.begin(), utf8.end(), upperUtf8_[i].bytes.begin());
        upperUtf8_[i].length = static_cast<unsigned char>(utf8.size());
    }
    for (std::size_t i = 0; i < table_.upperHalf.size(); ++i) {
        bytesByCharacter_.emplace_back(table_.upperHalf[i], static_cast<unsigned char>(0x80 + i));
    }
    std::sort(bytesByCharacter_.begin(), bytesByCharacter_.end());
}

const CodePage* CodePage::Find(int number) {
    for (const CodePage& page : AllCodePages()) {
        if (page.Number() == number) {
            return &page;
        }
    }
    return nullptr;
}

std::vector<int> CodePage::Numbers() {
    std::vector<int> numbers;
    for (const CodePage& page : AllCodePages()) {
        numbers.push_back(page.Number());
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string CodePage::Name() const {
    return "Windows-" + std::to_string(table_.number);
}

char32_t CodePage::CharacterOf(unsigned char byte) const {
    return byte < 0x80 ? byte : table_.upperHalf[byte - 0x80];
}

std::optional<unsigned char> CodePage::ByteOf(char32_t codePoint) const {
    if (codePoint < 0x80) {
        return static_cast<unsigned char>(codePoint);
    }
    // Byte 0 sorts before any upper-half byte, so the search lands on the character's first entry,
    // or on the next larger character when it has none; hence the comparison below.
    const auto it = std::lower_bound(bytesByCharacter_.begin(), bytesByCharacter_.end(),
                                     std::pair<char32_t, unsigned char>{codePoint, 0});
    if (it == bytesByCharacter_.end() || it->first != codePoint) {
        return std::nullopt;
    }
    return it->second;
}

// A language table is tens of thousands of texts decoded one after another; measuring the result
// first lets each be written once into a string of its very size.
std::string CodePage::ToUtf8(std::string_view bytes) const {
    const std::size_t start = AsciiRunEnd(bytes, 0);
    if (start == bytes.size()) {
        return std::string(bytes);  // plain ASCII, most texts: nothing to convert
    }
    // In Windows-1252 the bytes C9 6C give 2 + 1 = 3. The writing loop must use these same
    // lengths, or it would overrun the string.
    std::size_t size = start;
    for (std::size_t pos = start; pos < bytes.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        size += byte < 0x80 ? 1 : upperUtf8_[byte - 0x80].length;
    }
    std::string out(size, '\0');
    char* to = std::copy_n(bytes.data(), start, out.data());
    for (std::size_t pos = start; pos < bytes.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (byte < 0x80) {
            *to++ = static_cast<char>(byte);
        } else {
            const Utf8Bytes& utf8 = upperUtf8_[byte - 0x80];
            to = std::copy_n(utf8.bytes.data(), utf8.length, to);
        }
    }
    return out;
}

std::optional<std::string> CodePage::FromUtf8(std::string_view utf8, CodePageError* error) const {
    std::string out;
    // Each character takes at least one UTF-8 byte and yields exactly one here, so this is always
    // enough.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto c = DecodeUtf8At(utf8, pos);
        const auto byte = c ? ByteOf(c->codePoint) : std::nullopt;
        if (!byte) {
            if (error) {
                *error = {pos, c ? c->length : 0};
            }
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        pos += c->length;
    }
    return out;
}

TextDecoder DecoderFor(int number) {
    for (std::size_t i = 0; i < kCodePageTables.size(); ++i) {
        if (kCodePageTables[i].number == number) {
            return kDecoders[i];
        }
    }
    return nullptr;
}

}  // namespace splash
