#pragma once

// The Windows headers, included the same way everywhere: lean, without the min and max macros,
// and without the MessageBox macro, which would rename Window::MessageBox in every file that
// sees it. Windows' own message box is MessageBoxW.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif

#include <windows.h>

#include <commctrl.h>

#undef MessageBox
