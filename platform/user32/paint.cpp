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

// A DC of GetDC or GetWindowDC; 0 for anything else, a DC released already among them.
int WINAPI ReleaseDC(HWND, HDC hdc) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || dc->paint || dc->memory) return 0;
    HWND hwnd = dc->window;
    deleteDC(hdc);
    if (Window* w = findWindow(hwnd)) surfaceChanged(*w);
    return 1;
}

// The rectangle, right and bottom edges left out, with the brush (a solid or hatch brush, or a
// system colour COLOR_xxx + 1); the DC's raster operation does not apply.
int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DrawTarget t;
    if (!dcTarget(hdc, t) || !rect) return 0;
    const BrushPaint paint = brushPaint(brush, t.dc);
    if (!paint.valid) return 0;
    const int left = std::max<LONG>(rect->left + t.dx, t.clip.left), right = std::min<LONG>(rect->right + t.dx, t.clip.right);
    const int top = std::max<LONG>(rect->top + t.dy, t.clip.top), bottom = std::min<LONG>(rect->bottom + t.dy, t.clip.bottom);
    if (left >= right) return 1;  // wholly outside the clip
    for (int y = top; y < bottom; ++y) fillSpan(*t.surface, y, left, right, paint, R2_COPYPEN);
    targetChanged(t);
    return 1;
}

// A border one pixel wide just inside the rectangle, with the brush.
int WINAPI FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    DrawTarget t;
    if (!dcTarget(hdc, t) || !rect) return 0;
    const BrushPaint paint = brushPaint(brush, t.dc);
    if (!paint.valid) return 0;
    const RECT r{rect->left + t.dx, rect->top + t.dy, rect->right + t.dx, rect->bottom + t.dy};
    if (r.right <= r.left || r.bottom <= r.top) return 1;
    auto span = [&](int y, int x0, int x1) {
        if (y < t.clip.top || y >= t.clip.bottom) return;
        fillSpan(*t.surface, y, std::max<int>(x0, t.clip.left), std::min<int>(x1, t.clip.right), paint, R2_COPYPEN);
    };
    span(r.top, r.left, r.right);
    if (r.bottom - 1 > r.top) span(r.bottom - 1, r.left, r.right);
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        span(y, r.left, r.left + 1);
        if (r.right - 1 > r.left) span(y, r.right - 1, r.right);
    }
    targetChanged(t);
    return 1;
}

// The whole window's DC: its (0, 0) is the window rectangle's corner. Only the client area has
// pixels here, so what falls on the frame is clipped away.
HDC WINAPI GetWindowDC(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HDC hdc = createDC(hwnd, false, w->clientRect());
    if (DeviceContext* dc = findDC(hdc)) dc->origin = POINT{-w->frame.left, -w->frame.top};
    return hdc;
}

DWORD WINAPI GetSysColor(int index) { return systemColor(index); }
