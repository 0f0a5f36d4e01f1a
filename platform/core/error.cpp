/*
 * Each thread reads and writes its own code, initially zero.
 */
#include "error.h"

namespace win32 {

namespace {
thread_local DWORD code = 0;
}

DWORD lastError() { return code; }
void setLastError(DWORD value) { code = value; }

}  // namespace win32
