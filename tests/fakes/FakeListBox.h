#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ListBox.h"

namespace splash {

// An in-memory list box for tests. Besides the list-box operations it counts the events it
// raised and can play the user: a click on an entry, a double-click.
//
// The selection follows its entry when entries are inserted or removed above it, as a real list
// box keeps it; removing the selected entry leaves none selected.
class FakeListBox : public ListBox {
public:
    struct Entry {
        std::string text;
        std::int32_t itemData = 0;
        bool operator==(const Entry&) const = default;
    };

    // Events raised so far, by the program or by the played user.
    int clickCount = 0;
    int dblClickCount = 0;

    // The user clicks entry `index`: it becomes selected and Click is raised once.
    void UserClick(int index);
    // The user double-clicks entry `index`: the first press selects it (one Click), then DblClick.
    void UserDblClick(int index);

    const std::vector<Entry>& Entries() const { return entries_; }
    // The display texts, in list order.
    std::vector<std::string> Texts() const;
    // The ItemData values, in list order.
    std::vector<std::int32_t> Data() const;

    void AddItem(const ListEntry& entry, int position) override;
    std::string List(int position) const override;
    std::int32_t ItemData(int position) const override;
    int ListCount() const override { return static_cast<int>(entries_.size()); }
    int ListIndex() const override { return selected_; }
    void SetListIndex(int index) override;
    void RemoveItem(int position) override;
    void Clear() override;

private:
    const Entry& At(int position) const;
    void Click();

    std::vector<Entry> entries_;
    int selected_ = -1;
};

}  // namespace splash
