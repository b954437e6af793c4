#pragma once

#include <string>
#include <vector>

#include "lang/Language.h"
#include "platform/SupportLibrary.h"

namespace splash::fuzz {

// The language file's plain text read step by step, with none of the loader's shortcuts:
// - each line found by searching the whole remaining text for a CR LF, then for an LF, then for
//   a CR; whatever follows the last line break is no line;
// - a line with fewer than two commas is skipped; section and item are the text before the first
//   and the second comma, trimmed of spaces and lower-cased as Windows-1252; the value is the rest;
// - an item holding ".tooltip" is cut there and its value becomes the tooltip; any other value has
//   every backslash-r or backslash-R replaced, one fresh search at a time, by CR LF;
// - a text line for which CSNull answers -1 (an empty item) is appended as a new entry; any
//   other line sets the text or tooltip of the first entry of its section and item, found by a
//   scan of the table, or of a new entry when there is none.
// Slow, and only for texts whose lines all lie within the 16-bit limits; the loader must give the
// same table.
std::vector<LangEntry> ModelTable(std::string plain, SupportLibrary& qpro);

}  // namespace splash::fuzz
