#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace splash::fuzz {

// A second, independent reading of a settings file, to check a save against: which lines hold the
// keys the program owns, and which section and key names everything else has. It reads the file
// as Windows' profile functions do, written out plainly: a UTF-8 byte-order mark at the start is
// skipped; every CR and every LF ends a line; lines are trimmed of spaces and tabs and blank ones
// skipped; a line that starts with "[" and holds a "]" is a section header, the name between "["
// and the last "]"; any other line is a key, named by what precedes its first "="; names compare
// without regard to ASCII case; the owned keys count in the first [Splash] section only, each at
// its first line there.
struct ProfileLayout {
    // The trimmed text of each line that holds an owned key: the first line of that key in the
    // first [Splash] section. Offsets into the file.
    std::vector<std::pair<std::size_t, std::size_t>> ownedLines;
    // The header line of the first [Splash] section, when there is one.
    bool hasSplash = false;
    std::pair<std::size_t, std::size_t> splashHeader;
    // Every (section, key) name pair of a key line inside a section, in file order, repeats
    // included, but not the owned keys of a section named Splash (any case), since a lookup of
    // those finds the first [Splash] section's line.
    std::vector<std::pair<std::string, std::string>> otherKeys;
};

// A settings file as the model reads it. A file that starts with a UTF-16 byte-order mark (FF FE
// little-endian, FE FF big-endian) is taken as 16-bit units, the mark included and an odd last
// byte left over; `text` holds each unit as the UTF-8 form of its value (three bytes for a
// surrogate, paired or not). Units below 0x80 stay single bytes and every other unit becomes
// bytes of 0x80 and above, so lines, blanks, brackets and "=" are where the file has them. Any
// other file is its own text.
struct ModelText {
    bool utf16 = false;
    bool littleEndian = false;
    std::string text;
    std::string oddByte;
};

ModelText ReadModelText(std::string_view bytes);

// True for Initialized, NumImagesOnDisk and Sequence1 to Sequence64, in any letter case.
bool IsOwnedKey(std::string_view key);

ProfileLayout ReadLayout(std::string_view bytes);

// The file with the given spans taken out, then cut into lines at every CR and LF, each line
// trimmed of spaces and tabs, blank lines dropped.
std::vector<std::string> LinesWithout(std::string_view bytes,
                                      std::vector<std::pair<std::size_t, std::size_t>> spans);

// The file with the given spans taken out.
std::string Without(std::string_view bytes, std::vector<std::pair<std::size_t, std::size_t>> spans);

// True when every byte of `part` appears in `whole` in the same order.
bool IsSubsequence(std::string_view part, std::string_view whole);

}  // namespace splash::fuzz
