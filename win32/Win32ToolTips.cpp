/*
 * Gives each child control its own tool in one shared tooltip control. Set and Text both build
 * their request with ToolFor, whose pair of window and control handles identifies the tool. No
 * text is kept here, so Text asks the tooltip control itself.
 */
#include "win32/Win32Api.h"

#include "win32/Win32ToolTips.h"

#include "win32/Win32Text.h"

namespace splash {
namespace {

// The longest tooltip read back; a language file's tooltips are far shorter.
constexpr std::size_t kToolTipTextLimit = 1024;

}  // namespace

Win32ToolTips::Win32ToolTips(HWND window)
    : window_(window),
      tips_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr,
                            GetModuleHandleW(nullptr), nullptr)) {}

TTTOOLINFOW Win32ToolTips::ToolFor(HWND control) const {
    TTTOOLINFOW tool{};
    // The V2 size leaves out the structure's last, reserved field, which common controls before
    // version 6 do not accept.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

bool Win32ToolTips::Set(HWND control, const std::string& text) {
    if (!tips_ || !control) {
        return false;
    }
    TTTOOLINFOW tool = ToolFor(control);
    // uId is read as a window handle, and the tooltip control subclasses that window to see its
    // mouse messages, so nobody has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    // Removing the old tool first keeps a repeated Set from adding a second one.
    SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (text.empty()) {
        return true;
    }
    std::wstring wide = Widen(text);
    tool.lpszText = wide.data();
    return SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

std::string Win32ToolTips::Text(HWND control) const {
    if (!tips_ || !control) {
        return {};
    }
    std::wstring text(kToolTipTextLimit, L'\0');
    TTTOOLINFOW tool = ToolFor(control);
    tool.lpszText = text.data();
    if (!SendMessageW(tips_, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        return {};
    }
    // The query above writes into the structure, so the buffer is set again.
    tool.lpszText = text.data();
    SendMessageW(tips_, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcsnlen(text.c_str(), text.size()));
    return Narrow(text);
}

}  // namespace splash
