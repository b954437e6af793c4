#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SupportLibrary.h"

namespace splash {

// The language file TAMBRELLO.LNG: a 3-byte header that deciphers to the header signature, then
// the body, enciphered in a call of its own, that deciphers to the plain text: bytes in a Windows
// code page (lang/CodePage.h), one language line per line ("section,item,value").

inline constexpr const char* kLanguageFileName = "TAMBRELLO.LNG";
inline constexpr std::size_t kHeaderLength = 3;
// A file larger than this is not loaded at all; no translation comes near it.
inline constexpr std::size_t kMaxLanguageFileBytes = std::size_t{64} * 1024 * 1024;
// A longer line is ignored (its positions would not fit 16-bit integers).
inline constexpr std::size_t kMaxLineLength = 32764;
// The table holds at most this many entries; further new entries are dropped.
inline constexpr std::size_t kMaxLangEntries = 32767;

// The plain text of a language file; nullopt for a file of fewer than 3 bytes or one whose
// header does not decipher to exactly `headerSignature` (letter case counts).
std::optional<std::string> DecipherLanguageFile(std::string file, SupportLibrary& qpro,
                                                const std::string& passPhrase,
                                                const std::string& headerSignature);
// The language file for a plain text: the enciphered signature, then the enciphered text.
std::string EncipherLanguageFile(std::string plain, SupportLibrary& qpro,
                                 const std::string& passPhrase, const std::string& headerSignature);

// The lines of a plain text, in order, without their line breaks. A line ends at the first
// CRLF as long as one is left anywhere in the rest of the text, so a lone LF or CR before it
// stays inside the line; once no CRLF is left, at the first LF; once no LF is left either, at
// the first CR. Whatever follows the last line break is no line.
std::vector<std::string_view> SplitLines(std::string_view plain);

// The lines of a plain text one at a time, as SplitLines gives them, without storing them. The
// text must outlive the reader.
class LineReader {
public:
    explicit LineReader(std::string_view plain);
    // The next line; nullopt after the last.
    std::optional<std::string_view> Next();

private:
    std::string_view plain_;
    std::size_t pos_ = 0;
    std::size_t kind_ = 0;  // the line break taken now: CRLF, LF, CR; 3 once none is left
    std::size_t last_;      // where the last break of that kind starts; npos for none
};

// Replaces every backslash that is directly followed by "r" or "R", together with that letter,
// by CR LF. A backslash before anything else stays.
void ExpandLineBreaks(std::string& text);

// One language line, still in the file's code page. Sections and items are lower-cased by the
// rules of Windows-1252; they are the window's and controls' names and the message keys, ASCII.
struct LanguageLine {
    std::string section;  // trimmed of spaces (char 32 only) and lower-cased
    std::string item;     // the same; for a tooltip line, cut before ".tooltip"
    std::string value;    // a text line's after ExpandLineBreaks; a tooltip line's unchanged
    bool isToolTip = false;
};

// nullopt for a line with fewer than two commas. The value is everything after the second
// comma, commas and spaces included.
std::optional<LanguageLine> ParseLanguageLine(std::string_view line);
// The same into `parsed`, whose strings keep their memory from line to line; false (and
// `parsed` unspecified) for a line with fewer than two commas.
bool ParseLanguageLine(std::string_view line, LanguageLine& parsed);

}  // namespace splash
