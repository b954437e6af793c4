#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ListBox.h"

namespace splash {

// Add stops once lstRight holds this many entries, the placeholder entry included.
inline constexpr int kMaxShowOrderEntries = 256;

// The show order in lstRight, changed by position, with the history of its changes.
//
// lstRight holds image entries (the text and ItemData of an entry of lstLeft) followed by the
// placeholder entry ("" with ItemData 0), which no operation removes, moves or duplicates. Every
// operation either changes the list and ends by assigning lstRight's ListIndex once (one Click),
// or is refused and returns false without touching either list and without any event.
//
// Each change is one step of the history: Undo puts the entries and the selection back as they
// were before it, Redo as they were after it, each with one Click, so that the preview follows.
// A change made after an Undo drops the steps that could have been redone. The history has no
// limit: a step keeps one entry (Reset: the entries it replaced), and an order of at most 256
// entries gives nothing a session could fill.
class ShowOrderEditor {
public:
    // Both lists outlive the editor. lstLeft is read only.
    ShowOrderEditor(ListBox& lstRight, const ListBox& lstLeft);
    ShowOrderEditor(const ShowOrderEditor&) = delete;
    ShowOrderEditor& operator=(const ShowOrderEditor&) = delete;

    // Puts a copy of lstLeft's entry `leftRow` at `position` of lstRight (0 to the placeholder
    // entry's position); the entries from there on move down. Selects the placeholder entry when
    // the new entry stands directly above it, otherwise the new entry. Refused for a leftRow
    // that is no entry, a position past the placeholder entry, or a list of 256 entries or more.
    bool Insert(int leftRow, int position);
    // Takes out the image entry at `position` and selects the entry that followed it. Refused
    // for the placeholder entry and any position that is no entry.
    bool Remove(int position);
    // Takes the image entry at `from` out and puts it back so that it stands at `to`, and
    // selects it. Both must be image positions (not the placeholder entry) and differ.
    bool Move(int from, int to);
    // Every entry of lstLeft once, in its order, then the placeholder entry; selects entry 0.
    // Never refused, and not bound by the 256 entries.
    void Reset();

    // False when there is nothing to undo (or redo); nothing changes then, and no Click.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }

    // Whether Insert, Remove and Move would be accepted now.
    bool CanInsert(int leftRow, int position) const;
    bool CanRemove(int position) const;
    bool CanMove(int from, int to) const;

private:
    // An entry of lstRight: its text and its image number (ItemData).
    using Entry = ListEntry;
    enum class StepKind { Insert, Remove, Move, Reset };
    // One change. Insert: `entry` went to `to`. Remove: `entry` left `from`. Move: `from` went
    // to `to`. Reset: `replaced` were the entries before it.
    struct Step {
        StepKind kind = StepKind::Insert;
        int from = 0;
        int to = 0;
        Entry entry;
        std::vector<Entry> replaced;
        // lstRight's ListIndex before the change; -1 for none.
        int selectedBefore = -1;
    };

    bool IsImagePosition(int position) const;
    Entry At(int position) const;
    std::vector<Entry> Entries() const;
    // What Reset makes of the list.
    std::vector<Entry> DefaultEntries() const;
    void Record(Step step);
    // The change itself, as first made and as redone.
    void Apply(const Step& step);
    void Revert(const Step& step);
    void InsertEntry(const Entry& entry, int position);
    void MoveEntry(int from, int to);

    ListBox& lstRight_;
    const ListBox& lstLeft_;
    std::vector<Step> steps_;
    // How many of steps_ are done; the rest can be redone.
    std::size_t done_ = 0;
};

}  // namespace splash
