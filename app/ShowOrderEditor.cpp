/*
 * Edits lstRight by position and keeps a linear history of the edits. Insert, Remove and Move
 * check their positions, describe the change in a Step and pass it to Record, which stores it and
 * lets Apply carry it out; Undo and Redo walk done_ along steps_, calling Revert or Apply. A step
 * holds bare positions, which fit only the list as it stood at that point, so steps must be
 * reverted and applied strictly in order.
 */
#include "app/ShowOrderEditor.h"

#include <utility>

namespace splash {

ShowOrderEditor::ShowOrderEditor(ListBox& lstRight, const ListBox& lstLeft)
    : lstRight_(lstRight), lstLeft_(lstLeft) {}

bool ShowOrderEditor::IsImagePosition(int position) const {
    // The last entry is the placeholder, so with 4 entries 0 to 2 pass; an empty list accepts
    // nothing.
    return position >= 0 && position < lstRight_.ListCount() - 1;
}

bool ShowOrderEditor::CanInsert(int leftRow, int position) const {
    const int count = lstRight_.ListCount();
    // Position count - 1 is allowed here: the new entry then pushes the placeholder down and it
    // stays last.
    return leftRow >= 0 && leftRow < lstLeft_.ListCount() && count < kMaxShowOrderEntries &&
           position >= 0 && position <= count - 1;
}

bool ShowOrderEditor::CanRemove(int position) const {
    return IsImagePosition(position);
}

bool ShowOrderEditor::CanMove(int from, int to) const {
    return from != to && IsImagePosition(from) && IsImagePosition(to);
}

bool ShowOrderEditor::Insert(int leftRow, int position) {
    if (!CanInsert(leftRow, position)) {
        return false;
    }
    Step step;
    step.kind = StepKind::Insert;
    step.to = position;
    step.entry = Entry{lstLeft_.List(leftRow), lstLeft_.ItemData(leftRow)};
    Record(std::move(step));
    return true;
}

bool ShowOrderEditor::Remove(int position) {
    if (!CanRemove(position)) {
        return false;
    }
    Step step;
    step.kind = StepKind::Remove;
    step.from = position;
    // Read before Record, whose Apply takes the entry out of the list; Undo needs it to put it
    // back.
    step.entry = At(position);
    Record(std::move(step));
    return true;
}

bool ShowOrderEditor::Move(int from, int to) {
    if (!CanMove(from, to)) {
        return false;
    }
    Step step;
    step.kind = StepKind::Move;
    step.from = from;
    step.to = to;
    Record(std::move(step));
    return true;
}

void ShowOrderEditor::Reset() {
    Step step;
    step.kind = StepKind::Reset;
    step.replaced = Entries();
    step.selectedBefore = lstRight_.ListIndex();
    // A default order with another entry selected still becomes a step, since Undo then has a
    // selection to restore.
    const bool wasDefault = step.selectedBefore == 0 && step.replaced == DefaultEntries();
    if (wasDefault) {
        // Nothing changes, so there is nothing to take back; the Click still comes, as it
        // always has.
        Apply(step);
        return;
    }
    Record(std::move(step));
}

bool ShowOrderEditor::Undo() {
    if (!CanUndo()) {
        return false;
    }
    --done_;
    // After the decrement done_ indexes the newest done step: with 3 done, steps_[2] is reverted.
    Revert(steps_[done_]);
    return true;
}

bool ShowOrderEditor::Redo() {
    if (!CanRedo()) {
        return false;
    }
    Apply(steps_[done_]);
    ++done_;
    return true;
}

void ShowOrderEditor::Record(Step step) {
    step.selectedBefore = lstRight_.ListIndex();
    // Drops the undone steps: with 5 steps and 2 undone, done_ is 3, so the new step becomes the
    // fourth and last.
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    ++done_;
    Apply(steps_.back());
}

void ShowOrderEditor::Apply(const Step& step) {
    switch (step.kind) {
        case StepKind::Insert: {
            InsertEntry(step.entry, step.to);
            const int added = lstRight_.NewIndex();
            // An entry put directly above the placeholder entry leaves the placeholder entry
            // selected, so that successive additions there append in the order they are made.
            const int last = lstRight_.ListCount() - 1;
            // Inserting at 3 into 4 entries gives added 3 and last 4, so 4 is selected; inserting
            // at 1 selects 1.
            lstRight_.SetListIndex(added == last - 1 ? last : added);
            break;
        }
        case StepKind::Remove:
            lstRight_.RemoveItem(step.from);
            // The following entry has moved up into this position; one exists because the
            // placeholder is never removed.
            lstRight_.SetListIndex(step.from);
            break;
        case StepKind::Move:
            MoveEntry(step.from, step.to);
            lstRight_.SetListIndex(lstRight_.NewIndex());
            break;
        case StepKind::Reset:
            lstRight_.Clear();
            lstRight_.AddItems(DefaultEntries());
            lstRight_.SetListIndex(0);
            break;
    }
}

void ShowOrderEditor::Revert(const Step& step) {
    switch (step.kind) {
        case StepKind::Insert:
            lstRight_.RemoveItem(step.to);
            break;
        case StepKind::Remove:
            InsertEntry(step.entry, step.from);
            break;
        case StepKind::Move:
            // The same move with its ends swapped: 1 to 3 is undone by 3 to 1.
            MoveEntry(step.to, step.from);
            break;
        case StepKind::Reset:
            lstRight_.Clear();
            lstRight_.AddItems(step.replaced);
            break;
    }
    lstRight_.SetListIndex(step.selectedBefore);
}

ShowOrderEditor::Entry ShowOrderEditor::At(int position) const {
    return Entry{lstRight_.List(position), lstRight_.ItemData(position)};
}

std::vector<ShowOrderEditor::Entry> ShowOrderEditor::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(lstRight_.ListCount()));
    for (int i = 0; i < lstRight_.ListCount(); ++i) {
        entries.push_back(At(i));
    }
    return entries;
}

std::vector<ShowOrderEditor::Entry> ShowOrderEditor::DefaultEntries() const {
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(lstLeft_.ListCount()) + 1);
    for (int i = 0; i < lstLeft_.ListCount(); ++i) {
        entries.push_back(Entry{lstLeft_.List(i), lstLeft_.ItemData(i)});
    }
    // Added even when lstLeft is empty, so the list keeps its closing placeholder.
    entries.push_back(Entry{});
    return entries;
}

void ShowOrderEditor::InsertEntry(const Entry& entry, int position) {
    lstRight_.AddItem(entry.text, position);
    lstRight_.SetItemData(lstRight_.NewIndex(), entry.itemData);
}

void ShowOrderEditor::MoveEntry(int from, int to) {
    const Entry entry = At(from);
    lstRight_.RemoveItem(from);
    // `to` counts in the list already shortened, so it needs no adjustment: moving B from 1 to 3
    // in A B C D leaves A C D, then gives A C D B.
    InsertEntry(entry, to);
}

}  // namespace splash
