#pragma once

#include <string>
#include <string_view>

namespace splash {

// Text at the edge to Windows: the core holds UTF-8, the W calls take UTF-16. Malformed input
// converts to U+FFFD rather than failing, so a control always shows something.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// Bytes in the system's ANSI code page (the language file's encoding) as UTF-8.
std::string AnsiToUtf8(std::string_view bytes);

// The system's words for an error code, without the trailing line end and full stop.
std::string SystemMessage(unsigned long error);

}  // namespace splash
