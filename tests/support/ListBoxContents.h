#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ListBox.h"

namespace splash::testing {

// The display texts of every entry, in list order.
std::vector<std::string> ListTexts(const ListBox& list);
// The ItemData of every entry, in list order.
std::vector<std::int32_t> ListData(const ListBox& list);

// As many entries as the largest folder holds, counting how often they are read: for a list that
// should read only those it draws.
class CountedEntries : public ListEntrySource {
public:
    int Count() const override { return 32767; }
    ListEntry Entry(int position) const override {
        ++reads;
        return {" SPLASH" + std::to_string(position) + ".DAT", position + 1};
    }

    mutable int reads = 0;
};

// Appends the entries the user tests play with: three images (ItemData 1 to 3) and the
// placeholder entry (ItemData 0).
void AddThreeImagesAndThePlaceholder(ListBox& list);

// How often a list raised Click and DblClick, and the selection each last saw (-2: not raised).
struct ListBoxEvents {
    int clicks = 0;
    int dblClicks = 0;
    int selectionAtClick = -2;
    int selectionAtDblClick = -2;
    bool operator==(const ListBoxEvents&) const = default;
};
void PrintTo(const ListBoxEvents& events, std::ostream* os);
// Makes `list`'s Click and DblClick handlers count into `events`, which must outlive them.
void CountEvents(ListBox& list, ListBoxEvents& events);
// Selects entry `index` as the program would, then forgets the events that raised: what follows
// is counted from nothing.
void SelectBeforeTheUser(ListBox& list, ListBoxEvents& events, int index);

}  // namespace splash::testing
