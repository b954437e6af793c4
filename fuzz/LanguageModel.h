#pragma once

#include <string>
#include <vector>

#include "lang/Language.h"
#include "platform/SupportLibrary.h"

namespace splash::fuzz {

// The language file's plain text read step by step as the rules say it, with none of the
// loader's shortcuts: each line found by searching the whole remaining text, each escape by a
// fresh search, each merge by a scan of the table. Slow, and only for texts whose lines all
// lie within the 16-bit limits; the loader must give the same table.
std::vector<LangEntry> ModelTable(std::string plain, SupportLibrary& qpro);

}  // namespace splash::fuzz
