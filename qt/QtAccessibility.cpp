#include "qt/QtAccessibility.h"

#include <QAccessibleWidget>
#include <utility>

#include "qt/QtFormControls.h"

namespace splash {
namespace {

// The role the window's logic gave a control (SetControlAccessibleRole), kept on the widget until
// a screen reader first asks for it.
constexpr const char* kRoleProperty = "splashAccessibleRole";

// Returning nullptr leaves the object to Qt's other factories, so only widgets carrying the
// property are affected. The role is read when the interface is made; changing the property later
// does not alter an interface that exists.
QAccessibleInterface* RoleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    const QVariant role = widget ? widget->property(kRoleProperty) : QVariant();
    if (!role.isValid()) {
        return nullptr;
    }
    return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
}

}  // namespace

void InstallAccessibleRoles() {
    // A function's static is initialized on the first call only, so every accessible operation can
    // call this and whichever comes first installs the factory.
    static const bool installed = [] {
        QAccessible::installFactory(&RoleFactory);
        return true;
    }();
    (void)installed;
}

QtListAccessibility& QtListAccessibility::Of(QtListBox& list) {
    if (auto* existing =
            list.findChild<QtListAccessibility*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *existing;
    }
    return *new QtListAccessibility(list);
}

QtListAccessibility::QtListAccessibility(QtListBox& list) : QObject(&list), list_(list) {
    QAbstractItemModel* model = list.model();
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { selectionTold_ = false; });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { selectionTold_ = false; });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { selectionTold_ = false; });
    // Qt's list tells every selection it makes (SelectionAdd) when accessibility is active.
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) {
                if (!selected.isEmpty()) {
                    selectionTold_ = true;
                }
            });
}

void QtListAccessibility::TellSelection() {
    const bool told = std::exchange(selectionTold_, false);
    const int row = list_.currentIndex().row();
    if (told || row < 0 || !QAccessible::isActive()) {
        return;
    }
    // Qt's list tells nothing when the selection stays on its row while the entries around it
    // change (an entry added before the selected last one): the same event it raises itself.
    QAccessibleEvent event(&list_, QAccessible::SelectionAdd);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

// The accessible operations of QtFormControls, kept here beside the list's part.

bool QtFormControls::SetAccessibleName(const std::string& text) {
    InstallAccessibleRoles();
    dialog_.setAccessibleName(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::SetControlAccessibleName(int position, const std::string& text) {
    InstallAccessibleRoles();
    QWidget* control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    control->setAccessibleName(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::SetControlAccessibleDescription(int position, const std::string& text) {
    InstallAccessibleRoles();
    QWidget* control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    // Qt tells a screen reader of the change itself (DescriptionChanged).
    control->setAccessibleDescription(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::SetControlAccessibleRole(int position, AccessibleRole role) {
    InstallAccessibleRoles();
    QWidget* control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    // An invalid QVariant removes the property, so for a role other than Graphic RoleFactory
    // declines the widget and Qt's own role applies.
    control->setProperty(kRoleProperty, role == AccessibleRole::Graphic
                                            ? QVariant(static_cast<int>(QAccessible::Graphic))
                                            : QVariant());
    return true;
}

bool QtFormControls::SetEntryNamer(int position, EntryNamer namer) {
    auto* list = qobject_cast<QtListBox*>(dialog_.Control(position));
    if (!list) {
        return false;
    }
    list->Entries().SetNamer(std::move(namer));
    return true;
}

bool QtFormControls::TellSelection(int position) {
    auto* list = qobject_cast<QtListBox*>(dialog_.Control(position));
    if (!list) {
        return false;
    }
    QtListAccessibility::Of(*list).TellSelection();
    return true;
}

}  // namespace splash
