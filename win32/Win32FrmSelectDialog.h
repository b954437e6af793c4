#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Keys.h"
#include "app/Layout.h"
#include "platform/Screen.h"
#include "win32/Win32DialogFocus.h"
#include "win32/Win32FrameSize.h"
#include "win32/Win32Handles.h"
#include "win32/Win32ImageControl.h"
#include "win32/Win32KeyPress.h"
#include "win32/Win32ListBox.h"
#include "win32/Win32Screen.h"
#include "win32/Win32ToolTips.h"

namespace splash {

// The window frmSelect, built from the layout table at the screen's twips per pixel (fonts too:
// 15 twips per pixel is 96 dots per inch): a fixed-size top-level window with a title bar and a
// close box (no resizing, no minimise or maximise box), its thirteen controls placed, captioned,
// fonted and created in tab order as the table says. The controls of the frame are children of
// the window itself, placed at the frame's corner plus their own position; the frame lies
// beneath them. The window starts hidden.
//
// Keys, for messages that pass through PreTranslateMessage: every key message is put in the
// window's terms (Win32KeyTranslator), and the window's logic says what it does (AnswerKey): an
// editing key, a button's click (Enter, Escape, Alt with a caption's access key), text typed
// into a list to find an entry, nothing, or the system's own handling: typed characters go to
// their control, the other key presses to the dialog manager (IsDialogMessage): Tab and
// Shift+Tab move through the tab order, Space clicks the focused button.
//
// The focus and the default button's heavy border are kept as in a Windows dialog
// (Win32DialogFocus); the tooltips are Win32ToolTips', and the window keeps its size on a small
// screen (Win32FrameSize).
class Win32FrmSelectDialog {
public:
    explicit Win32FrmSelectDialog(const Screen& screen);
    Win32FrmSelectDialog(const Win32FrmSelectDialog&) = delete;
    Win32FrmSelectDialog& operator=(const Win32FrmSelectDialog&) = delete;
    ~Win32FrmSelectDialog();

    HWND Handle() const { return window_.get(); }
    // The control at its position in the layout table (0 to 12); null for any other position.
    HWND Control(int position) const;
    // The control named `name`; null when the layout has none.
    HWND Control(std::string_view name) const;
    // The control ID of the control named `name` (IDOK for the default button, IDCANCEL for the
    // cancel button, 100 plus its position for the others); 0 when the layout has none.
    static int ControlId(std::string_view name);
    Win32ListBox& lstLeft() const { return *lstLeft_; }
    Win32ListBox& lstRight() const { return *lstRight_; }
    Win32ImageControl& imgPreview() const { return *imgPreview_; }

    // The screen as the window sees it: the density Windows last gave the window, else the
    // screen's it was made with. The window's logic and Win32Window measure through it, so that
    // they follow the window to a monitor of another density.
    Screen& WindowScreen() { return screen_; }
    // Runs once the window has laid itself out again at the density of the monitor it moved to
    // (WM_DPICHANGED): every control on the layout's pixels, fonts and pictures made for that
    // density, the window on the rectangle Windows suggested. The preview is the logic's to fit.
    void OnDensityChanged(std::function<void()> handler) { densityChanged_ = std::move(handler); }

    // Lays the window out for `direction`: every control moved to its rectangle for that direction
    // (ControlPixels), and in a right-to-left window the texts of the labels, the frame's title
    // and the lists aligned right and read right to left (the lists' scroll bars on the left).
    // The window itself is not mirrored (no WS_EX_LAYOUTRTL), so the preview's picture is drawn
    // as it is. Push buttons keep their reading order, so that an arrow caption shows as the core
    // gives it: a right-to-left reading would draw "<" as ">".
    void SetDirection(LayoutDirection direction);
    LayoutDirection Direction() const { return direction_; }

    // The tooltip of the control at `position`; the empty text removes it. False for a position
    // outside the table.
    bool SetToolTip(int position, const std::string& text);
    // The tooltip the control at `position` shows; empty for none.
    std::string ToolTip(int position) const;

    // Runs when a push button is clicked, by the mouse or a key, with the button's name.
    void OnButton(std::function<void(std::string_view)> handler) { button_ = std::move(handler); }
    // Runs when the user closes the window with its close box (or Alt+F4); without a handler
    // the window is destroyed.
    void OnCloseBox(std::function<void()> handler) { closeBox_ = std::move(handler); }
    // The keys, once the window's logic answers them (Win32ShowOrderInput): `answer` says what a
    // key at a control (by its position in the layout) does (FrmSelect::AnswerKey, from the
    // window's own state: its captions, whether it edits, whether a drag is under way), `run`
    // does the editing command it names for the key message, and `type` finds an entry by the
    // text typed into a list, and says whether it took the text. Without them only Enter, Escape
    // and the buttons' access keys are the window's.
    struct EditKeys {
        std::function<KeyAnswer(const KeyPress&, int at)> answer;
        std::function<void(EditCommand, const MSG&)> run;
        std::function<bool(OrderList, std::string_view typed, std::uint32_t time)> type;
    };
    void OnEditKeys(EditKeys keys) { editKeys_ = std::move(keys); }

    // Gives the window its keys: true when `message` was handled and must not be translated or
    // dispatched.
    bool PreTranslateMessage(MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // IsDialogMessage for a message the window's own key handling leaves to it.
    bool PassToDialogManager(MSG& message);
    void CreateControls();
    HWND Create(const ControlLayout& control, int position);
    HWND CreateButton(const ControlLayout& control, int position, const RECT& rect);
    HWND CreateChild(const wchar_t* type, const ControlLayout& control, int position, DWORD style,
                     const RECT& rect);
    // Each list's label just before it in the window order.
    void PlaceListLabels();
    // Every control moved to its rectangle at the window's density and in its direction.
    void PlaceControls();
    // WM_DPICHANGED: the window at `dpiX`, `dpiY` on the outer rectangle `suggested`.
    void ChangeDensity(int dpiX, int dpiY, const RECT& suggested);
    // The picture a button shows, drawn for the window's density; null for none.
    HBITMAP PictureFor(const ControlLayout& control);
    RECT WindowRect(const ControlLayout& control) const;
    HFONT FontFor(const ControlLayout& control);
    int PositionOfId(int id) const;
    int PositionOf(HWND control) const;
    // The caption the control at `position` shows now; empty for none.
    std::string Caption(int position) const;
    void Click(int position);

    Win32WindowScreen screen_;
    LayoutDirection direction_ = LayoutDirection::LeftToRight;
    int dpi_;
    std::vector<std::pair<FontDescription, UniqueFont>> fonts_;
    std::vector<UniqueBitmap> pictures_;
    std::unique_ptr<Win32ListBox> lstLeft_;
    std::unique_ptr<Win32ListBox> lstRight_;
    std::unique_ptr<Win32ImageControl> imgPreview_;
    std::array<HWND, kFrmSelectControlCount> controls_{};
    // Made with the window; lstLeft has the focus at first.
    std::optional<Win32DialogFocus> focus_;
    std::optional<Win32ToolTips> toolTips_;
    Win32FrameSize frameSize_;
    std::function<void(std::string_view)> button_;
    std::function<void()> closeBox_;
    std::function<void()> densityChanged_;
    EditKeys editKeys_;
    Win32KeyTranslator keys_;
    // Last, so that the window and its controls go before the fonts and bitmaps they show.
    UniqueWindow window_;
};

}  // namespace splash
