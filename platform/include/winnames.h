// The plain names of the wide functions and records, and the generic-text types and macros.
//
// Our layer has only the wide (...W) functions: text is UTF-16 throughout, and there are no ANSI
// functions. So every program is built as a Unicode program, whether UNICODE is defined or not:
// the plain names (CreateWindowEx, MessageBox, WNDCLASS...) always stand for the W ones, TCHAR is
// always WCHAR, and TEXT("...") is always a wide literal. A program written for both character
// sets (with TCHAR and TEXT) compiles unchanged; one that passes narrow strings to the plain names
// fails to compile at that call, as it would when built for Unicode on the platform.
#pragma once

#include "windef.h"
#include "winuser.h"
#include "wingdi.h"
#include "winbase.h"
#include "commdlg.h"

// A wide literal of WCHAR units: L"..." where WCHAR is a 16-bit wchar_t (-fshort-wchar, the kit's
// flags), u"..." where WCHAR is char16_t (our own programs).
#if defined(__SIZEOF_WCHAR_T__) && __SIZEOF_WCHAR_T__ == 2
#define __TEXT(quote) L##quote
#else
#define __TEXT(quote) u##quote
#endif
#define TEXT(quote) __TEXT(quote)

typedef WCHAR TCHAR;
typedef WCHAR* PWSTR;
typedef char* PSTR;
typedef const char* PCSTR;
typedef const WCHAR* PCWSTR;
typedef WCHAR* LPTSTR;
typedef const WCHAR* LPCTSTR;
typedef WCHAR* PTSTR;
typedef const WCHAR* PCTSTR;

// Source annotations: they describe parameters to analysis tools and mean nothing to the compiler.
#define _In_
#define _In_opt_
#define _Out_
#define _Out_opt_
#define _Inout_
#define _Inout_opt_
#define UNREFERENCED_PARAMETER(P) ((void)(P))

// Records.
typedef WNDCLASSW WNDCLASS;
typedef CREATESTRUCTW CREATESTRUCT;
typedef OPENFILENAMEW OPENFILENAME;
typedef LPOPENFILENAMEW LPOPENFILENAME;

// Functions.
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define RegisterClass RegisterClassW
#define UnregisterClass UnregisterClassW
#define CreateWindowEx CreateWindowExW
#define CreateWindowW(className, windowName, style, x, y, width, height, parent, menu, instance, param) \
    CreateWindowExW(0L, className, windowName, style, x, y, width, height, parent, menu, instance, param)
#define CreateWindow CreateWindowW
#define SetWindowText SetWindowTextW
#define GetWindowText GetWindowTextW
#define LoadIcon LoadIconW
#define LoadCursor LoadCursorW
#define LoadMenu LoadMenuW
#define AppendMenu AppendMenuW
#define GetMessage GetMessageW
#define DispatchMessage DispatchMessageW
#define PostMessage PostMessageW
#define SendMessage SendMessageW
#define DefWindowProc DefWindowProcW
#define MessageBox MessageBoxW
#define TextOut TextOutW
#define lstrlen lstrlenW
#define wsprintf wsprintfW
#define GetOpenFileName GetOpenFileNameW
