#pragma once

#include <QListWidget>

#include "platform/ListBox.h"

namespace splash {

// The list box over a QListWidget: single selection, unsorted, each entry's ItemData kept in
// Qt::UserRole.
//
// Click is raised by every assignment of ListIndex (once, synchronously, also when the index
// does not change) and by every change of the selection that the user makes, with the mouse or
// the keyboard; a click on the entry that is already selected changes nothing and raises
// nothing. A double-click on an entry raises DblClick after the Click of its first press.
// As in the Windows list box, the user cannot empty the selection: Ctrl+click on the selected
// entry and clicks below the last entry leave it as it is; and every entry is one line high.
class QtListBox : public QListWidget, public ListBox {
    Q_OBJECT

public:
    explicit QtListBox(QWidget* parent = nullptr);

    void AddItem(const ListEntry& entry, int position) override;
    void AddItems(const std::vector<ListEntry>& entries) override;
    std::string List(int position) const override;
    std::int32_t ItemData(int position) const override;
    int ListCount() const override { return count(); }
    int ListIndex() const override;
    void SetListIndex(int index) override;
    void RemoveItem(int position) override;
    void Clear() override;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void OnSelectionChanged();

    // Set while the program changes the list, so that only the user's changes raise Click here.
    bool programChange_ = false;
};

}  // namespace splash
