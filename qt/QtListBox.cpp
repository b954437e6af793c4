#include "qt/QtListBox.h"

#include <QSignalBlocker>
#include <QStringList>

namespace splash {
namespace {

// Sets a flag for the length of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool old_;
};

}  // namespace

QtListBox::QtListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Entries are single lines in one font. Told so, the view measures one entry instead of
    // laying out the text of every one, which for 32,767 entries took most of the start-up.
    setUniformItemSizes(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemSelectionChanged, this, &QtListBox::OnSelectionChanged);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { RaiseDblClick(); });
}

void QtListBox::AddItem(const ListEntry& entry, int position) {
    FlagScope scope(programChange_);
    auto* item = new QListWidgetItem(QString::fromUtf8(entry.text));
    item->setData(Qt::UserRole, entry.itemData);
    insertItem(position, item);
}

void QtListBox::AddItems(const std::vector<ListEntry>& entries) {
    if (entries.empty()) {
        return;
    }
    FlagScope scope(programChange_);
    const int first = count();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    for (const ListEntry& entry : entries) {
        texts.append(QString::fromUtf8(entry.text));
    }
    // One insertion of every row, where AddItem would announce each row on its own.
    addItems(texts);
    {
        // The rows are new: their ItemData goes in without a change signal per row, and one
        // signal afterwards covers them all.
        const QSignalBlocker blocker(model());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            item(first + static_cast<int>(i))->setData(Qt::UserRole, entries[i].itemData);
        }
    }
    const int last = count() - 1;
    emit model()->dataChanged(model()->index(first, 0), model()->index(last, 0), {Qt::UserRole});
}

std::int32_t QtListBox::ItemData(int position) const {
    const QListWidgetItem* entry = item(position);
    return entry ? entry->data(Qt::UserRole).value<std::int32_t>() : 0;
}

std::string QtListBox::List(int position) const {
    const QListWidgetItem* entry = item(position);
    return entry ? entry->text().toStdString() : std::string();
}

int QtListBox::ListIndex() const {
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void QtListBox::SetListIndex(int index) {
    {
        FlagScope scope(programChange_);
        if (index < 0) {
            clearSelection();
            setCurrentIndex(QModelIndex());
        } else {
            setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    RaiseClick();
}

void QtListBox::RemoveItem(int position) {
    FlagScope scope(programChange_);
    delete takeItem(position);
}

void QtListBox::Clear() {
    FlagScope scope(programChange_);
    clear();
}

QItemSelectionModel::SelectionFlags QtListBox::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    const auto command = QListWidget::selectionCommand(index, event);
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
