#include "qt/QtListBox.h"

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
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QListWidget::itemSelectionChanged, this, &QtListBox::OnSelectionChanged);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] { RaiseDblClick(); });
}

void QtListBox::AddItem(const std::string& text, int position) {
    FlagScope scope(programChange_);
    auto* item = new QListWidgetItem(QString::fromUtf8(text));
    item->setData(Qt::UserRole, std::int32_t{0});
    insertItem(position, item);
    newIndex_ = position;
}

void QtListBox::AddItem(const std::string& text) {
    AddItem(text, count());
}

std::int32_t QtListBox::ItemData(int position) const {
    const QListWidgetItem* entry = item(position);
    return entry ? entry->data(Qt::UserRole).value<std::int32_t>() : 0;
}

void QtListBox::SetItemData(int position, std::int32_t value) {
    if (QListWidgetItem* entry = item(position)) {
        entry->setData(Qt::UserRole, value);
    }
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
