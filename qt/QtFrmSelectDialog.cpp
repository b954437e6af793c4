/*
 * Builds a fixed-size dialog from the layout table and passes its events to handlers that its
 * owner sets. The constructor creates the controls in table order and keeps each in controls_ at
 * its table index, which placing, lookup and tab order all use afterwards. Key events come to
 * eventFilter, are translated by ToKeyPress and answered by editKeys_ or, without it, by
 * AnswerKey. Changes of screen or density come to FollowDensity, which lays the window out again
 * only when the twips per pixel differ from laidOutX_ and laidOutY_.
 */
#include "qt/QtFrmSelectDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <cassert>

#include "app/Keys.h"
#include "app/Pictures.h"
#include "qt/QtFonts.h"
#include "qt/QtFrame.h"
#include "qt/QtPictures.h"

namespace splash {
namespace {

// The length goes along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Qt numbers the keys that type a character by that character's code point (upper case for
// letters); its other keys lie above every code point.
constexpr int kFirstSpecialKey = 0x01000000;

// Letters other than Z and Y come back as Other; ToKeyPress hands over their character separately.
Key ToKey(int code) {
    switch (code) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Insert:
            return Key::Insert;
        case Qt::Key_Delete:
            return Key::Delete;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Z:
            return Key::Z;
        case Qt::Key_Y:
            return Key::Y;
        default:
            return Key::Other;
    }
}

}  // namespace

// The keypad's keys are the same keys: its modifier is none of ours.
KeyPress ToKeyPress(const QKeyEvent& event) {
    KeyPress key;
    const int code = event.key();
    key.key = ToKey(code);
    // Space (0x20) and the special keys leave the character empty. The A key has code 0x41 and
    // gives "A", with or without Shift.
    if (code > 0x20 && code < kFirstSpecialKey) {
        const auto point = static_cast<char32_t>(code);
        key.character = QString::fromUcs4(&point, 1).toStdString();
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.modifiers =
        KeyModifiers{modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier),
                     modifiers.testFlag(Qt::AltModifier)};
    key.windowsKey = modifiers.testFlag(Qt::MetaModifier);
    // Unlike the character, this is the text the key press produces, so it follows Shift: "a" or
    // "A".
    key.typed = event.text().toStdString();
    // Qt's time stamps count milliseconds; the search takes their low 32 bits, which wrap.
    key.time = static_cast<std::uint32_t>(event.timestamp());
    return key;
}

// The dialog keeps a reference to `screen` and asks it again at every layout, so `screen` must
// outlive it.
QtFrmSelectDialog::QtFrmSelectDialog(const Screen& screen, QWidget* parent)
    : QDialog(parent), screen_(screen) {
    const WindowLayout& window = FrmSelectWindow();
    setObjectName(FromUtf8(window.name));
    setWindowTitle(FromUtf8(window.caption));
    setWindowIcon(ProgramQIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(MakeFont(window.font));
    laidOutX_ = screen.TwipsPerPixelX();
    laidOutY_ = screen.TwipsPerPixelY();
    const PixelRect client = ClientPixels(laidOutX_, laidOutY_);
    setFixedSize(client.width, client.height);

    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // The container is looked up in controls_ while this loop is still filling it; an entry
        // not yet created is null.
        QWidget* container = layout[i].container.empty() ? this : Control(layout[i].container);
        assert(container && "a container must precede its controls in the layout");
        controls_[i] = Create(layout[i], container);
        controls_[i]->installEventFilter(this);
    }
    // The dialog needs the filter too, for keys that arrive at the window itself rather than at a
    // control.
    installEventFilter(this);
    SetTabOrder();
    // The signal is the whole application's, and `now` is null when no widget of it has the focus;
    // only a move to a widget inside this dialog may shift the border.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) {
            ShowDefaultBorder(PositionOf(now));
        }
    });
    lstLeft().setFocus(Qt::OtherFocusReason);
}

// A position outside the table gives nullptr, so callers can pass on a -1 and test only the
// result.
QWidget* QtFrmSelectDialog::Control(int position) const {
    if (position < 0 || position >= kFrmSelectControlCount) {
        return nullptr;
    }
    return controls_[static_cast<std::size_t>(position)];
}

QWidget* QtFrmSelectDialog::Control(std::string_view name) const {
    return Control(ControlPosition(name));
}

QPushButton* QtFrmSelectDialog::Button(std::string_view name) const {
    return qobject_cast<QPushButton*>(Control(name));
}

// The layout table must hold lstLeft as a ListBox, for which Create makes a QtListBox; the cast
// does not check it. lstRight and imgPreview depend on their table entries in the same way.
QtListBox& QtFrmSelectDialog::lstLeft() const {
    return *static_cast<QtListBox*>(Control("lstLeft"));
}

QtListBox& QtFrmSelectDialog::lstRight() const {
    return *static_cast<QtListBox*>(Control("lstRight"));
}

QtImageControl& QtFrmSelectDialog::imgPreview() const {
    return *static_cast<QtImageControl*>(Control("imgPreview"));
}

void QtFrmSelectDialog::SetDirection(LayoutDirection direction) {
    // Stored before PlaceControls runs, because Place reads it for each rectangle.
    direction_ = direction;
    setLayoutDirection(direction == LayoutDirection::RightToLeft ? Qt::RightToLeft
                                                                 : Qt::LeftToRight);
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].kind == ControlKind::PushButton) {
            // The dialog's direction passes to children that have none of their own; an explicit
            // one takes the buttons out of that.
            controls_[i]->setLayoutDirection(Qt::LeftToRight);
        }
    }
    PlaceControls();
}

void QtFrmSelectDialog::PlaceControls() {
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        Place(controls_[i], layout[i]);
    }
}

bool QtFrmSelectDialog::eventFilter(QObject* watched, QEvent* event) {
    // Qt offers a key to the shortcuts (ShortcutOverride) before the control with the focus sees
    // it; claiming it there keeps a button's own mnemonic from clicking.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt send the key on as an ordinary KeyPress, so a claimed
        // key comes back to this filter and is acted on below. Nothing may be run here, or it
        // would happen twice.
        if (AnsweredBeforeControls(ToKeyPress(*static_cast<QKeyEvent*>(event)))) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const KeyPress key = ToKeyPress(*static_cast<QKeyEvent*>(event));
    // AnswerKey gets the captions from the buttons at the time of the press, so a caption changed
    // since the window was built counts.
    const KeyAnswer answer =
        editKeys_.answer ? editKeys_.answer(key, PositionOf(watched))
                         : AnswerKey(key, PositionOf(watched), false, false,
                                     [this](int position) { return ButtonCaption(position); });
    switch (answer.kind) {
        case KeyAnswer::Kind::Toolkit:
            // The control now handles the key itself. If it ignores the press, Qt offers it to the
            // parent, and this filter is asked again with the parent's position.
            return false;
        case KeyAnswer::Kind::Edit:
            // Calling an empty std::function throws, so an `answer` that can yield Edit must be
            // set together with `run`.
            editKeys_.run(answer.command);
            return true;
        case KeyAnswer::Kind::Click:
            // click() does nothing on a disabled button, but the key is used up all the same.
            if (auto* button = qobject_cast<QPushButton*>(Control(answer.button))) {
                button->click();
            }
            return true;
        case KeyAnswer::Kind::Taken:
            return true;
        case KeyAnswer::Kind::Type:
            // With no `type` handler, or one that does not take the text, the result is false and
            // the list handles the key itself.
            return editKeys_.type && editKeys_.type(answer.list, key.typed, key.time);
    }
    return false;
}

std::string QtFrmSelectDialog::ButtonCaption(int position) const {
    const auto* button = qobject_cast<const QPushButton*>(Control(position));
    // Qt returns the text with the & that marks the access key still in it.
    return button ? button->text().toStdString() : std::string();
}

void QtFrmSelectDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QWindow* window = windowHandle();
    // A dialog that is hidden and shown again gets another showEvent; once screenWatch_ is
    // connected, this keeps a second connection from being made.
    if (!window || screenWatch_) {
        return;
    }
    screenWatch_ = connect(window, &QWindow::screenChanged, this, [this](QScreen* screen) {
        WatchScreen(screen);
        FollowDensity();
    });
    WatchScreen(window->screen());
    // Shown on another screen than the one it was made for, it is laid out again at once.
    FollowDensity();
}

void QtFrmSelectDialog::WatchScreen(QScreen* screen) {
    // Only the current screen is followed, so the former one is let go first. On the first call
    // the connection is empty and this does nothing.
    disconnect(densityWatch_);
    if (screen) {
        densityWatch_ =
            connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { FollowDensity(); });
    }
}

void QtFrmSelectDialog::FollowDensity() {
    const double x = screen_.TwipsPerPixelX();
    const double y = screen_.TwipsPerPixelY();
    // One change can be reported by more than one signal; after the first has stored the new
    // values, the others end here. At 1440 twips to the inch, going from 96 to 144 dots per inch
    // takes the value from 15 to 10.
    if (x == laidOutX_ && y == laidOutY_) {
        return;
    }
    laidOutX_ = x;
    laidOutY_ = y;
    const PixelRect client = ClientPixels(x, y);
    setFixedSize(client.width, client.height);
    PlaceControls();
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // The cast gives null for controls that are not push buttons, so they are passed over.
        if (auto* button = qobject_cast<QPushButton*>(controls_[i])) {
            ShowPicture(button, layout[i]);
        }
    }
    if (densityChanged_) {
        densityChanged_();
    }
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
            // Any other kind still gets a plain widget, so no entry of controls_ stays null and
            // the constructor can install its filter on each.
            widget = new QWidget(parent);
            break;
    }
    widget->setObjectName(FromUtf8(control.name));
    // Set on every control: a Qt widget would otherwise show its container's font.
    widget->setFont(MakeFont(ShownFont(control)));
    widget->setToolTip(FromUtf8(control.toolTip));
    // StrongFocus takes the focus by Tab and by click, NoFocus by neither.
    widget->setFocusPolicy(TakesFocus(control) ? Qt::StrongFocus : Qt::NoFocus);
    Place(widget, control);
    return widget;
}

QPushButton* QtFrmSelectDialog::CreateButton(const ControlLayout& control, QWidget* parent) {
    auto* button = new QPushButton(FromUtf8(control.text), parent);
    ShowPicture(button, control);
    // Qt moves the default border itself as the focus moves among auto-default buttons;
    // ShowDefaultBorder puts it where DefaultBorderButton says after every move all the same.
    button->setAutoDefault(true);
    button->setDefault(control.role == ButtonRole::Default);
    // The click handler holds its own copy of the name and reads button_ only when clicked, so
    // OnButton may be called after the buttons exist.
    const std::string name(control.name);
    connect(button, &QPushButton::clicked, this, [this, name] {
        if (button_) {
            button_(name);
        }
    });
    return button;
}

void QtFrmSelectDialog::ShowPicture(QPushButton* button, const ControlLayout& control) const {
    // Drawn for the screen's density and shown at its own size, never scaled.
    if (const auto picture =
            PictureAt(control.picture, screen_.TwipsPerPixelX(), screen_.TwipsPerPixelY())) {
        button->setIcon(QPixmap::fromImage(ToImage(*picture)));
        // Without this, Qt would fit the icon to the style's default icon size.
        button->setIconSize(QSize(picture->width, picture->height));
    }
}

void QtFrmSelectDialog::Place(QWidget* widget, const ControlLayout& control) const {
    // Qt measures a child's geometry from its parent widget, so the rectangle is asked for
    // relative to the container.
    const PixelRect rect =
        ControlPixels(control, screen_.TwipsPerPixelX(), screen_.TwipsPerPixelY(),
                      PixelOrigin::Container, direction_);
    widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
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
            // Each call puts the second widget right after the first, so the pairs must be linked
            // from front to back: for A, B, C first A to B, then B to C.
            setTabOrder(previous, controls_[i]);
        }
        previous = controls_[i];
    }
}

void QtFrmSelectDialog::ShowDefaultBorder(int focused) {
    // No position means that the border stays where it is. Qt keeps one default button in a
    // dialog, so setDefault(true) also takes the border from the former one.
    if (const std::optional<int> position = DefaultBorderButton(focused)) {
        if (auto* button = qobject_cast<QPushButton*>(Control(*position))) {
            button->setDefault(true);
        }
    }
}

int QtFrmSelectDialog::PositionOf(const QObject* widget) const {
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        // The test of `widget` keeps a null pointer from matching an entry that is still null
        // while the window is being built.
        if (widget && controls_[static_cast<std::size_t>(i)] == widget) {
            return i;
        }
    }
    return -1;
}

}  // namespace splash
