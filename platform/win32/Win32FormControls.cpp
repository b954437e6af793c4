/*
 * Gives the language texts access to the Win32 dialog by control position. Names and kinds are
 * read from the layout table, which also decides whether a control takes a caption; the text
 * itself is widened from UTF-8 and set on the window handle. Tooltips are left to the dialog.
 */
#include "platform/win32/Win32Api.h"

#include "platform/win32/Win32FormControls.h"

#include "app/Layout.h"
#include "platform/win32/Win32Text.h"

namespace splash {
namespace {

// Valid positions run from 0 to kFrmSelectControlCount - 1; others give nullptr, so callers must
// test the result before using it.
const ControlLayout* LayoutAt(int position) {
    if (position < 0 || position >= kFrmSelectControlCount) {
        return nullptr;
    }
    return &FrmSelectControls()[static_cast<std::size_t>(position)];
}

bool HasCaption(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::Label ||
           kind == ControlKind::Frame;
}

}  // namespace

std::string Win32FormControls::Name() const {
    return std::string(FrmSelectWindow().name);
}

bool Win32FormControls::SetCaption(const std::string& text) {
    return SetWindowTextW(dialog_.Handle(), Widen(text).c_str()) != FALSE;
}

int Win32FormControls::ControlCount() const {
    return kFrmSelectControlCount;
}

ControlKind Win32FormControls::Kind(int position) const {
    const ControlLayout* layout = LayoutAt(position);
    return layout ? layout->kind : ControlKind::Other;
}

std::string Win32FormControls::ControlName(int position) const {
    const ControlLayout* layout = LayoutAt(position);
    return layout ? std::string(layout->name) : std::string();
}

std::optional<std::int16_t> Win32FormControls::ControlIndex(int) const {
    return std::nullopt;
}

// SetWindowTextW accepts a window of any class, so the kind is checked first to keep captions off
// controls such as list boxes. The same test stops a position outside the table before the dialog
// is asked for a handle.
bool Win32FormControls::SetControlCaption(int position, const std::string& text) {
    const ControlLayout* layout = LayoutAt(position);
    if (!layout || !HasCaption(layout->kind)) {
        return false;
    }
    // The widened temporary lives until the whole expression ends, so its pointer stays valid
    // throughout the call.
    return SetWindowTextW(dialog_.Control(position), Widen(text).c_str()) != FALSE;
}

bool Win32FormControls::SetControlText(int, const std::string&) {
    return false;
}

bool Win32FormControls::SetControlToolTipText(int position, const std::string& text) {
    return dialog_.SetToolTip(position, text);
}

}  // namespace splash
