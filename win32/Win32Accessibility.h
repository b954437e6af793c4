#pragma once

#include "win32/Win32Api.h"

#include <string>

#include "platform/FormControls.h"

namespace splash {

// What Active Accessibility (MSAA) gets from a control beyond what Windows' own objects read
// from it: a name, a description, a role, and a list box's entry names. A control given any of
// these answers WM_GETOBJECT for its client area with Windows' standard object wrapped: the
// wrapper answers with the texts set here and passes every other question on. A list box's
// wrapper also answers for its entries itself (their count, names, roles and states), which
// Windows' list proxy does as well but Wine's does not. The empty text gives a property back to
// Windows.
void SetAccessibleName(HWND control, const std::string& text);
void SetAccessibleDescription(HWND control, const std::string& text);
// A role of oleacc (ROLE_SYSTEM_...); 0 gives the role back to Windows.
void SetAccessibleRole(HWND control, long role);
void SetAccessibleEntryNamer(HWND list, EntryNamer namer);

// Raises EVENT_OBJECT_SELECTION for the list box's selected entry (nothing when none is
// selected), as the list box does when its selection moves: also when it stayed on its row.
void TellListSelection(HWND list);

}  // namespace splash
