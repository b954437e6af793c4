#pragma once

#include <QAccessible>
#include <QListWidget>
#include <QObject>

#include "platform/FormControls.h"

namespace splash {

// Gives the window's own controls the roles Qt cannot know: the preview (QtImageControl, a plain
// widget to Qt) is a picture. Installed once; controls made before it keep Qt's roles.
void InstallAccessibleRoles();

// What Qt's accessibility gets from a list box beyond its entries' texts: each entry's name
// (Qt::AccessibleTextRole, which Qt's item views give a screen reader in place of the shown text)
// and the telling of its selection. One per list, a child of the list, made on first use.
//
// Names are given only while accessibility is active (a screen reader or another client is
// listening), so that filling a long list costs nothing extra otherwise; when it becomes active,
// every entry is named at once.
class QtListAccessibility : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    static QtListAccessibility& Of(QListWidget& list);
    ~QtListAccessibility() override;

    // Names every entry the list holds and every one inserted later.
    void SetNamer(EntryNamer namer);
    // Raises Qt's selection event for the selected entry (see FormControls::TellSelection),
    // unless Qt has raised one since the entries last changed.
    void TellSelection();

    void accessibilityActiveChanged(bool active) override;

private:
    explicit QtListAccessibility(QListWidget& list);
    void NameRows(int first, int last);

    QListWidget& list_;
    EntryNamer namer_;
    // Whether Qt's list has told a selection since its entries last changed.
    bool selectionTold_ = false;
};

}  // namespace splash
