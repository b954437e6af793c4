#include "win32/Win32Api.h"

#include "win32/Win32FrmSelectDialog.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "app/Pictures.h"
#include "win32/Win32Fonts.h"
#include "win32/Win32Pictures.h"
#include "win32/Win32Text.h"

namespace splash {
namespace {

constexpr const wchar_t* kClassName = L"SplashFrmSelect";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr int kFirstControlId = 100;
constexpr int kToolTipTextLimit = 1024;
constexpr double kTwipsPerInch = 1440.0;

// Keys that click the button of a role wherever the focus is. Enter is not one of them: a focused
// push button takes it first.
struct RoleKey {
    WPARAM key;
    ButtonRole role;
};
constexpr std::array<RoleKey, 1> kRoleKeys = {{{VK_ESCAPE, ButtonRole::Cancel}}};

bool IsPushButton(int position) {
    return position >= 0 && position < kFrmSelectControlCount &&
           FrmSelectControls()[static_cast<std::size_t>(position)].kind == ControlKind::PushButton;
}

// The dialog manager sends Enter and Escape as IDOK and IDCANCEL; the buttons with those roles
// carry those IDs, so that every path to them is the same command.
int IdOf(const ControlLayout& control, int position) {
    switch (control.role) {
        case ButtonRole::Default:
            return IDOK;
        case ButtonRole::Cancel:
            return IDCANCEL;
        default:
            return kFirstControlId + position;
    }
}

bool SameFont(const FontDescription& a, const FontDescription& b) {
    return a.face == b.face && a.points == b.points && a.weight == b.weight;
}

void RegisterClassOnce(WNDPROC procedure) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kClassName, &existing)) {
        return;
    }
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hIcon = LoadProgramIcon(GetSystemMetrics(SM_CXICON));
    type.hIconSm = LoadProgramIcon(GetSystemMetrics(SM_CXSMICON));
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    type.lpszClassName = kClassName;
    RegisterClassExW(&type);
}

}  // namespace

Win32FrmSelectDialog::Win32FrmSelectDialog(const Screen& screen)
    : screen_(screen),
      dpi_(static_cast<int>(std::lround(kTwipsPerInch / screen.TwipsPerPixelY()))) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterClassOnce(&Win32FrmSelectDialog::WindowProc);

    const WindowLayout& layout = FrmSelectWindow();
    RECT frame{0, 0, TwipsToPixels(layout.clientWidth, screen_.TwipsPerPixelX()),
               TwipsToPixels(layout.clientHeight, screen_.TwipsPerPixelY())};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    window_.reset(CreateWindowExW(kWindowExStyle, kClassName, Widen(layout.caption).c_str(),
                                  kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this));
    assert(window_ && "the window class is registered above");
    CreateControls();
    CreateToolTips();
    focus_ = lstLeft_->Handle();
    SetFocus(focus_);
}

Win32FrmSelectDialog::~Win32FrmSelectDialog() {
    if (IsWindow(window_.get())) {
        SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
    }
}

HWND Win32FrmSelectDialog::Control(int position) const {
    if (position < 0 || position >= kFrmSelectControlCount) {
        return nullptr;
    }
    return controls_[static_cast<std::size_t>(position)];
}

HWND Win32FrmSelectDialog::Control(std::string_view name) const {
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].name == name) {
            return controls_[i];
        }
    }
    return nullptr;
}

int Win32FrmSelectDialog::ControlId(std::string_view name) {
    const auto& layout = FrmSelectControls();
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        if (layout[static_cast<std::size_t>(i)].name == name) {
            return IdOf(layout[static_cast<std::size_t>(i)], i);
        }
    }
    return 0;
}

bool Win32FrmSelectDialog::SetToolTip(int position, const std::string& text) {
    HWND control = Control(position);
    if (!control || !toolTips_) {
        return false;
    }
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_.get();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    SendMessageW(toolTips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (text.empty()) {
        return true;
    }
    std::wstring wide = Widen(text);
    tool.lpszText = wide.data();
    return SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

std::string Win32FrmSelectDialog::ToolTip(int position) const {
    HWND control = Control(position);
    if (!control || !toolTips_) {
        return {};
    }
    std::wstring text(kToolTipTextLimit, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window_.get();
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = text.data();
    if (!SendMessageW(toolTips_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return {};
    }
    tool.lpszText = text.data();
    SendMessageW(toolTips_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcsnlen(text.c_str(), text.size()));
    return Narrow(text);
}

bool Win32FrmSelectDialog::PreTranslateMessage(MSG& message) {
    HWND window = window_.get();
    if (!IsWindow(window) || (message.hwnd != window && !IsChild(window, message.hwnd))) {
        return false;
    }
    if (preTranslate_ && preTranslate_(message)) {
        return true;
    }
    if (message.message == WM_KEYDOWN) {
        for (const auto& entry : kRoleKeys) {
            if (entry.key == message.wParam) {
                Click(PositionWithRole(entry.role));
                return true;
            }
        }
        if (message.wParam == VK_RETURN) {
            const int focused = PositionOf(GetFocus());
            Click(IsPushButton(focused) ? focused : PositionWithRole(ButtonRole::Default));
            return true;
        }
    }
    return IsDialogMessageW(window, &message) != FALSE;
}

LRESULT CALLBACK Win32FrmSelectDialog::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32FrmSelectDialog*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->window_) {
        return self->OnMessage(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32FrmSelectDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_.get();
    switch (message) {
        case WM_COMMAND:
            if (Win32ListBox::RouteCommand(wParam, lParam)) {
                return 0;
            }
            if (HIWORD(wParam) == BN_CLICKED) {
                if (const int position = PositionOfId(LOWORD(wParam)); position >= 0) {
                    if (button_) {
                        button_(FrmSelectControls()[static_cast<std::size_t>(position)].name);
                    }
                    return 0;
                }
            }
            break;
        case WM_ACTIVATE:
            // As a dialog does: the focus leaves with the window and comes back to the same
            // control, not to the window itself.
            if (LOWORD(wParam) == WA_INACTIVE) {
                if (HWND focused = GetFocus(); IsChild(window, focused)) {
                    focus_ = focused;
                }
            } else {
                SetFocus(focus_);
            }
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(IDOK, DC_HASDEFID);
        case WM_CLOSE:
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
    for (const int position : TabOrder()) {
        const ControlLayout& control = layout[static_cast<std::size_t>(position)];
        HWND created = Create(control, position);
        controls_[static_cast<std::size_t>(position)] = created;
        SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control)), FALSE);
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
    const RECT rect = PixelRect(control);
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
    const RgbPicture* picture = PictureOf(control.picture);
    DWORD style = control.role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (picture) {
        style |= BS_BITMAP;
    }
    if (TakesFocus(control)) {
        style |= WS_TABSTOP;
    }
    HWND button = CreateChild(L"BUTTON", control, position, style, rect);
    if (picture) {
        pictures_.push_back(MakeBitmap(*picture));
        SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP,
                     reinterpret_cast<LPARAM>(pictures_.back().get()));
    }
    return button;
}

HWND Win32FrmSelectDialog::CreateChild(const wchar_t* type, const ControlLayout& control,
                                       int position, DWORD style, const RECT& rect) {
    return CreateWindowExW(0, type, Widen(control.text).c_str(), kChildStyle | style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, window_.get(),
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdOf(control, position))),
                           GetModuleHandleW(nullptr), nullptr);
}

void Win32FrmSelectDialog::CreateToolTips() {
    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_.get(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    const auto& layout = FrmSelectControls();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        SetToolTip(static_cast<int>(i), std::string(layout[i].toolTip));
    }
}

RECT Win32FrmSelectDialog::PixelRect(const ControlLayout& control) const {
    const double x = screen_.TwipsPerPixelX();
    const double y = screen_.TwipsPerPixelY();
    // Rounded as the table nests them: the container's corner, then the control within it, so
    // that every front end puts a control on the same pixels.
    int left = TwipsToPixels(control.left, x);
    int top = TwipsToPixels(control.top, y);
    if (!control.container.empty()) {
        const auto container = FindControl(control.container);
        assert(container && "a control's container is in the layout");
        left += TwipsToPixels(container->left, x);
        top += TwipsToPixels(container->top, y);
    }
    return RECT{left, top, left + TwipsToPixels(control.width, x),
                top + TwipsToPixels(control.height, y)};
}

HFONT Win32FrmSelectDialog::FontFor(const ControlLayout& control) {
    const FontDescription wanted = control.font.value_or(FrmSelectWindow().font);
    for (const auto& [known, font] : fonts_) {
        if (SameFont(known, wanted)) {
            return font.get();
        }
    }
    fonts_.emplace_back(wanted, MakeFont(wanted, dpi_));
    return fonts_.back().second.get();
}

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
    for (int i = 0; i < kFrmSelectControlCount; ++i) {
        if (control && controls_[static_cast<std::size_t>(i)] == control) {
            return i;
        }
    }
    return -1;
}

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
