// The Win32 subset the programs use: user interface, GDI, kernel and common dialogs.
#pragma once

// The C library's allocation and string functions, which Win32 programs take from this header
// (the documentation's GetEncoderClsid calls malloc with nothing else included).
#include <stdlib.h>
#include <string.h>

#include "windef.h"
#include "winuser.h"
#include "wingdi.h"
#include "winbase.h"
#include "commdlg.h"
#include "winnames.h"
// COM's streams and the functions that make them on global memory, unless the program asks for
// the lean set (gdiplus.h then still declares the stream interface its calls take).
#ifndef WIN32_LEAN_AND_MEAN
#include "ole2.h"
#endif
