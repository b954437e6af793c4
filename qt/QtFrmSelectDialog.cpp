#include "qt/QtFrmSelectDialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <cassert>

#include "app/Pictures.h"
#include "qt/QtFonts.h"
#include "qt/QtFrame.h"
#include "qt/QtPictures.h"

namespace splash {
namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtFrmSelectDialog::QtFrmSelectDialog(const Screen& screen, QWidget* parent)
    : QDialog(parent), screen_(screen) {
    const WindowLayout& window = FrmSelectWindow();
    setObjectName(FromUtf8(window.name));
    setWindowTitle(FromUtf8(window.caption));
    setWindowIcon(ProgramQIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(MakeFont(window.font));
    setFixedSize(TwipsToPixels(window.clientWidth, screen.TwipsPerPixelX()),
                 TwipsToPixels(window.clientHeight, screen.TwipsPerPixelY()));

    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        QWidget* container = layout[i].container.empty() ? this : Control(layout[i].container);
        assert(container && "a container must precede its controls in the layout");
        controls_[i] = Create(layout[i], container);
    }
    SetTabOrder();
    lstLeft().setFocus(Qt::OtherFocusReason);
}

QWidget* QtFrmSelectDialog::Control(int position) const {
    if (position < 0 || position >= kFrmSelectControlCount) {
        return nullptr;
    }
    return controls_[static_cast<std::size_t>(position)];
}

QWidget* QtFrmSelectDialog::Control(std::string_view name) const {
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].name == name) {
            return controls_[i];
        }
    }
    return nullptr;
}

QPushButton* QtFrmSelectDialog::Button(std::string_view name) const {
    return qobject_cast<QPushButton*>(Control(name));
}

QtListBox& QtFrmSelectDialog::lstLeft() const {
    return *static_cast<QtListBox*>(Control("lstLeft"));
}

QtListBox& QtFrmSelectDialog::lstRight() const {
    return *static_cast<QtListBox*>(Control("lstRight"));
}

QtImageControl& QtFrmSelectDialog::imgPreview() const {
    return *static_cast<QtImageControl*>(Control("imgPreview"));
}

void QtFrmSelectDialog::keyPressEvent(QKeyEvent* event) {
    // A focused push button takes Enter itself; the lists leave it (and Escape) to the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (QPushButton* cancel = ButtonWithRole(ButtonRole::Cancel)) {
            cancel->click();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QtFrmSelectDialog::closeEvent(QCloseEvent* event) {
    // Not QDialog's reject(): closing is neither Cancel nor OK, it only ends the program.
    event->accept();
    if (closeBox_) {
        closeBox_();
    }
}

QWidget* QtFrmSelectDialog::Create(const ControlLayout& control, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::PushButton:
            widget = CreateButton(control, parent);
            break;
        case ControlKind::Frame:
            widget = new QtFrame(FromUtf8(control.text), parent);
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(FromUtf8(control.text), parent);
            // Texts from a language file are shown as they are, never read as markup.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            widget = label;
            break;
        }
        case ControlKind::ListBox:
            widget = new QtListBox(parent);
            break;
        case ControlKind::Image:
            widget = new QtImageControl(screen_, parent);
            break;
        default:
            widget = new QWidget(parent);
            break;
    }
    widget->setObjectName(FromUtf8(control.name));
    // Controls without a font of their own show the window's, not their container's.
    widget->setFont(MakeFont(control.font.value_or(FrmSelectWindow().font)));
    widget->setToolTip(FromUtf8(control.toolTip));
    widget->setFocusPolicy(TakesFocus(control) ? Qt::StrongFocus : Qt::NoFocus);
    Place(widget, control);
    return widget;
}

QPushButton* QtFrmSelectDialog::CreateButton(const ControlLayout& control, QWidget* parent) {
    auto* button = new QPushButton(FromUtf8(control.text), parent);
    if (const RgbPicture* picture = PictureOf(control.picture)) {
        button->setIcon(QPixmap::fromImage(ToImage(*picture)));
        button->setIconSize(QSize(picture->width, picture->height));
    }
    button->setAutoDefault(true);
    button->setDefault(control.role == ButtonRole::Default);
    return button;
}

void QtFrmSelectDialog::Place(QWidget* widget, const ControlLayout& control) const {
    const double x = screen_.TwipsPerPixelX();
    const double y = screen_.TwipsPerPixelY();
    widget->setGeometry(TwipsToPixels(control.left, x), TwipsToPixels(control.top, y),
                        TwipsToPixels(control.width, x), TwipsToPixels(control.height, y));
}

void QtFrmSelectDialog::SetTabOrder() {
    const auto& layout = FrmSelectControls();
    QWidget* previous = nullptr;
    for (const int position : TabOrder()) {
        const auto i = static_cast<std::size_t>(position);
        if (!TakesFocus(layout[i])) {
            continue;
        }
        if (previous) {
            setTabOrder(previous, controls_[i]);
        }
        previous = controls_[i];
    }
}

QPushButton* QtFrmSelectDialog::ButtonWithRole(ButtonRole role) const {
    return qobject_cast<QPushButton*>(Control(PositionWithRole(role)));
}

}  // namespace splash
