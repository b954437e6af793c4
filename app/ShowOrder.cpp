/*
 * Keeps the show order together with a history that can be replayed both ways. An operation checks
 * its arguments, describes itself as a Step and passes it to Record, which stores it and has Apply
 * carry it out. Redo runs Apply on the stored step again, and Undo runs Revert. Apart from Start,
 * only Apply and Revert change the entries, and both set the selection and report the change for
 * the list.
 */
#include "app/ShowOrder.h"

#include <utility>

namespace splash {

void ShowOrder::Start(int imageCount, std::vector<std::int32_t> images) {
    imageCount_ = imageCount;
    entries_ = std::move(images);
    // The caller passes image numbers only; the placeholder is added here and must stay last,
    // since the position checks rely on it.
    entries_.push_back(0);
    selected_ = 0;
    steps_.clear();
    done_ = 0;
}

// The last position is the placeholder's, so it fails here, as does -1 for no selection.
bool ShowOrder::IsImagePosition(int position) const {
    return position >= 0 && position < Count() - 1;
}

// The placeholder's own position is allowed, as inserting there puts the image just before it.
// With 255 entries an insertion is still accepted and makes 256.
bool ShowOrder::CanInsert(int leftRow, int position) const {
    return leftRow >= 0 && leftRow < imageCount_ && Count() < kMaxShowOrderEntries &&
           position >= 0 && position <= Count() - 1;
}

bool ShowOrder::CanRemove(int position) const {
    return IsImagePosition(position);
}

bool ShowOrder::CanMove(int from, int to) const {
    return from != to && IsImagePosition(from) && IsImagePosition(to);
}

std::optional<OrderChange> ShowOrder::Insert(int leftRow, int position) {
    if (!CanInsert(leftRow, position)) {
        return std::nullopt;
    }
    Step step;
    step.kind = StepKind::Insert;
    step.to = position;
    step.image = leftRow + 1;
    return Record(std::move(step));
}

std::optional<OrderChange> ShowOrder::Remove(int position) {
    if (!CanRemove(position)) {
        return std::nullopt;
    }
    Step step;
    step.kind = StepKind::Remove;
    step.from = position;
    // Read before Apply erases the entry, so that Revert can put the same image back.
    step.image = entries_[static_cast<std::size_t>(position)];
    return Record(std::move(step));
}

std::optional<OrderChange> ShowOrder::Move(int from, int to) {
    if (!CanMove(from, to)) {
        return std::nullopt;
    }
    Step step;
    step.kind = StepKind::Move;
    step.from = from;
    step.to = to;
    return Record(std::move(step));
}

OrderChange ShowOrder::Reset() {
    Step step;
    step.kind = StepKind::Reset;
    step.replaced = entries_;
    // Nothing to take back: the step is not kept, but the list is still shown and selected anew.
    if (selected_ == 0 && entries_ == DefaultEntries()) {
        // Going past Record also keeps the steps that could be redone, which Record would drop.
        return Apply(step);
    }
    return Record(std::move(step));
}

std::optional<OrderChange> ShowOrder::Undo() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    // done_ counts the steps in effect, so after the decrement it is the index of the last one.
    // The step stays in steps_ for Redo.
    --done_;
    return Revert(steps_[done_]);
}

std::optional<OrderChange> ShowOrder::Redo() {
    if (!CanRedo()) {
        return std::nullopt;
    }
    ++done_;
    return Apply(steps_[done_ - 1]);
}

OrderChange ShowOrder::Record(Step step) {
    // Must be saved before Apply overwrites selected_. With 5 steps of which 3 are done, the
    // resize drops steps 3 and 4 and the new one becomes step 3.
    step.selectedBefore = selected_;
    steps_.resize(done_);
    steps_.push_back(std::move(step));
    ++done_;
    return Apply(steps_.back());
}

OrderChange ShowOrder::Apply(const Step& step) {
    OrderChange change;
    switch (step.kind) {
        case StepKind::Insert: {
            entries_.insert(entries_.begin() + step.to, step.image);
            // Counted after the insertion. Inserting at 2 into 1, 2, 0 moves the placeholder to 3,
            // and 3 is selected; inserting at 0 selects 0.
            const int placeholder = Count() - 1;
            change = {OrderChange::Kind::Insert, -1, step.to,
                      step.to == placeholder - 1 ? placeholder : step.to};
            break;
        }
        case StepKind::Remove:
            entries_.erase(entries_.begin() + step.from);
            // The following entry has moved up to `from`; after the last image that is the
            // placeholder.
            change = {OrderChange::Kind::Remove, step.from, -1, step.from};
            break;
        case StepKind::Move:
            MoveEntry(step.from, step.to);
            change = {OrderChange::Kind::Move, step.from, step.to, step.to};
            break;
        case StepKind::Reset:
            entries_ = DefaultEntries();
            change = {OrderChange::Kind::Refill, -1, -1, 0};
            break;
    }
    selected_ = change.selected;
    return change;
}

// Reports the opposite change, so a list can follow an Undo like any other change. The -1 given as
// selection in each case is replaced after the switch.
OrderChange ShowOrder::Revert(const Step& step) {
    OrderChange change;
    switch (step.kind) {
        case StepKind::Insert:
            entries_.erase(entries_.begin() + step.to);
            change = {OrderChange::Kind::Remove, step.to, -1, -1};
            break;
        case StepKind::Remove:
            entries_.insert(entries_.begin() + step.from, step.image);
            change = {OrderChange::Kind::Insert, -1, step.from, -1};
            break;
        case StepKind::Move:
            MoveEntry(step.to, step.from);
            change = {OrderChange::Kind::Move, step.to, step.from, -1};
            break;
        case StepKind::Reset:
            entries_ = step.replaced;
            change = {OrderChange::Kind::Refill, -1, -1, -1};
            break;
    }
    change.selected = step.selectedBefore;
    selected_ = change.selected;
    return change;
}

std::vector<std::int32_t> ShowOrder::DefaultEntries() const {
    std::vector<std::int32_t> entries;
    entries.reserve(static_cast<std::size_t>(imageCount_) + 1);
    for (std::int32_t image = 1; image <= imageCount_; ++image) {
        entries.push_back(image);
    }
    entries.push_back(0);
    return entries;
}

// `to` counts positions after the removal: moving 0 to 2 in 1, 2, 3, 0 gives 2, 3, 1, 0. Swapping
// the arguments therefore restores the order exactly, which Revert relies on.
void ShowOrder::MoveEntry(int from, int to) {
    const std::int32_t image = entries_[static_cast<std::size_t>(from)];
    entries_.erase(entries_.begin() + from);
    entries_.insert(entries_.begin() + to, image);
}

}  // namespace splash
