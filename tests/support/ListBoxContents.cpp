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

}  // namespace splash::testing
