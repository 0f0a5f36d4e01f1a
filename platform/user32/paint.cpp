// Painting: the update region, BeginPaint / EndPaint, and window device contexts.
#include <windows.h>

#include <algorithm>

#include "core/gdi.h"
#include "core/queue.h"
#include "core/trace.h"
#include "core/window.h"

using namespace win32;

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = findWindow(hwnd);
    if (!w || !ps) return nullptr;
    RECT update = w->hasUpdate ? w->update : RECT{0, 0, 0, 0};
    bool erase = w->updateErase;
    validate(*w);
    *ps = PAINTSTRUCT{};
    ps->rcPaint = update;
    HDC hdc = createDC(hwnd, true, update);
    ps->hdc = hdc;
    win32::trace(erase ? "paint erase" : "paint");
    if (erase) {
        LRESULT erased = sendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        ps->fErase = erased ? FALSE : TRUE;
    }
    return hdc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    deleteDC(ps->hdc);
    if (Window* w = findWindow(hwnd)) surfaceChanged(*w);
    return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    invalidate(*w, rect, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT*) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    validate(*w);
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) return nullptr;
    return createDC(hwnd, false, w->clientRect());
}

int WINAPI ReleaseDC(HWND, HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || dc->paint) return 0;
    HWND hwnd = dc->window;
    deleteDC(hdc);
    if (Window* w = findWindow(hwnd)) surfaceChanged(*w);
    return 1;
}

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    RECT clip;
    Window* w = dcWindow(hdc, &clip);
    COLORREF color;
    if (!w || !rect || !brushColor(brush, color)) return 0;
    int left = std::max<LONG>(rect->left, clip.left), right = std::min<LONG>(rect->right, clip.right);
    int top = std::max<LONG>(rect->top, clip.top), bottom = std::min<LONG>(rect->bottom, clip.bottom);
    if (left >= right) return 1;  // wholly outside the clip
    uint32_t pixel = pixelFromColorRef(color);
    for (int y = top; y < bottom; ++y) std::fill(w->surface.row(y) + left, w->surface.row(y) + right, pixel);
    return 1;
}

DWORD WINAPI GetSysColor(int index) { return systemColor(index); }
