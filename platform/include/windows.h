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
