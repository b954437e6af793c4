#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ListBox.h"

namespace splash::testing {

// The display texts of every entry, in list order.
std::vector<std::string> ListTexts(const ListBox& list);
// The ItemData of every entry, in list order.
std::vector<std::int32_t> ListData(const ListBox& list);

}  // namespace splash::testing
