/*
 * Keeps the entries in a vector and the selection as an index into it, -1 for none. Insertions and
 * removals shift that index so that it stays with its entry. Clicks of the played user and
 * SetListIndex both end in Click, which counts the event and then raises it, so a handler already
 * sees the new selection and count.
 */
#include "tests/fakes/FakeListBox.h"

#include <cassert>
#include <cstddef>

namespace splash {

void FakeListBox::UserClick(int index) {
    assert(index >= 0 && index < ListCount());
    selected_ = index;
    Click();
}

void FakeListBox::UserDblClick(int index) {
    UserClick(index);
    ++dblClickCount;
    RaiseDblClick();
}

std::vector<std::string> FakeListBox::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    for (const auto& entry : entries_) {
        texts.push_back(entry.text);
    }
    return texts;
}

std::vector<std::int32_t> FakeListBox::Data() const {
    std::vector<std::int32_t> data;
    data.reserve(entries_.size());
    for (const auto& entry : entries_) {
        data.push_back(entry.itemData);
    }
    return data;
}

void FakeListBox::AddItem(const ListEntry& entry, int position) {
    assert(position >= 0 && position <= ListCount());
    entries_.insert(entries_.begin() + position, Entry{entry.text, entry.itemData});
    // An insertion at or above the selected entry pushes it down: with entry 1 selected, inserting
    // at 1 makes the selection 2, inserting at 2 leaves it at 1. With none selected, -1 is below
    // every position and stays.
    if (selected_ >= position) {
        ++selected_;
    }
}

std::int32_t FakeListBox::ItemData(int position) const {
    return At(position).itemData;
}

std::string FakeListBox::List(int position) const {
    return At(position).text;
}

// An index of -1 deselects. Click is raised even then, and also when the index does not change.
void FakeListBox::SetListIndex(int index) {
    assert(index >= -1 && index < ListCount());
    selected_ = index;
    Click();
}

void FakeListBox::RemoveItem(int position) {
    assert(position >= 0 && position < ListCount());
    entries_.erase(entries_.begin() + position);
    if (selected_ == position) {
        selected_ = -1;
    } else if (selected_ > position) {
        --selected_;
    }
}

void FakeListBox::Clear() {
    entries_.clear();
    selected_ = -1;
}

const FakeListBox::Entry& FakeListBox::At(int position) const {
    assert(position >= 0 && position < ListCount());
    return entries_[static_cast<std::size_t>(position)];
}

void FakeListBox::Click() {
    ++clickCount;
    RaiseClick();
}

}  // namespace splash
