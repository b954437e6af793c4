#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace splash {

// One entry for ListBox::AddItems: its text and its ItemData.
struct ListEntry {
    std::string text;
    std::int32_t itemData = 0;

    bool operator==(const ListEntry&) const = default;
};

// A single-selection, unsorted list box as the window's logic sees it.
//
// Positions count from 0. They are plain ints rather than 16-bit values: a catalogue of 32,767
// images plus the placeholder entry already needs 32,768 positions after a Reset, and a position
// must never wrap.
//
// AddItem, AddItems, RemoveItem and Clear raise no event. Assigning ListIndex raises Click
// synchronously, exactly once, also when the index does not change; the handler has run to
// completion when SetListIndex returns. A user's click on an entry raises Click, a double-click
// DblClick.
class ListBox {
public:
    virtual ~ListBox() = default;

    // Inserts the entry, its text and its ItemData, before `position` (0 to ListCount()).
    virtual void AddItem(const ListEntry& entry, int position) = 0;
    // Appends the entries in order: what AddItem at the end does for each of them, done in one
    // step, which a toolkit can do far faster for thousands of entries. No entries change nothing.
    virtual void AddItems(const std::vector<ListEntry>& entries) {
        for (const ListEntry& entry : entries) {
            AddItem(entry, ListCount());
        }
    }
    // What the entry at `position` shows and carries.
    virtual std::string List(int position) const = 0;
    virtual std::int32_t ItemData(int position) const = 0;
    virtual int ListCount() const = 0;
    // -1 when no entry is selected.
    virtual int ListIndex() const = 0;
    // Selects the entry (or none for -1) and raises Click.
    virtual void SetListIndex(int index) = 0;
    virtual void RemoveItem(int position) = 0;
    // Removes every entry; afterwards no entry is selected.
    virtual void Clear() = 0;

    void OnClick(std::function<void()> handler) { click_ = std::move(handler); }
    void OnDblClick(std::function<void()> handler) { dblClick_ = std::move(handler); }

protected:
    void RaiseClick() {
        if (click_) {
            click_();
        }
    }
    void RaiseDblClick() {
        if (dblClick_) {
            dblClick_();
        }
    }

private:
    std::function<void()> click_;
    std::function<void()> dblClick_;
};

}  // namespace splash
