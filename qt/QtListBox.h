#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FormControls.h"
#include "platform/ListBox.h"

namespace splash {

// A list box's entries as Qt's views read them: each entry's text (Qt::DisplayRole), its
// ItemData (Qt::UserRole) and, once a namer is set, its name for a screen reader
// (Qt::AccessibleTextRole, which Qt's item views give in place of the shown text).
//
// The entries are read from a source (ListEntrySource) while one is shown, or else lie end to
// end in one block of UTF-8; either way a QString is made only when a view asks for one, which
// it does for the rows it shows. A list of 32,767 entries then costs nothing or a few bytes per
// entry, where an object per entry cost hundreds and a heap block each. Names are made on
// request too, so a list costs nothing for its screen reader until one asks.
class QtListEntries : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int Count() const;
    // The entry at `row` (0 to Count() - 1).
    ListEntry Entry(int row) const;

    // Shows the source's entries in place of every entry; see ListBox::ShowEntries.
    void Show(std::shared_ptr<const ListEntrySource> source);
    // Inserts the entry before `row` (0 to Count()).
    void Insert(const ListEntry& entry, int row);
    void Append(const std::vector<ListEntry>& entries);
    void Remove(int row);
    void Clear();
    // Names every entry from now on; the entries already held are told as changed, so that a
    // name already read is read again.
    void SetNamer(EntryNamer namer);

private:
    // The entries of the source shown, copied into text_, ends_ and data_, before they change.
    void OwnEntries();
    // text_, ends_ and data_ emptied, their memory given back.
    void GiveBackOwnEntries();
    void AppendOwn(const ListEntry& entry);
    // Where own entry `row`'s text starts in text_.
    std::size_t Start(int row) const;

    // While set, the entries are the source's, and text_, ends_ and data_ are empty.
    std::shared_ptr<const ListEntrySource> source_;
    std::string text_;
    // Where each entry's text ends in text_: entry r is text_[Start(r), ends_[r]).
    std::vector<std::size_t> ends_;
    std::vector<std::int32_t> data_;
    EntryNamer namer_;
};

// The list box as a QListView over its own QtListEntries: single selection, unsorted, every
// entry one line high, no object per entry.
//
// Click is raised by every assignment of ListIndex (once, synchronously, also when the index
// does not change) and by every change of the selection that the user makes, with the mouse or
// the keyboard; a click on the entry that is already selected changes nothing and raises
// nothing. A double-click on an entry raises DblClick after the Click of its first press.
// As in the Windows list box, the user cannot empty the selection: Ctrl+click on the selected
// entry and clicks below the last entry leave it as it is.
class QtListBox : public QListView, public ListBox {
    Q_OBJECT

public:
    explicit QtListBox(QWidget* parent = nullptr);

    void AddItem(const ListEntry& entry, int position) override;
    void AddItems(const std::vector<ListEntry>& entries) override;
    std::string List(int position) const override;
    std::int32_t ItemData(int position) const override;
    void ShowEntries(std::shared_ptr<const ListEntrySource> source) override;
    int ListCount() const override { return entries_->Count(); }
    int ListIndex() const override;
    void SetListIndex(int index) override;
    void RemoveItem(int position) override;
    void Clear() override;

    QtListEntries& Entries() const { return *entries_; }

    // The model index of the entry at `row` (invalid past the ends), for visualRect.
    QModelIndex item(int row) const { return entries_->index(row); }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    void OnSelectionChanged();

    QtListEntries* entries_;
    // Set while the program changes the list, so that only the user's changes raise Click here.
    bool programChange_ = false;
};

}  // namespace splash
