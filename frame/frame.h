// The application frame shared by every program: GDI+ start-up and shutdown, the window class,
// the main window, the message loop and the skeleton of the window procedure.
#pragma once

#include <windows.h>
#include <gdiplus.h>

// Starts GDI+ when constructed (before WinMain) and shuts it down when destroyed (at exit).
class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();

    ULONG_PTR token = 0;
    bool started = false;
};

extern GdiplusSession gdiplusSession;
extern HINSTANCE appInstance;
extern HWND mainWindow;

// Supplied by each program.
extern const WCHAR programName[];  // window class name and window title
extern const int programMenuId;     // menu resource id, or 0 for none
LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PaintWindow(HDC hdc);

// The skeleton cases (WM_CREATE, WM_DESTROY, WM_PAINT); everything else goes to DefWindowProcW.
// A program's MainWindowProc handles its own cases and passes the rest here.
LRESULT FrameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
