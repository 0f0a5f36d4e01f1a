/*
 * Carries a program from start-up to exit. The static session starts GDI+ before WinMain, which
 * registers the window class, creates the window and pumps messages until WM_QUIT. Messages go to
 * the program's MainWindowProc, which hands on what it does not handle to FrameWindowProc; there
 * WM_PAINT calls PaintWindow and WM_DESTROY ends the loop.
 */
#include "frame.h"

// Constructed before every other static object of the program, and so destroyed after them:
// GDI+ is up while they live.
__attribute__((init_priority(200))) GdiplusSession gdiplusSession;
HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    started = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
}

GdiplusSession::~GdiplusSession() { Gdiplus::GdiplusShutdown(token); }

// Programs that paint inside their own WM_PAINT case have no paint routine of their own.
__attribute__((weak)) void PaintWindow(HDC) {}

LRESULT FrameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            // WM_CREATE arrives while CreateWindowExW is still running, so mainWindow is set
            // before the first paint.
            mainWindow = hwnd;
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // BeginPaint also validates the update region; without it Windows would keep sending
            // WM_PAINT.
            HDC hdc = BeginPaint(hwnd, &ps);
            PaintWindow(hdc);
            EndPaint(hwnd, &ps);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
    appInstance = hInstance;
    if (!gdiplusSession.started) {
        MessageBoxW(nullptr, u"GDI+ 라이브러리를 초기화할 수 없습니다.", u"알림", MB_OK);
        return 0;
    }

    HCURSOR cursor = LoadCursorW(nullptr, IDC_ARROW);
    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);

    WNDCLASSW wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainWindowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = icon;
    wc.hCursor = cursor;
    // A system colour stands in for a brush as its index plus one, which keeps colour 0 apart from
    // a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = programMenuId ? MAKEINTRESOURCEW(programMenuId) : nullptr;
    wc.lpszClassName = programName;
    RegisterClassW(&wc);

    HWND hwnd = CreateWindowExW(0, programName, programName, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, hInstance, nullptr);
    // Without a window nothing could ever end the message loop.
    if (!hwnd) return 1;
    ShowWindow(hwnd, nCmdShow);

    MSG msg{};
    // GetMessageW gives 0 for WM_QUIT and -1 on an error, so the comparison ends the loop on both.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}
