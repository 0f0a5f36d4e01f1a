// Window data and geometry: GetWindowLongPtrW / SetWindowLongPtrW (user data, the window
// procedure, the extra bytes), window rectangles, moving and sizing, coordinates, the system
// metrics; activation, focus, capture, key state and the cursor.
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "backend/backend.h"
#include "core/error.h"
#include "core/queue.h"
#include "core/window.h"

using namespace win32;

namespace {

// Reads and changes the state kept in a Window record, and hands activation, focus, capture and
// metrics on to the window core. Where a dead handle must be reported, the lookup goes through
// this helper, which gives null and sets ERROR_INVALID_WINDOW_HANDLE. Two templates serve both the
// pointer-sized and the 32-bit window-data calls; their type argument decides how many extra bytes
// are touched. Moving and sizing end in SetWindowPos, which compares the window before and after
// and tells the backend only of real changes. The current cursor is the one piece of state held
// here.
Window* windowOrError(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// The extra bytes [index, index + size) of a window, or null (ERROR_INVALID_INDEX) when they
// are not all within the class's cbWndExtra.
unsigned char* extraBytes(Window& w, int index, size_t size) {
    // The sign test must come first, since a negative index cast to size_t would turn huge. With
    // 40 extra bytes, an 8-byte value fits at index 32 (32 + 8 = 40) but not at 36 (44), where a
    // 4-byte one still does.
    if (index < 0 || size_t(index) + size > w.extra.size()) {
        setLastError(ERROR_INVALID_INDEX);
        return nullptr;
    }
    return w.extra.data() + index;
}

// Named indices are answered from the Window's fields; other values are taken as an offset into
// the extra bytes. `out` is written only on success, so callers can tell a stored 0 from a failure
// by the result.
template <typename T>
bool readWindowData(HWND hwnd, int index, T& out) {
    Window* w = windowOrError(hwnd);
    if (!w) return false;
    switch (index) {
        case GWLP_WNDPROC: out = T(reinterpret_cast<intptr_t>(w->proc)); return true;
        case GWLP_HINSTANCE: out = T(reinterpret_cast<intptr_t>(w->instance)); return true;
        case GWLP_HWNDPARENT: out = T(reinterpret_cast<intptr_t>(w->parent)); return true;
        case GWLP_ID: out = T(w->id); return true;
        // The show state lives in separate flags, so its style bits are put back here. The cast
        // through LONG makes the pointer-sized form sign-extend: a style with WS_POPUP
        // (0x80000000) reads as a negative value.
        case GWL_STYLE: out = T(LONG(w->style | (w->visible ? WS_VISIBLE : 0) | (w->minimized ? WS_MINIMIZE : 0) |
                                     (w->maximized ? WS_MAXIMIZE : 0))); return true;
        case GWL_EXSTYLE: out = T(LONG(w->exStyle)); return true;
        case GWLP_USERDATA: out = T(w->userData); return true;
        default: break;
    }
    const unsigned char* bytes = extraBytes(*w, index, sizeof(T));
    if (!bytes) return false;
    // Copied bytewise because the index need not be aligned for T.
    std::memcpy(&out, bytes, sizeof(T));
    return true;
}

// Stores a value and returns the one it replaces. A result of 0 can mean failure or an old value
// of 0, and success does not clear the last error, so a caller that must know clears it
// beforehand.
template <typename T>
T writeWindowData(HWND hwnd, int index, T value) {
    Window* w = windowOrError(hwnd);
    if (!w) return 0;
    T previous = 0;
    switch (index) {
        case GWLP_WNDPROC: {
            // A window procedure replaced (subclassing): messages go to the new one from now on.
            if (!value) {
                setLastError(ERROR_INVALID_PARAMETER);
                return 0;
            }
            // The old procedure is returned so that a subclass can pass messages on to it through
            // CallWindowProcW.
            previous = T(reinterpret_cast<intptr_t>(w->proc));
            w->proc = reinterpret_cast<WNDPROC>(intptr_t(value));
            return previous;
        }
        case GWLP_HINSTANCE:
            previous = T(reinterpret_cast<intptr_t>(w->instance));
            w->instance = reinterpret_cast<HINSTANCE>(intptr_t(value));
            return previous;
        case GWLP_ID:
            previous = T(w->id);
            w->id = LONG_PTR(value);
            return previous;
        case GWLP_USERDATA:
            previous = T(w->userData);
            w->userData = LONG_PTR(value);
            return previous;
        case GWL_STYLE:
            // The frame follows only on SetWindowPos with SWP_FRAMECHANGED, as on the platform.
            previous = T(LONG(w->style));
            // Visible, minimised and maximised are held as flags of their own, so these bits are
            // dropped: writing the style can neither show a window nor change its show state.
            w->style = DWORD(value) & ~DWORD(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
            return previous;
        case GWL_EXSTYLE:
            previous = T(LONG(w->exStyle));
            w->exStyle = DWORD(value);
            return previous;
        // The parent can be read through this index but not replaced.
        case GWLP_HWNDPARENT:
            setLastError(ERROR_INVALID_PARAMETER);
            return 0;
        default: break;
    }
    unsigned char* bytes = extraBytes(*w, index, sizeof(T));
    if (!bytes) return 0;
    // The old bytes must be saved before the new value overwrites them.
    std::memcpy(&previous, bytes, sizeof(T));
    std::memcpy(bytes, &value, sizeof(T));
    return previous;
}

}  // namespace

LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) {
    LONG_PTR v = 0;
    return readWindowData(hwnd, index, v) ? v : 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) { return writeWindowData(hwnd, index, value); }

LONG WINAPI GetWindowLongW(HWND hwnd, int index) {
    // A pointer does not fit the 32-bit form.
    if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT || index == GWLP_USERDATA) {
        // A dead handle is reported ahead of the unsuitable index, so the last error names the
        // first cause.
        if (!windowOrError(hwnd)) return 0;
        setLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG v = 0;
    return readWindowData(hwnd, index, v) ? v : 0;
}

LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value) {
    if (index == GWLP_WNDPROC || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT || index == GWLP_USERDATA) {
        if (!windowOrError(hwnd)) return 0;
        setLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    // T is LONG here, so an extra-bytes write covers four bytes and leaves its neighbours alone.
    return writeWindowData(hwnd, index, value);
}

LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

namespace {

// Where the platform parks a minimised top-level window: its rectangle is the minimised size at
// (-32000, -32000), off every screen, while the rectangle it comes back to is kept.
constexpr LONG kMinimizedPosition = -32000;

// A minimised child is not parked; its own rectangle is reported.
bool parked(const Window& w) { return w.minimized && !(w.style & WS_CHILD); }

}  // namespace

// For a parked window the size comes from the metrics: if they gave 160 by 28, the result would be
// (-32000, -32000, -31840, -31972).
BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    Window* w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = parked(*w) ? RECT{kMinimizedPosition, kMinimizedPosition, kMinimizedPosition + systemMetric(SM_CXMINIMIZED),
                              kMinimizedPosition + systemMetric(SM_CYMINIMIZED)}
                       : w->windowRect();
    return TRUE;
}

// The show state, the minimised position ((-32000, -32000) while minimised, else (-1, -1): none
// set), the maximised position (-1, -1: the screen's corner) and the restored rectangle. The
// caller sets `length` first, and a wrong length fails as documented.
BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement) {
    Window* w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (!placement || placement->length != sizeof(WINDOWPLACEMENT)) {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Both flags at once mean the window was maximised when it was minimised, so restoring it
    // leads back to maximised. The show command tests minimised first for the same reason.
    placement->flags = w->minimized && w->maximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = w->minimized ? SW_SHOWMINIMIZED : w->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = parked(*w) ? POINT{kMinimizedPosition, kMinimizedPosition} : POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    placement->rcNormalPosition = w->windowRect();
    return TRUE;
}

// The insert-after handle is ignored. The result is TRUE even when the window's own handlers
// destroy it during the move.
BOOL WINAPI SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* w = windowOrError(hwnd);
    if (!w) return FALSE;
    // Taken before setWindowPos, whose messages may change the window further; the comparison
    // below then covers the handlers' changes too.
    const RECT before = w->windowRect();
    const bool wasVisible = w->visible;
    if (!setWindowPos(hwnd, x, y, cx, cy, flags)) return TRUE;  // destroyed by its own messages
    // Looked up again because window procedures have run since the first lookup.
    w = findWindow(hwnd);
    const RECT after = w->windowRect();
    if (std::memcmp(&before, &after, sizeof before) != 0) backend().geometryChanged(*w);
    if (w->visible != wasVisible) backend().visibilityChanged(*w);
    // A hidden window may not stay the active one.
    if (!w->visible && activeWindow() == hwnd) activate(nullptr);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The same rule as in CreateWindowExW, so a size computed here suits the window made from the
    // same style.
    if (!(style & (WS_POPUP | WS_CHILD))) style |= WS_CAPTION;
    // The insets are thicknesses, so each edge moves outwards. With insets 8, 31, 8, 8 the client
    // rectangle (0, 0, 200, 100) becomes (-8, -31, 208, 108).
    const RECT f = frameInsets(style, exStyle, menu != FALSE);
    rect->left -= f.left;
    rect->top -= f.top;
    rect->right += f.right;
    rect->bottom += f.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL WINAPI ScreenToClient(HWND hwnd, POINT* point) {
    Window* w = windowOrError(hwnd);
    if (!w || !point) return FALSE;
    // With the client origin at (108, 131), screen point (150, 140) becomes (42, 9);
    // ClientToScreen adds the same origin back.
    const POINT o = w->clientOrigin();
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, POINT* point) {
    Window* w = windowOrError(hwnd);
    if (!w || !point) return FALSE;
    const POINT o = w->clientOrigin();
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

int WINAPI GetSystemMetrics(int index) { return systemMetric(index); }

HWND WINAPI GetActiveWindow(void) { return activeWindow(); }

HWND WINAPI SetActiveWindow(HWND hwnd) {
    if (!windowOrError(hwnd)) return nullptr;
    // Read before activate, which replaces it.
    const HWND previous = activeWindow();
    activate(hwnd);
    return previous;
}

HWND WINAPI GetFocus(void) { return focusWindow(); }

// The focus moves to hwnd (null: to no window); the result is the window that had it.
HWND WINAPI SetFocus(HWND hwnd) {
    if (hwnd && !windowOrError(hwnd)) return nullptr;
    const HWND previous = focusWindow();
    // Activation comes first and the focus is set last, so the focus request has the final say
    // over whatever activation did to it.
    if (hwnd && activeWindow() != hwnd) activate(hwnd);
    setFocusTo(hwnd);
    return previous;
}

HWND WINAPI GetCapture(void) { return captureWindow(); }

HWND WINAPI SetCapture(HWND hwnd) {
    if (!findWindow(hwnd)) return nullptr;
    const HWND previous = captureWindow();
    setCaptureWindow(hwnd);
    return previous;
}

BOOL WINAPI ReleaseCapture(void) {
    setCaptureWindow(nullptr);
    return TRUE;
}

short WINAPI GetKeyState(int vk) { return keyState(vk); }
short WINAPI GetAsyncKeyState(int vk) { return asyncKeyState(vk); }

namespace {
// Shared by all windows, and null until the first SetCursor. Setting it only records the handle
// and returns the old one, so a caller can restore it.
HCURSOR currentCursor = nullptr;
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    const HCURSOR previous = currentCursor;
    currentCursor = cursor;
    return previous;
}

HCURSOR WINAPI GetCursor(void) { return currentCursor; }
