#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace splash {

// Windows-1252, the ANSI code page of Windows in the West, is the language file's code page
// unless a build or the Windows system names another (lang/CodePage.h); the core holds text as
// UTF-8. These convert at that edge and lower-case as Windows does.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the C1 control characters of the same number (U+0081 ...), as Windows itself converts them,
// so every byte has exactly one character and the conversion round-trips.

// Every byte decoded; the result is always valid UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// Where a conversion to Windows-1252 stopped: the byte offset into the UTF-8 text, and the
// length of the well-formed character there that Windows-1252 lacks (0: malformed UTF-8).
struct Utf8ToWindows1252Error {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// nullopt when the text is not valid UTF-8 or holds a character that Windows-1252 lacks;
// `error` (when given) then says where the first such character is.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8,
                                             Utf8ToWindows1252Error* error = nullptr);

// Lower case as Windows' LCase has it in Windows-1252: A-Z, the accented capitals
// 0xC0-0xDE (except the multiplication sign 0xD7), and Š Œ Ž Ÿ. Every other byte stays.
char LowerWindows1252(char c);
std::string LowerWindows1252(std::string_view bytes);
// The same into `out`, which keeps its memory: no allocation when it has room.
void AssignLowerWindows1252(std::string& out, std::string_view bytes);

// The same lower-casing on UTF-8 text, for the characters above; anything else, malformed
// bytes included, stays as it is. LowerUtf8(Windows1252ToUtf8(b)) equals
// Windows1252ToUtf8(LowerWindows1252(b)) for every b.
std::string LowerUtf8(std::string_view utf8);

}  // namespace splash
