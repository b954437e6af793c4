#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace splash {

// Add stops once the show order holds this many entries, the placeholder entry included.
inline constexpr int kMaxShowOrderEntries = 256;

// How the show order changed, for a list that shows it to follow without being filled again.
// Insert: an entry went to `to`. Remove: the entry at `from` left. Move: the entry at `from` went
// to `to`. Refill: the whole order is new. `selected` is the selection afterwards.
struct OrderChange {
    enum class Kind { Insert, Remove, Move, Refill };
    Kind kind = Kind::Refill;
    int from = -1;
    int to = -1;
    int selected = -1;
    bool operator==(const OrderChange&) const = default;
};

// The show order: its entries, the selected one and the history of its changes.
//
// The entries are image numbers (from 1; lstLeft's entry r is image r + 1) followed by the
// placeholder entry (0), which no operation removes, moves or duplicates. Every operation either
// changes the order and says how (OrderChange), or is refused and returns nullopt, changing
// nothing.
//
// Each change is one step of the history: Undo puts the entries and the selection back as they
// were before it, Redo as they were after it. A change made after an Undo drops the steps that
// could have been redone. The history has no limit: a step keeps one entry (Reset: the entries
// it replaced), and an order of at most 256 entries gives nothing a session could fill.
class ShowOrder {
public:
    // The order `images` and the placeholder entry, its first entry selected, no history; the
    // images Insert and Reset take are 1 to `imageCount`.
    void Start(int imageCount, std::vector<std::int32_t> images);

    const std::vector<std::int32_t>& Entries() const { return entries_; }
    int Count() const { return static_cast<int>(entries_.size()); }
    // -1 when no entry is selected.
    int Selected() const { return selected_; }
    // The user's own selection; no step of the history.
    void Select(int position) { selected_ = position; }

    // Puts image `leftRow + 1` at `position` (0 to the placeholder entry's position); the entries
    // from there on move down. Selects the placeholder entry when the new entry stands directly
    // above it, so that successive additions there append in the order they are made, otherwise
    // the new entry. Refused for a leftRow that is no image, a position past the placeholder
    // entry, or an order of 256 entries or more.
    std::optional<OrderChange> Insert(int leftRow, int position);
    // Takes out the image entry at `position` and selects the entry that followed it. Refused
    // for the placeholder entry and any position that is no entry.
    std::optional<OrderChange> Remove(int position);
    // Takes the image entry at `from` out and puts it back so that it stands at `to`, and
    // selects it. Both must be image positions (not the placeholder entry) and differ.
    std::optional<OrderChange> Move(int from, int to);
    // Every image once, in name order, then the placeholder entry; selects entry 0. Never
    // refused, and not bound by the 256 entries. From that very order with entry 0 selected it
    // changes nothing and is no step, yet it is still a change the list shows.
    OrderChange Reset();

    // Nullopt when there is nothing to undo (or redo); nothing changes then.
    std::optional<OrderChange> Undo();
    std::optional<OrderChange> Redo();
    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }

    // Whether Insert, Remove and Move would be accepted now.
    bool CanInsert(int leftRow, int position) const;
    bool CanRemove(int position) const;
    bool CanMove(int from, int to) const;

private:
    enum class StepKind { Insert, Remove, Move, Reset };
    // One change. Insert: `image` went to `to`. Remove: `image` left `from`. Move: `from` went
    // to `to`. Reset: `replaced` were the entries before it.
    struct Step {
        StepKind kind = StepKind::Insert;
        int from = 0;
        int to = 0;
        std::int32_t image = 0;
        std::vector<std::int32_t> replaced;
        // The selection before the change; -1 for none.
        int selectedBefore = -1;
    };

    bool IsImagePosition(int position) const;
    std::vector<std::int32_t> DefaultEntries() const;
    OrderChange Record(Step step);
    // The change itself, as first made and as redone.
    OrderChange Apply(const Step& step);
    OrderChange Revert(const Step& step);
    void MoveEntry(int from, int to);

    int imageCount_ = 0;
    std::vector<std::int32_t> entries_{0};
    int selected_ = -1;
    std::vector<Step> steps_;
    // How many of steps_ are done; the rest can be redone.
    std::size_t done_ = 0;
};

}  // namespace splash
