#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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

// Entries that a list box may read where their owner keeps them, instead of holding copies: for a
// list of thousands of entries. A list box keeps its share of them while it shows them; they do
// not change once shown.
class ListEntrySource {
public:
    virtual ~ListEntrySource() = default;
    virtual int Count() const = 0;
    // The entry at `position` (0 to Count() - 1).
    virtual ListEntry Entry(int position) const = 0;
};

// A single-selection, unsorted list box as the window's logic sees it.
//
// Positions count from 0. They are plain ints rather than 16-bit values: a catalogue of 32,767
// images plus the placeholder entry already needs 32,768 positions after a Reset, and a position
// must never wrap.
//
// AddItem, AddItems, ShowEntries, RemoveItem and Clear raise no event. Assigning ListIndex raises
// Click synchronously, exactly once, also when the index does not change; the handler has run to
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
    // Shows the entries of `source` in place of every entry, with none selected. The list box may
    // keep `source` and read them from it whenever it shows them, until Clear or another
    // ShowEntries. AddItem, AddItems and RemoveItem change the list box's entries, never the
    // source's.
    virtual void ShowEntries(std::shared_ptr<const ListEntrySource> source) {
        Clear();
        // A block at a time: the list's own copies of thousands of texts need not meet a second
        // set.
        constexpr int kBlock = 1024;
        std::vector<ListEntry> entries;
        for (int first = 0; first < source->Count(); first += kBlock) {
            entries.clear();
            for (int position = first; position < source->Count() && position < first + kBlock;
                 ++position) {
                entries.push_back(source->Entry(position));
            }
            AddItems(entries);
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
