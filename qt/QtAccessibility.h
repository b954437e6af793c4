#pragma once

#include <QObject>

#include "platform/FormControls.h"
#include "qt/QtListBox.h"

namespace splash {

// Gives the window's own controls the roles Qt cannot know: the preview (QtImageControl, a plain
// widget to Qt) is a picture. Installed once; controls made before it keep Qt's roles.
void InstallAccessibleRoles();

// The telling of a list box's selection to Qt's accessibility, where Qt's list does not tell it
// itself. One per list, a child of the list, made on first use. (The entries' names are the
// list's own: QtListEntries::SetNamer.)
class QtListAccessibility : public QObject {
    Q_OBJECT

public:
    static QtListAccessibility& Of(QtListBox& list);

    // Raises Qt's selection event for the selected entry (see FormControls::TellSelection),
    // unless Qt has raised one since the entries last changed.
    void TellSelection();

private:
    explicit QtListAccessibility(QtListBox& list);

    QtListBox& list_;
    // Whether Qt's list has told a selection since its entries last changed.
    bool selectionTold_ = false;
};

}  // namespace splash
