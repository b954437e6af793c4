/*
 * Gives the language texts access to the Qt dialog by control position. What a control is called
 * and what kind it is come from the layout table, while captions and tooltips go to the widget
 * that the dialog holds at the same position. UTF-8 text becomes a QString on the way, and a write
 * that finds no fitting widget returns false.
 */
#include "platform/qt/QtFormControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/Layout.h"

namespace splash {
namespace {

bool IsPosition(int position) {
    return position >= 0 && position < kFrmSelectControlCount;
}

// The range is tested before the cast, since -1 cast to size_t would index far beyond the table.
// Both -1 and kFrmSelectControlCount give nullptr, which Kind turns into Other and ControlName
// into the empty text.
const ControlLayout* LayoutAt(int position) {
    return IsPosition(position) ? &FrmSelectControls()[static_cast<std::size_t>(position)]
                                : nullptr;
}

}  // namespace

std::string QtFormControls::Name() const {
    return std::string(FrmSelectWindow().name);
}

bool QtFormControls::SetCaption(const std::string& text) {
    dialog_.setWindowTitle(QString::fromUtf8(text));
    return true;
}

int QtFormControls::ControlCount() const {
    return kFrmSelectControlCount;
}

ControlKind QtFormControls::Kind(int position) const {
    const ControlLayout* layout = LayoutAt(position);
    return layout ? layout->kind : ControlKind::Other;
}

std::string QtFormControls::ControlName(int position) const {
    const ControlLayout* layout = LayoutAt(position);
    return layout ? std::string(layout->name) : std::string();
}

std::optional<std::int16_t> QtFormControls::ControlIndex(int) const {
    return std::nullopt;
}

// The widget's actual class picks the setter, not the kind in the layout table. qobject_cast gives
// null for a null pointer too, so a position without a widget ends in the same false as a widget
// of another class.
bool QtFormControls::SetControlCaption(int position, const std::string& text) {
    QWidget* control = dialog_.Control(position);
    const QString caption = QString::fromUtf8(text);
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

bool QtFormControls::SetControlText(int, const std::string&) {
    return false;
}

bool QtFormControls::SetControlToolTipText(int position, const std::string& text) {
    QWidget* control = dialog_.Control(position);
    if (!control) {
        return false;
    }
    control->setToolTip(QString::fromUtf8(text));
    return true;
}

}  // namespace splash
