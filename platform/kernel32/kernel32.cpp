// Kernel services: the tick counter, sleeping, and wide-string helpers (the formatter is in
// wsprintf.cpp).
#include <windows.h>

#include <chrono>
#include <thread>

#include "core/text.h"
#include "core/window.h"

DWORD WINAPI GetTickCount(void) {
    // Milliseconds, 32 bits, wrapping after about 49.7 days like the platform's counter. The
    // offset keeps a freshly started process away from zero, where tick arithmetic hides bugs.
    return DWORD(win32::tickClock() + 1000000u);
}

void WINAPI Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

int WINAPI lstrlenW(LPCWSTR s) { return s ? int(win32::wideLength(s)) : 0; }
