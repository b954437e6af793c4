/*
 * Reads a list box back as plain vectors and records the events it raises, so that tests can
 * compare whole contents and event counts. The handlers write into a ListBoxEvents the caller
 * owns, and a preparing selection can be wiped from it before the part under test.
 */
#include "support/ListBoxContents.h"

namespace splash::testing {

std::vector<std::string> ListTexts(const ListBox& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.ListCount(); ++i) {
        texts.push_back(list.List(i));
    }
    return texts;
}

std::vector<std::int32_t> ListData(const ListBox& list) {
    std::vector<std::int32_t> data;
    for (int i = 0; i < list.ListCount(); ++i) {
        data.push_back(list.ItemData(i));
    }
    return data;
}

void AddThreeImagesAndThePlaceholder(ListBox& list) {
    list.AddItems({{" SPLASH1.DAT", 1}, {" SPLASH2.DAT", 2}, {" SPLASH3.DAT", 3}, {"", 0}});
}

void CountEvents(ListBox& list, ListBoxEvents& events) {
    list.OnClick([&list, &events] {
        ++events.clicks;
        // Read inside the handler, so it is the selection at the moment of the event.
        events.selectionAtClick = list.ListIndex();
    });
    list.OnDblClick([&list, &events] {
        ++events.dblClicks;
        events.selectionAtDblClick = list.ListIndex();
    });
}

void PrintTo(const ListBoxEvents& events, std::ostream* os) {
    *os << "{" << events.clicks << " Click at " << events.selectionAtClick << ", "
        << events.dblClicks << " DblClick at " << events.selectionAtDblClick << "}";
}

void SelectBeforeTheUser(ListBox& list, ListBoxEvents& events, int index) {
    list.SetListIndex(index);
    // Must follow the assignment, whose own Click would otherwise be counted.
    events = {};
}

}  // namespace splash::testing
