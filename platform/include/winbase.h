// Kernel services: the tick counter and wide-string helpers.
#pragma once

#include "windef.h"

DWORD WINAPI GetTickCount(void);
int WINAPI lstrlenW(LPCWSTR s);
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
void WINAPI Sleep(DWORD milliseconds);

// The program's entry point, called by the platform's start-up code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
