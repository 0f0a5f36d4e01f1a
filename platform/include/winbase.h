// Kernel services: the tick counter and wide-string helpers.
#pragma once

#include "windef.h"

// C linkage: the names do not depend on how the caller's compiler spells WCHAR.
extern "C" {

DWORD WINAPI GetTickCount(void);
int WINAPI lstrlenW(LPCWSTR s);
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
void WINAPI Sleep(DWORD milliseconds);

// The program's entry point, called by the platform's start-up code: wWinMain when the program
// defines it (its command line in UTF-16), else WinMain (its command line in UTF-8).
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE prevInstance, LPWSTR cmdLine, int cmdShow);

}  // extern "C"
