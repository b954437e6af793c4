#include "qt/QtAccessibility.h"

#include <utility>

#include "qt/QtFormControls.h"

namespace splash {

QtListAccessibility& QtListAccessibility::Of(QListWidget& list) {
    if (auto* existing =
            list.findChild<QtListAccessibility*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new QtListAccessibility(list);
}

QtListAccessibility::QtListAccessibility(QListWidget& list) : QObject(&list), list_(list) {
    connect(list.model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { NameRows(first, last); });
    QAccessible::installActivationObserver(this);
}

QtListAccessibility::~QtListAccessibility() {
    QAccessible::removeActivationObserver(this);
}

void QtListAccessibility::SetNamer(EntryNamer namer) {
    namer_ = std::move(namer);
    NameRows(0, list_.count() - 1);
}

void QtListAccessibility::accessibilityActiveChanged(bool active) {
    if (active) {
        NameRows(0, list_.count() - 1);
    }
}

void QtListAccessibility::NameRows(int first, int last) {
    if (!namer_ || !QAccessible::isActive()) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        if (QListWidgetItem* entry = list_.item(row)) {
            const std::string name = namer_(entry->text().toStdString());
            entry->setData(Qt::AccessibleTextRole, QString::fromStdString(name));
        }
    }
}

void QtListAccessibility::TellSelection() {
    const int row = list_.currentRow();
    if (!QAccessible::isActive() || row < 0) {
        return;
    }
    // Qt's list tells a new selection only as SelectionAdd, which its Linux bridge passes over,
    // and tells nothing at all when the selection stays on its row while the entries around it
    // change. Selection is the event every bridge passes on: the entry, now selected.
    QAccessibleEvent event(&list_, QAccessible::Selection);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

// The accessible operations of QtFormControls, kept here beside the list's part.

bool QtFormControls::SetAccessibleName(const std::string& text) {
    dialog_.setAccessibleName(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::SetControlAccessibleName(int position, const std::string& text) {
    QWidget* control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    control->setAccessibleName(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::SetControlAccessibleDescription(int position, const std::string& text) {
    QWidget* control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    // Qt tells a screen reader of the change itself (DescriptionChanged).
    control->setAccessibleDescription(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::SetEntryNamer(int position, EntryNamer namer) {
    auto* list = qobject_cast<QListWidget*>(dialog_.Control(position));
    if (!list) {
        return false;
    }
    QtListAccessibility::Of(*list).SetNamer(std::move(namer));
    return true;
}

bool QtFormControls::TellSelection(int position) {
    auto* list = qobject_cast<QListWidget*>(dialog_.Control(position));
    if (!list) {
        return false;
    }
    QtListAccessibility::Of(*list).TellSelection();
    return true;
}

}  // namespace splash
