// Painting: the update region, BeginPaint / EndPaint, and window device contexts.
#include <windows.h>

#include <algorithm>

#include "core/error.h"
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

// A null window means every window, as the documentation says.
BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        for (Window* w : allWindows()) invalidate(*w, nullptr, true);
        return TRUE;
    }
    Window* w = findWindow(hwnd);
    if (!w) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    invalidate(*w, rect, erase != FALSE);
    return TRUE;
}

// The update region is kept as its bounding rectangle: a rectangle that covers it all, or a whole
// strip along one of its sides, takes that part away; a hole in its middle leaves it as it is
// (painting more than needed, never less).
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect) {
    if (!hwnd) return InvalidateRect(nullptr, nullptr, TRUE);
    Window* w = findWindow(hwnd);
    if (!w) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (!rect) {
        validate(*w);
        return TRUE;
    }
    if (!w->hasUpdate) return TRUE;
    RECT u = w->update;
    const RECT& r = *rect;
    const bool spansX = r.left <= u.left && r.right >= u.right, spansY = r.top <= u.top && r.bottom >= u.bottom;
    if (spansX && spansY) {
        validate(*w);
        return TRUE;
    }
    if (spansX && r.top <= u.top && r.bottom > u.top) u.top = r.bottom;
    else if (spansX && r.bottom >= u.bottom && r.top < u.bottom) u.bottom = r.top;
    else if (spansY && r.left <= u.left && r.right > u.left) u.left = r.right;
    else if (spansY && r.right >= u.right && r.left < u.right) u.right = r.left;
    w->update = u;
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    Window* w = findWindow(hwnd);
    if (!w) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool any = w->hasUpdate;
    if (rect) *rect = any ? w->update : RECT{0, 0, 0, 0};
    if (any && erase && w->updateErase) {
        // Erased now; the region stays invalid, so WM_PAINT still comes.
        HDC hdc = createDC(hwnd, false, w->update);
        LRESULT erased = sendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        deleteDC(hdc);
        if (Window* again = findWindow(hwnd); again && erased) again->updateErase = false;
    }
    return any ? TRUE : FALSE;
}

HDC WINAPI GetDC(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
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
