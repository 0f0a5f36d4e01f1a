// The Win32 subset the programs use: user interface, GDI, kernel and common dialogs.
#pragma once

#include "windef.h"
#include "winuser.h"
#include "wingdi.h"
#include "winbase.h"
#include "commdlg.h"
#include "winnames.h"
