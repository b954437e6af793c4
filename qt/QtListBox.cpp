/*
 * Serves list entries to Qt's view and turns selection changes into Click. The model reads rows
 * from a shared source or from its own packed storage, and the first insert, append or valid
 * removal on a source copies its rows into that storage. The packed form keeps running end
 * offsets, so a change in the middle shifts the offsets after it. The widget wraps its changes in
 * a flag that keeps the selection handler quiet, and assigning the index raises Click itself once
 * the flag is restored.
 */
#include "qt/QtListBox.h"

#include <algorithm>
#include <utility>

namespace splash {
namespace {

// Sets a flag for the length of a scope.
class FlagScope {
public:
    // The earlier value is kept and put back, rather than false, so that a scope nested in another
    // leaves the flag set until the outer one ends.
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

int QtListEntries::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant QtListEntries::data(const QModelIndex& index, int role) const {
    // Entry does no range check on its own storage, so an invalid index, one of another model or
    // one past the last row has to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(Entry(index.row()).text);
        case Qt::UserRole:
            return Entry(index.row()).itemData;
        case Qt::AccessibleTextRole:
            if (namer_) {
                return QString::fromStdString(namer_(Entry(index.row()).text));
            }
            return {};
        default:
            return {};
    }
}

int QtListEntries::Count() const {
    return source_ ? source_->Count() : static_cast<int>(data_.size());
}

ListEntry QtListEntries::Entry(int row) const {
    if (source_) {
        return source_->Entry(row);
    }
    const auto at = static_cast<std::size_t>(row);
    const std::size_t start = Start(row);
    return {text_.substr(start, ends_[at] - start), data_[at]};
}

// Texts lie end to end without separators, so an entry starts where the one before it ends. With
// "ab" and "cde", ends_ is {2, 5}: row 1 starts at 2 and is 5 - 2 = 3 bytes long.
std::size_t QtListEntries::Start(int row) const {
    return row == 0 ? 0 : ends_[static_cast<std::size_t>(row - 1)];
}

void QtListEntries::Show(std::shared_ptr<const ListEntrySource> source) {
    beginResetModel();
    GiveBackOwnEntries();
    source_ = std::move(source);
    endResetModel();
}

// Given back, not kept: a list filled again is filled with what it needs then.
void QtListEntries::GiveBackOwnEntries() {
    // Swapping with an empty temporary frees the block when the temporary dies; clear() would
    // empty the container but may keep its capacity.
    std::string().swap(text_);
    std::vector<std::size_t>().swap(ends_);
    std::vector<std::int32_t>().swap(data_);
}

void QtListEntries::OwnEntries() {
    if (!source_) {
        return;
    }
    // The rows stay as the views know them: only where they are read from changes.
    const std::shared_ptr<const ListEntrySource> source = std::exchange(source_, nullptr);
    // source_ is already null here, so Count() would now give the own entries. The local pointer
    // keeps the source alive until its rows are copied.
    const int count = source->Count();
    ends_.reserve(static_cast<std::size_t>(count));
    data_.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        AppendOwn(source->Entry(row));
    }
}

void QtListEntries::AppendOwn(const ListEntry& entry) {
    text_ += entry.text;
    ends_.push_back(text_.size());
    data_.push_back(entry.itemData);
}

void QtListEntries::Insert(const ListEntry& entry, int row) {
    // Comes before Start and the edits below, which work on ends_ and text_; both are empty while
    // a source is shown.
    OwnEntries();
    row = std::clamp(row, 0, Count());
    const auto at = static_cast<std::size_t>(row);
    const std::size_t start = Start(row);
    const std::size_t length = entry.text.size();
    beginInsertRows(QModelIndex(), row, row);
    text_.insert(start, entry.text);
    // Inserting "xy" at row 1 of "ab", "cde" gives start 2 and length 2. The new end 4 goes in,
    // making {2, 4, 5}, and the loop then moves the later end on by 2, making {2, 4, 7}.
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(at), start + length);
    for (std::size_t i = at + 1; i < ends_.size(); ++i) {
        ends_[i] += length;
    }
    data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(at), entry.itemData);
    endInsertRows();
}

void QtListEntries::Append(const std::vector<ListEntry>& entries) {
    if (entries.empty()) {
        return;
    }
    OwnEntries();
    const int first = Count();
    // One insertion of every row: a view lays itself out again once, not once for each row.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(entries.size()) - 1);
    // The text is measured first so that text_ grows once, instead of being moved repeatedly while
    // a long list is added.
    std::size_t length = 0;
    for (const ListEntry& entry : entries) {
        length += entry.text.size();
    }
    text_.reserve(text_.size() + length);
    ends_.reserve(ends_.size() + entries.size());
    data_.reserve(data_.size() + entries.size());
    for (const ListEntry& entry : entries) {
        AppendOwn(entry);
    }
    endInsertRows();
}

void QtListEntries::Remove(int row) {
    // Tested before OwnEntries, so a row out of range does not cost a copy of the whole source.
    if (row < 0 || row >= Count()) {
        return;
    }
    OwnEntries();
    const auto at = static_cast<std::size_t>(row);
    const std::size_t start = Start(row);
    const std::size_t length = ends_[at] - start;
    beginRemoveRows(QModelIndex(), row, row);
    text_.erase(start, length);
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(at));
    // After the erase, index `at` is the entry that followed the removed one. Removing row 0 from
    // ends {2, 5} leaves {5}, which becomes {3}.
    for (std::size_t i = at; i < ends_.size(); ++i) {
        ends_[i] -= length;
    }
    data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(at));
    endRemoveRows();
}

void QtListEntries::Clear() {
    beginResetModel();
    // A source is simply let go: its rows are about to disappear, so copying them first would be
    // wasted work.
    source_ = nullptr;
    GiveBackOwnEntries();
    endResetModel();
}

void QtListEntries::SetNamer(EntryNamer namer) {
    namer_ = std::move(namer);
    // An empty list has no first or last index to report, and no name that a reader could have
    // read.
    if (Count() > 0) {
        emit dataChanged(index(0), index(Count() - 1), {Qt::AccessibleTextRole});
    }
}

// The list box is the model's parent, so Qt deletes the model with it.
QtListBox::QtListBox(QWidget* parent) : QListView(parent), entries_(new QtListEntries(this)) {
    setModel(entries_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Entries are single lines in one font. Told so, the view measures one entry instead of
    // laying out the text of every one, which for 32,767 entries took most of the start-up.
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the wrong object or to none.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &QtListBox::OnSelectionChanged);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { RaiseDblClick(); });
}

void QtListBox::AddItem(const ListEntry& entry, int position) {
    FlagScope scope(programChange_);
    entries_->Insert(entry, position);
}

void QtListBox::AddItems(const std::vector<ListEntry>& entries) {
    FlagScope scope(programChange_);
    entries_->Append(entries);
}

void QtListBox::ShowEntries(std::shared_ptr<const ListEntrySource> source) {
    FlagScope scope(programChange_);
    // Selection and current index are dropped while the old rows still exist, and under the flag,
    // so replacing the list raises no Click.
    selectionModel()->clear();
    entries_->Show(std::move(source));
}

std::int32_t QtListBox::ItemData(int position) const {
    return position >= 0 && position < ListCount() ? entries_->Entry(position).itemData : 0;
}

std::string QtListBox::List(int position) const {
    return position >= 0 && position < ListCount() ? entries_->Entry(position).text : std::string();
}

int QtListBox::ListIndex() const {
    // Reads the selection, not the current index: the view can have a current entry with nothing
    // selected, and that counts as -1.
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// The inner block ends before RaiseClick, so a change of selection cannot add a second Click, and
// the handler runs with the flag back at its earlier value.
void QtListBox::SetListIndex(int index) {
    {
        FlagScope scope(programChange_);
        if (index < 0) {
            // Clearing the selection leaves the current index where it was, so that is reset
            // separately.
            clearSelection();
            setCurrentIndex(QModelIndex());
        } else {
            selectionModel()->setCurrentIndex(entries_->index(index),
                                              QItemSelectionModel::ClearAndSelect);
        }
    }
    RaiseClick();
}

void QtListBox::RemoveItem(int position) {
    // Removing the selected row makes Qt change the selection, which without the flag would be
    // raised as a user's Click.
    FlagScope scope(programChange_);
    entries_->Remove(position);
}

void QtListBox::Clear() {
    FlagScope scope(programChange_);
    selectionModel()->clear();
    entries_->Clear();
}

QItemSelectionModel::SelectionFlags QtListBox::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    // Qt decides first, and its answer stands except where it would empty the selection. A command
    // that deselects and selects at once still ends with an entry selected, so it passes.
    const auto command = QListView::selectionCommand(index, event);
    const bool onlyDeselects = command.testFlag(QItemSelectionModel::Deselect) &&
                               !command.testFlag(QItemSelectionModel::Select);
    if (!index.isValid() || onlyDeselects) {
        return QItemSelectionModel::NoUpdate;
    }
    return command;
}

void QtListBox::OnSelectionChanged() {
    if (!programChange_) {
        RaiseClick();
    }
}

}  // namespace splash
