#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ProfileText.h"

namespace splash {

// How a settings file holds its text, as Windows' profile functions tell it: a file that starts
// with a UTF-16 byte-order mark (bytes FF FE: little-endian, FE FF: big-endian) is UTF-16 text of
// that byte order; every other file (UTF-16 without a mark and UTF-8 with one included) is read
// byte by byte.
enum class ProfileEncoding { SingleByte, Utf16LittleEndian, Utf16BigEndian };

ProfileEncoding EncodingOf(std::string_view bytes);

// A settings file as stored, read and changed in its own encoding by ProfileText's rules. A change
// to a UTF-16 file is written as UTF-16 of the same byte order, with the file's own line ends, and
// every 16-bit unit it does not change stays as it was: the byte-order mark, unpaired surrogates,
// and an odd last byte (which stays the last byte).
//
// Section, key and value given are UTF-8 text; a single-byte file takes them as bytes. A value
// read from a single-byte file is its bytes as stored; from a UTF-16 file it is UTF-8, with an
// unpaired surrogate read as U+FFFD.
class ProfileFile {
public:
    explicit ProfileFile(std::string_view bytes);

    ProfileEncoding Encoding() const { return encoding_; }
    // As ProfileText::Value.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // As ProfileText::Outline, names and values in UTF-8 as Value gives them.
    std::vector<ProfileItem> Outline() const;
    // As ProfileText::SetValue.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // The whole file in its encoding.
    std::string Bytes() const;

private:
    ProfileEncoding encoding_;
    // A UTF-16 file is held here with each 16-bit unit (the byte-order mark and unpaired
    // surrogates included) as its own UTF-8-style sequence of 1 to 3 bytes (CESU-8): the reader
    // gives meaning to ASCII only, so it finds the same lines, and the units it leaves alone
    // come back unchanged.
    ProfileText text_;
    std::string oddByte_;
};

}  // namespace splash
