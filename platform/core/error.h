// The thread's last error code (GetLastError), kept here so that every library of the layer sets
// it as the functions' documentation says.
#pragma once

#include <windows.h>

namespace win32 {

DWORD lastError();
void setLastError(DWORD code);

}  // namespace win32
