// Kernel services: the tick counter and wide-string helpers.
#pragma once

#include <cstdarg>

#include "windef.h"

DWORD WINAPI GetTickCount(void);
int WINAPI lstrlenW(LPCWSTR s);
int WINAPIV wsprintfW(LPWSTR buffer, LPCWSTR format, ...);
int WINAPI wvsprintfW(LPWSTR buffer, LPCWSTR format, va_list args);
void WINAPI Sleep(DWORD milliseconds);

// The program's entry point, called by the platform's start-up code.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
