#pragma once

#include <array>

namespace splash::testing {

// What a screen reader must be told after each change of the show order, on a window over
// SPLASH1-3.DAT whose stored show order is SPLASH2, SPLASH3 (so the list starts as SPLASH2,
// SPLASH3, the end entry, with SPLASH2 selected, and the left list has SPLASH1 selected). The
// rows run in turn, each on the list as the row before left it.
struct ShowOrderAnnouncement {
    const char* name;
    const char* button;  // the control pressed
    const char* heard;   // that button's accessible name
    int selectFirst;     // the show order's entry selected before the press; -1: left as it is
    const char* told;
};

inline constexpr std::array<ShowOrderAnnouncement, 5> kShowOrderAnnouncements = {{
    {"Down", "cmdDown", "Move down", -1, "SPLASH2.DAT, 2 of 3"},
    {"Up", "cmdUp", "Move up", -1, "SPLASH2.DAT, 1 of 3"},
    {"add", "cmdFromLeft", "Add to the show order", -1, "SPLASH1.DAT, 1 of 4"},
    {"remove", "cmdFromRight", "Remove from the show order", -1, "SPLASH2.DAT, 1 of 3"},
    // The end entry stays selected: a list alone would tell nothing here.
    {"add at the end", "cmdFromLeft", "Add to the show order", 2, "End of the show order, 4 of 4"},
}};

}  // namespace splash::testing
