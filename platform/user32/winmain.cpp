// The wide entry point of a program that defines only WinMain. It lives in its own object file of
// the start-up library, so the linker takes it only when the program has no wWinMain of its own;
// it then needs WinMain, and a program with neither fails to link with that name.
#include <windows.h>

#include "user32/startup.h"

extern "C" int WINAPI wWinMain(HINSTANCE instance, HINSTANCE prevInstance, LPWSTR, int cmdShow) {
    return WinMain(instance, prevInstance, win32::narrowCommandLine.data(), cmdShow);
}
