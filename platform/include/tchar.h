// Generic-text names of the C run-time side. As with TEXT() in windows.h, the generic text is
// always wide: _T("...") is a WCHAR literal and _tWinMain is wWinMain (see winnames.h for why).
//
// The C library's own wide functions (wcslen, swprintf, ...) take the system's 32-bit wchar_t,
// not WCHAR, so this header maps no _tcs... names onto them; lstrlenW and wsprintfW serve instead.
#pragma once

#include "winnames.h"

#define _T(x) __TEXT(x)
#define _TEXT(x) __TEXT(x)
typedef WCHAR _TCHAR;
typedef WCHAR _TSCHAR;
#define _tWinMain wWinMain
