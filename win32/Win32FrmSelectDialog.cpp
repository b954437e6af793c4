#include "win32/Win32Api.h"

#include "win32/Win32FrmSelectDialog.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "app/Accessibility.h"
#include "app/Pictures.h"
#include "base/Rounding.h"
#include "win32/Win32Fonts.h"
#include "win32/Win32Pictures.h"
#include "win32/Win32Text.h"
#include "win32/Win32WindowClass.h"

namespace splash {
namespace {

constexpr const wchar_t* kClassName = L"SplashFrmSelect";
// Without WS_VISIBLE the window stays hidden while the constructor fills it, and without a sizing
// border the user cannot resize it.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr int kFirstControlId = 100;
constexpr double kTwipsPerInch = 1440.0;

// The dialog manager sends Enter and Escape as IDOK and IDCANCEL; the buttons with those roles
// carry those IDs, so that every path to them is the same command.
int IdOf(const ControlLayout& control, int position) {
    switch (control.role) {
        case ButtonRole::Default:
            return IDOK;
        case ButtonRole::Cancel:
            return IDCANCEL;
        default:
            // Position 3 gets ID 103, well clear of IDOK (1) and IDCANCEL (2).
            return kFirstControlId + position;
    }
}

// Decides which controls share a font in FontFor. The density is not compared, so fonts_ must be
// emptied whenever dpi_ changes.
bool SameFont(const FontDescription& a, const FontDescription& b) {
    return a.face == b.face && a.points == b.points && a.weight == b.weight;
}

// What a control of `kind` adds to its styles to read right to left: its type's right alignment
// and the extended styles. Push buttons and the preview add nothing.
struct RightToLeftStyles {
    DWORD style = 0;
    DWORD exStyle = 0;
};

// The low style bits mean something different for each window class, hence a choice by kind.
// SS_RIGHT can simply be set and cleared because SS_LEFT, the other alignment, is zero.
RightToLeftStyles RightToLeftStylesOf(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return {SS_RIGHT, WS_EX_RTLREADING};
        case ControlKind::Frame:
            return {BS_RIGHT, WS_EX_RTLREADING};
        case ControlKind::ListBox:
            return {0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR};
        default:
            return {};
    }
}

// Other bits are kept: a label's 0x54000080 becomes 0x54000082 with SS_RIGHT (0x2) on, and goes
// back when it is off. A changed frame style shows only after a SetWindowPos with
// SWP_FRAMECHANGED, which SetDirection reaches through PlaceControls.
void SetStyleBits(HWND window, int which, DWORD bits, bool on) {
    const auto old = static_cast<DWORD>(GetWindowLongPtrW(window, which));
    const DWORD changed = on ? (old | bits) : (old & ~bits);
    if (changed != old) {
        SetWindowLongPtrW(window, which, static_cast<LONG_PTR>(changed));
    }
}

}  // namespace

// The font density is derived from the vertical twips per pixel: 15 twips give 1440 / 15 = 96 dpi.
Win32FrmSelectDialog::Win32FrmSelectDialog(const Screen& screen)
    : screen_(screen),
      dpi_(static_cast<int>(RoundHalfEven(kTwipsPerInch / screen.TwipsPerPixelY()))) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterWindowClassOnce(WindowClass{kClassName, &Win32FrmSelectDialog::WindowProc,
                                        LoadProgramIcon(GetSystemMetrics(SM_CXICON)),
                                        LoadProgramIcon(GetSystemMetrics(SM_CXSMICON))});

    const WindowLayout& layout = FrmSelectWindow();
    const PixelRect client = ClientPixels(screen_.TwipsPerPixelX(), screen_.TwipsPerPixelY());
    // AdjustWindowRectEx moves the edges outwards, left and top to below zero, so the window's
    // size is the difference between the edges, not right and bottom alone.
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    window_.reset(CreateWindowExW(kWindowExStyle, kClassName, Widen(layout.caption).c_str(),
                                  kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this));
    assert(window_ && "the window class is registered above");
    frameSize_.Keep(window_.get(), SIZE{frame.right - frame.left, frame.bottom - frame.top});
    focus_.emplace(window_.get(), controls_);
    // Needs focus_, to which it gives the controls that take the focus; the steps after it need
    // the handles it stores in controls_ and the list it puts in lstLeft_.
    CreateControls();
    PlaceListLabels();
    toolTips_.emplace(window_.get());
    const auto& table = FrmSelectControls();
    for (std::size_t i = 0; i < table.size(); ++i) {
        toolTips_->Set(controls_[i], std::string(table[i].toolTip));
    }
    focus_->Focus(lstLeft_->Handle());
}

Win32FrmSelectDialog::~Win32FrmSelectDialog() {
    // WM_CLOSE may have destroyed the window already. If it still exists, clearing its user data
    // sends the messages of its destruction to DefWindowProcW instead of to an object whose
    // members are going away.
    if (IsWindow(window_.get())) {
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
    }
}

HWND Win32FrmSelectDialog::Control(int position) const {
    // The two overloads rely on this test: a name the table does not have arrives here as a
    // negative position and gives null.
    if (position < 0 || position >= kFrmSelectControlCount) {
        return nullptr;
    }
    return controls_[static_cast<std::size_t>(position)];
}

HWND Win32FrmSelectDialog::Control(std::string_view name) const {
    return Control(ControlPosition(name));
}

int Win32FrmSelectDialog::ControlId(std::string_view name) {
    const int position = ControlPosition(name);
    if (position < 0) {
        // No control has ID 0: the IDs are IDOK, IDCANCEL or at least 100.
        return 0;
    }
    return IdOf(FrmSelectControls()[static_cast<std::size_t>(position)], position);
}

void Win32FrmSelectDialog::SetDirection(LayoutDirection direction) {
    // Stored before PlaceControls runs, because WindowRect reads it to choose the mirrored or the
    // plain rectangle. Going back to left-to-right clears the same bits that right-to-left set.
    direction_ = direction;
    const bool mirrored = direction == LayoutDirection::RightToLeft;
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        HWND control = controls_[i];
        const RightToLeftStyles styles = RightToLeftStylesOf(layout[i].kind);
        SetStyleBits(control, GWL_STYLE, styles.style, mirrored);
        SetStyleBits(control, GWL_EXSTYLE, styles.exStyle, mirrored);
    }
    PlaceControls();
}

void Win32FrmSelectDialog::ChangeDensity(int dpiX, int dpiY, const RECT& suggested) {
    // The screen comes first, since dpi_, the pictures and the control rectangles below are all
    // computed from it. At 10 twips per pixel dpi_ becomes 144.
    screen_.SetDpi(dpiX, dpiY);
    dpi_ = static_cast<int>(RoundHalfEven(kTwipsPerInch / screen_.TwipsPerPixelY()));
    // The controls let go of the old fonts and pictures before these go.
    const auto oldFonts = std::move(fonts_);
    const auto oldPictures = std::move(pictures_);
    // A moved-from container is not promised to be empty. A font of the old density left in here
    // would be found again by FontFor, which does not compare densities.
    fonts_.clear();
    pictures_.clear();
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        // A list box sizes its rows by its font.
        SendMessageW(controls_[i], WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(layout[i])), FALSE);
        if (layout[i].picture != LayoutPicture::None) {
            SendMessageW(controls_[i], BM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(PictureFor(layout[i])));
        }
    }
    PlaceControls();
    // Followed before the window is resized: the resize raises WM_GETMINMAXINFO, and Allow must
    // already answer with the new size or a small screen would cut the window.
    frameSize_.Follow(SIZE{suggested.right - suggested.left, suggested.bottom - suggested.top});
    SetWindowPos(window_.get(), nullptr, suggested.left, suggested.top, frameSize_.Size().cx,
                 frameSize_.Size().cy, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_.get(), nullptr, TRUE);
    // Told last, so that the callback finds the fonts, pictures and sizes of the new density in
    // place.
    if (densityChanged_) {
        densityChanged_();
    }
}

void Win32FrmSelectDialog::PlaceControls() {
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const RECT rect = WindowRect(layout[i]);
        // SWP_FRAMECHANGED: a list box takes its scroll bar's new side only then.
        SetWindowPos(controls_[i], nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        InvalidateRect(controls_[i], nullptr, TRUE);
    }
}

bool Win32FrmSelectDialog::SetToolTip(int position, const std::string& text) {
    HWND control = Control(position);
    // False for a position without a control, and also while the tooltips have not been made yet.
    return control && toolTips_ && toolTips_->Set(control, text);
}

std::string Win32FrmSelectDialog::ToolTip(int position) const {
    HWND control = Control(position);
    return control && toolTips_ ? toolTips_->Text(control) : std::string();
}

bool Win32FrmSelectDialog::PreTranslateMessage(MSG& message) {
    HWND window = window_.get();
    if (!IsWindow(window) || (message.hwnd != window && !IsChild(window, message.hwnd))) {
        return false;
    }
    const std::optional<KeyPress> key = keys_.Translate(message);
    if (Win32KeyTranslator::IsFirstHalf(message)) {
        return true;
    }
    if (!key) {
        return PassToDialogManager(message);
    }
    const KeyAnswer answer = editKeys_.answer
                                 ? editKeys_.answer(*key, PositionOf(message.hwnd))
                                 : AnswerKey(*key, PositionOf(message.hwnd), false, false,
                                             [this](int position) { return Caption(position); });
    switch (answer.kind) {
        case KeyAnswer::Kind::Edit:
            editKeys_.run(answer.command, message);
            return true;
        case KeyAnswer::Kind::Click:
            Click(answer.button);
            return true;
        case KeyAnswer::Kind::Taken:
            return true;
        case KeyAnswer::Kind::Type:
            if (editKeys_.type && editKeys_.type(answer.list, key->typed, key->time)) {
                return true;
            }
            break;
        case KeyAnswer::Kind::Toolkit:
            break;
    }
    // Typed characters go to their control, never to the dialog manager's own access keys
    // (which would click a button for a plain letter typed on another button).
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
        return false;
    }
    return PassToDialogManager(message);
}

bool Win32FrmSelectDialog::PassToDialogManager(MSG& message) {
    const bool handled = IsDialogMessageW(window_.get(), &message) != FALSE;
    // When the dialog manager moves the focus (Tab, the arrow keys) it restyles the buttons on its
    // own: it takes the border from every button and gives it to a focused one only, so that OK
    // would stay bare after Shift+Tab back to a list. The border goes back where it belongs.
    focus_->ShowDefaultBorder(PositionOf(GetFocus()));
    return handled;
}

LRESULT CALLBACK Win32FrmSelectDialog::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    // The last argument of CreateWindowExW, the dialog object, arrives here. Storing it as user
    // data lets this static procedure find the object for later messages.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32FrmSelectDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // window_ is still empty while CreateWindowExW runs, so creation messages get the default
    // handling. That includes WM_GETMINMAXINFO, which is why the constructor calls Keep afterwards
    // to restore the size.
    if (self && self->window_) {
        return self->OnMessage(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32FrmSelectDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_.get();
    if (const std::optional<LRESULT> answered = focus_->OnMessage(message, wParam, lParam)) {
        return *answered;
    }
    switch (message) {
        case WM_COMMAND:
            // The lists go first: their notification codes share the high word with the button
            // codes and mean something only together with the sender.
            if (Win32ListBox::RouteCommand(wParam, lParam)) {
                return 0;
            }
            // BN_CLICKED is 0, which is also the high word when the dialog manager turns Enter or
            // Escape into IDOK or IDCANCEL, so keys and mouse clicks both pass this test.
            if (HIWORD(wParam) == BN_CLICKED) {
                // An ID outside the table goes on to the default handling; a known one counts as
                // handled even when no callback is set.
                if (const int position = PositionOfId(LOWORD(wParam)); position >= 0) {
                    if (button_) {
                        button_(FrmSelectControls()[static_cast<std::size_t>(position)].name);
                    }
                    return 0;
                }
            }
            break;
        case WM_GETMINMAXINFO:
            // Windows has filled in its own limits before sending this, so only the ones that are
            // too small need raising.
            frameSize_.Allow(*reinterpret_cast<MINMAXINFO*>(lParam));
            return 0;
        case WM_DPICHANGED:
            ChangeDensity(LOWORD(wParam), HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            // With a callback set, closing is its decision: the window stays open unless the
            // callback closes it.
            if (closeBox_) {
                closeBox_();
            } else {
                DestroyWindow(window);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Win32FrmSelectDialog::CreateControls() {
    const auto& layout = FrmSelectControls();
    // A new child window joins the z-order at the bottom, and the dialog manager walks that order
    // for Tab, so creation order becomes tab order. The handles are still stored by table
    // position.
    for (const int position : TabOrder()) {
        const ControlLayout& control = layout[static_cast<std::size_t>(position)];
        HWND created = Create(control, position);
        controls_[static_cast<std::size_t>(position)] = created;
        SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control)), FALSE);
        if (TakesFocus(control)) {
            focus_->Watch(created);
        }
    }
    // A frame beneath the controls it holds, whatever its place in the tab order.
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].kind == ControlKind::Frame) {
            SetWindowPos(controls_[i], HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

HWND Win32FrmSelectDialog::Create(const ControlLayout& control, int position) {
    const RECT rect = WindowRect(control);
    const int id = IdOf(control, position);
    switch (control.kind) {
        case ControlKind::PushButton:
            return CreateButton(control, position, rect);
        case ControlKind::Frame:
            return CreateChild(L"BUTTON", control, position, BS_GROUPBOX, rect);
        case ControlKind::Label:
            return CreateChild(L"STATIC", control, position, SS_LEFT | SS_NOPREFIX, rect);
        case ControlKind::ListBox: {
            auto list = std::make_unique<Win32ListBox>(window_.get(), id, rect, WS_CLIPSIBLINGS);
            // Read before the move, which leaves `list` empty. Every list box not named lstLeft
            // goes to lstRight_, so a third one in the table would replace the second.
            HWND handle = list->Handle();
            (control.name == "lstLeft" ? lstLeft_ : lstRight_) = std::move(list);
            return handle;
        }
        case ControlKind::Image:
            imgPreview_ = std::make_unique<Win32ImageControl>(screen_, window_.get(), rect);
            return imgPreview_->Handle();
        default:
            return CreateChild(L"STATIC", control, position, 0, rect);
    }
}

HWND Win32FrmSelectDialog::CreateButton(const ControlLayout& control, int position,
                                        const RECT& rect) {
    // Only the starting border: focus_ moves it later as the focus changes.
    DWORD style = control.role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // The button then draws its bitmap instead of its text, but the text remains the window's
    // text, where Caption still reads it.
    if (control.picture != LayoutPicture::None) {
        style |= BS_BITMAP;
    }
    if (TakesFocus(control)) {
        style |= WS_TABSTOP;
    }
    HWND button = CreateChild(L"BUTTON", control, position, style, rect);
    if (HBITMAP picture = PictureFor(control)) {
        SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    }
    return button;
}

HBITMAP Win32FrmSelectDialog::PictureFor(const ControlLayout& control) {
    // Drawn for the window's density: a picture button shows its bitmap unscaled.
    const std::optional<RgbPicture> picture =
        PictureAt(control.picture, screen_.TwipsPerPixelX(), screen_.TwipsPerPixelY());
    if (!picture) {
        return nullptr;
    }
    // BM_SETIMAGE does not hand over ownership, so the bitmap must stay in pictures_ as long as a
    // button shows it. Growing the container moves only the owners; the handles given out stay
    // valid.
    pictures_.push_back(MakeBitmap(*picture));
    return pictures_.back().get();
}

HWND Win32FrmSelectDialog::CreateChild(const wchar_t* type, const ControlLayout& control,
                                       int position, DWORD style, const RECT& rect) {
    // For a child window the menu argument carries the control ID, which comes back in the low
    // word of WM_COMMAND.
    return CreateWindowExW(0, type, Widen(control.text).c_str(), kChildStyle | style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, window_.get(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(control, position))),
                           GetModuleHandleW(nullptr), nullptr);
}

void Win32FrmSelectDialog::PlaceListLabels() {
    // Screen readers that ask Windows' own list proxy for a list's name find it in the window
    // just before the list. A label takes no focus, so the tab order stays as it is.
    for (const LabelFor& row : kListLabels) {
        HWND label = Control(row.label);
        HWND list = Control(row.list);
        HWND before = GetWindow(list, GW_HWNDPREV);
        if (!label || !list || before == label) {
            continue;
        }
        // SetWindowPos puts a window just below the one it is given: below the list's
        // predecessor, or on top when the list is first.
        SetWindowPos(label, before ? before : HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

RECT Win32FrmSelectDialog::WindowRect(const ControlLayout& control) const {
    // Every control is a child of the window itself, the frame's too.
    const PixelRect rect = ControlPixels(control, screen_.TwipsPerPixelX(),
                                         screen_.TwipsPerPixelY(), PixelOrigin::Window, direction_);
    // A RECT ends one past its last pixel: left 10 and width 50 give right 60.
    return RECT{rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

HFONT Win32FrmSelectDialog::FontFor(const ControlLayout& control) {
    const FontDescription wanted = ShownFont(control);
    // Controls whose descriptions match share one font. The handle returned is borrowed and lasts
    // until ChangeDensity replaces the fonts.
    for (const auto& [known, font] : fonts_) {
        if (SameFont(known, wanted)) {
            return font.get();
        }
    }
    fonts_.emplace_back(wanted, MakeFont(wanted, dpi_));
    return fonts_.back().second.get();
}

// Searches instead of subtracting 100, because IDOK and IDCANCEL do not tell the position of their
// buttons: 103 gives 3, while IDOK gives wherever the default button stands in the table.
int Win32FrmSelectDialog::PositionOfId(int id) const {
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        if (IdOf(layout[static_cast<std::size_t>(i)], i) == id) {
            return i;
        }
    }
    return -1;
}

int Win32FrmSelectDialog::PositionOf(HWND control) const {
    return focus_->PositionOf(control);
}

std::string Win32FrmSelectDialog::Caption(int position) const {
    HWND control = Control(position);
    if (!control) {
        return {};
    }
    // One more than the length, for the closing null. GetWindowTextW returns the count without it,
    // so for "OK" the buffer of 3 is cut back to 2; the second resize also trims a length that was
    // announced too large.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

// The command is sent, not posted, so the button's handler has finished when this returns.
void Win32FrmSelectDialog::Click(int position) {
    HWND control = Control(position);
    if (!control) {
        return;
    }
    // The same command a mouse click sends, so that every way to a button ends in one place.
    SendMessageW(window_.get(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

}  // namespace splash
