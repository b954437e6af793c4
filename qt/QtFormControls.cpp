/*
 * Puts texts and the reading direction on the dialog's widgets: a control is found by its layout
 * position and false reports that it cannot take the text, while the window's caption and
 * direction go to the dialog itself.
 */
#include "qt/QtFormControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace splash {

bool QtFormControls::SetCaption(const std::string& text) {
    dialog_.setWindowTitle(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::ShowCaption(int position, const std::string& text) {
    QWidget* control = dialog_.Control(position);
    const QString caption = QString::fromUtf8(text);
    // A null control fails every cast, so an unknown position ends in false like a control of
    // another kind.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(caption);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        frame->setTitle(caption);
    } else {
        return false;
    }
    return true;
}

bool QtFormControls::SetControlToolTipText(int position, const std::string& text) {
    QWidget* control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    control->setToolTip(QString::fromUtf8(text));
    return true;
}

bool QtFormControls::ShowDirection(LayoutDirection direction) {
    dialog_.SetDirection(direction);
    return true;
}

}  // namespace splash
