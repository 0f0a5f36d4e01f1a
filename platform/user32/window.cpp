// Window classes and windows: registration, creation, showing, destruction, titles.
#include <windows.h>

#include <algorithm>
#include <string>

#include "backend/backend.h"
#include "core/error.h"
#include "core/menu.h"
#include "core/queue.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"

using namespace win32;

// Keeps window classes and takes each window from creation to its last message. A registered class
// is copied into every window made from it, and the window is entered in the window table before
// its first message. From then on its procedure may destroy it at any point, so the code holds on
// to the handle and looks the window up again after messages. Creation settles size, frame and
// client area before the backend hears of the window; destruction undoes this in turn and removes
// the record last. The remaining calls read or change a live window.
ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
    // A class must be named by a string, not an atom, and must have a procedure. Each extra-byte
    // count must lie from 0 to 40.
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc || wc->cbWndExtra < 0 ||
        wc->cbWndExtra > 40 || wc->cbClsExtra < 0 || wc->cbClsExtra > 40) {
        setLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WindowClass cls;
    // The name is copied, so the caller's buffer need not outlive the call.
    cls.name = std::u16string(wideView(wc->lpszClassName));
    cls.style = wc->style;
    cls.proc = wc->lpfnWndProc;
    cls.instance = wc->hInstance;
    cls.icon = wc->hIcon;
    cls.cursor = wc->hCursor;
    cls.background = wc->hbrBackground;
    cls.windowExtra = wc->cbWndExtra;
    // Only a menu given by resource number is recorded; CreateWindowExW loads it when a window
    // brings no menu of its own.
    if (wc->lpszMenuName && IS_INTRESOURCE(wc->lpszMenuName))
        cls.menuId = int(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
    // Advances only on success, so a refused duplicate uses up no atom: the first class gets
    // 0xC000, the next 0xC001. Classes are found by name here, not by this number.
    static ATOM nextAtom = 0xC000;
    if (!addClass(std::move(cls))) {
        setLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return nextAtom++;
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
    if (!className || IS_INTRESOURCE(className)) return FALSE;
    // The instance plays no part; the name alone selects the class.
    return removeClass(wideView(className)) ? TRUE : FALSE;
}

// Creation, in the platform's order: WM_GETMINMAXINFO (for a window with a sizing border or an
// overlapped one, whose size it bounds), WM_NCCREATE (FALSE fails the creation), WM_NCCALCSIZE
// (the client area within the window), WM_CREATE (-1 fails it), then WM_SIZE and WM_MOVE; a
// window made with WS_VISIBLE is then shown. x, y, width and height are the window rectangle's;
// CW_USEDEFAULT gives the backend's default client size (the script's "size").
HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    // A window the display destroys is destroyed here as by DestroyWindow.
    setWindowDestroyer([](HWND hwnd) { DestroyWindow(hwnd); });
    if (!className || IS_INTRESOURCE(className)) {
        setLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const WindowClass* cls = findClass(wideView(className));
    if (!cls) {
        setLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // No parent is fine, but a parent handle must belong to a live window.
    if (parent && !findWindow(parent)) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // An overlapped window always has a caption and a border.
    if (!(style & (WS_POPUP | WS_CHILD))) style |= WS_CAPTION;
    auto window = std::make_unique<Window>();
    // The window holds its own copy of the class, so it does not depend on the class staying
    // registered.
    window->cls = *cls;
    window->proc = cls->proc;
    window->title = std::u16string(wideView(windowName));
    // The window starts out hidden; the local `style` keeps WS_VISIBLE for the ShowWindow call at
    // the end.
    window->style = style & ~DWORD(WS_VISIBLE);
    window->exStyle = exStyle;
    window->instance = instance;
    window->parent = parent;
    // Zeroed, and sized once: this length is the bound for the extra-byte access of the
    // window-data calls.
    window->extra.assign(size_t(cls->windowExtra), 0);
    // The menu argument has two meanings: for a child it is the numeric id, for other windows a
    // menu handle, with the class's menu as the fallback.
    if (style & WS_CHILD) window->id = LONG_PTR(reinterpret_cast<uintptr_t>(menu));
    else window->menu = menu ? menu : (cls->menuId >= 0 ? LoadMenuW(cls->instance, MAKEINTRESOURCEW(cls->menuId)) : nullptr);
    // Computed once the menu is settled, because a menu bar changes the frame.
    const RECT insets = frameInsets(window->style, exStyle, window->menu != nullptr);
    if (x == CW_USEDEFAULT) x = 0, y = 0;
    // One default dimension replaces both. A default client of 640 by 480 with insets 8, 31, 8, 8
    // gives a window of 656 by 519.
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
        int cw = 0, ch = 0;
        backend().defaultClientSize(cw, ch);
        width = insets.left + cw + insets.right;
        height = insets.top + ch + insets.bottom;
    }
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    window->x = x;
    window->y = y;
    // Ownership passes to the window table, so `window` is empty from here on. This must come
    // before the first message, which is addressed by handle.
    HWND hwnd = addWindow(std::move(window));
    if (!hwnd) {
        setLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }

    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        MINMAXINFO mmi{};
        mmi.ptMaxSize = POINT{systemMetric(SM_CXMAXIMIZED), systemMetric(SM_CYMAXIMIZED)};
        // Places the borders of a maximised window beyond the screen's corner: a left inset of 8
        // gives (-8, -8).
        mmi.ptMaxPosition = POINT{-insets.left, -insets.left};
        mmi.ptMinTrackSize = POINT{systemMetric(SM_CXMINTRACK), systemMetric(SM_CYMINTRACK)};
        mmi.ptMaxTrackSize = POINT{systemMetric(SM_CXMAXTRACK), systemMetric(SM_CYMAXTRACK)};
        sendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        // The handler may have changed the limits, and negative ones count as 0. With a minimum of
        // 136, a requested width of 50 becomes 136.
        width = std::clamp<int>(width, std::max<LONG>(0, mmi.ptMinTrackSize.x), std::max<LONG>(0, mmi.ptMaxTrackSize.x));
        height = std::clamp<int>(height, std::max<LONG>(0, mmi.ptMinTrackSize.y), std::max<LONG>(0, mmi.ptMaxTrackSize.y));
        // The handler can raise the maximum, so the cap of 16384 is applied again.
        width = std::min(width, 16384);
        height = std::min(height, 16384);
    }

    // WM_NCCREATE and WM_CREATE both get this structure. It holds the bounded size and the style
    // with WS_VISIBLE still in it, while hMenu is the argument as passed, not a menu loaded from
    // the class.
    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // The window procedure may refuse the window, or destroy it, from any of these messages.
    auto failed = [&] {
        // Setting `destroying` first makes a DestroyWindow call from the WM_NCDESTROY handler
        // return at once. WM_DESTROY is not sent, and the backend is not told, as it has not yet
        // heard of the window.
        if (Window* w = findWindow(hwnd)) {
            w->destroying = true;
            sendMessage(hwnd, WM_NCDESTROY, 0, 0);
            if (findWindow(hwnd)) {
                forgetWindow(hwnd);
                removeWindow(hwnd);
            }
        }
        return nullptr;
    };
    // WM_GETMINMAXINFO may already have destroyed the window, hence the lookup before sending.
    if (!findWindow(hwnd) || !sendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) return failed();
    // Goes in as the whole window and comes back as the client area, both in screen coordinates.
    // For a 656 by 519 window at (100, 100), an answer of (108, 131, 748, 611) gives a 640 by 480
    // client.
    RECT rect{x, y, x + width, y + height};
    if (!findWindow(hwnd)) return nullptr;
    sendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    Window* created = findWindow(hwnd);
    if (!created) return nullptr;
    const int clientW = std::clamp<int>(rect.right - rect.left, 0, width);
    const int clientH = std::clamp<int>(rect.bottom - rect.top, 0, height);
    // The clamps keep all four frame sides from going negative whatever the handler answers. In
    // the example above, left is 8, top 31, right 656 - 640 - 8 = 8 and bottom 519 - 480 - 31 = 8.
    created->frame.left = std::clamp<LONG>(rect.left - x, 0, width - clientW);
    created->frame.top = std::clamp<LONG>(rect.top - y, 0, height - clientH);
    created->frame.right = width - clientW - created->frame.left;
    created->frame.bottom = height - clientH - created->frame.top;
    created->width = clientW;
    created->height = clientH;
    created->surface.resize(clientW, clientH, 0xFFFFFFFFu);
    trace("window " + toUtf8(created->cls.name));
    trace("title " + toUtf8(created->title));
    if (const Menu* bar = findMenu(created->menu)) trace("menu bar " + describeMenu(bar->items));
    // Announced before WM_CREATE, so that calls made by its handler, such as SetWindowTextW,
    // concern a window the backend knows.
    backend().windowCreated(*created);

    // The backend now knows the window, so refusal takes the full DestroyWindow path. The error is
    // set afterwards so that the destruction cannot overwrite it.
    if (sendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (Window* w = findWindow(hwnd)) {
        sendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width, w->height));
        // The WM_SIZE handler may have destroyed the window. WM_MOVE carries the client area's
        // origin, not the window's corner.
        if ((w = findWindow(hwnd))) {
            const POINT origin = w->clientOrigin();
            sendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        }
    }
    if ((style & WS_VISIBLE) && findWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
    if (!findWindow(hwnd)) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return hwnd;
}

// Destruction: the window is hidden and deactivated (losing the focus and the capture), then
// WM_DESTROY and WM_NCDESTROY, its last message.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w->destroying) return TRUE;  // destroyed again from inside its own destruction
    // Set before any message goes out, so that a nested call stops at the test above.
    w->destroying = true;
    // This is the core's function, not the SetWindowPos call, so the backend gets no separate
    // visibility notice; windowDestroyed tells it below.
    if (w->visible) setWindowPos(hwnd, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Each role is checked only when its turn comes, since handlers run by an earlier step may
    // have moved it.
    if (activeWindow() == hwnd) activate(nullptr);
    if (focusWindow() == hwnd) setFocusTo(nullptr);
    if (captureWindow() == hwnd) setCaptureWindow(nullptr);
    if (findWindow(hwnd)) sendMessage(hwnd, WM_DESTROY, 0, 0);
    if (findWindow(hwnd)) sendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = findWindow(hwnd);
    if (!w) return TRUE;
    w->destroyed = true;
    w->timers.clear();
    forgetWindow(hwnd);
    // A window owns its menu, so the menu goes with it.
    if (w->menu) DestroyMenu(w->menu);
    backend().windowDestroyed(*w);
    trace("destroyed " + toUtf8(w->cls.name));
    // Messages still queued for the window are dropped.
    auto& posted = messageQueue().posted;
    // Done after the last message, so that anything the handlers posted to the window goes too.
    // erase returns the next element, which keeps the iterator valid.
    for (auto it = posted.begin(); it != posted.end();) it = it->hwnd == hwnd ? posted.erase(it) : it + 1;
    // Last, because `w` is used up to this point.
    removeWindow(hwnd);
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    if (!findWindow(hwnd)) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return showWindow(hwnd, cmdShow) ? TRUE : FALSE;
}

namespace {

// The window of a handle, or null with ERROR_INVALID_WINDOW_HANDLE as the last error.
Window* windowOrError(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

}  // namespace

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = windowOrError(hwnd);
    if (!w) return FALSE;
    // Sent directly rather than queued, so painting is finished on return; a window with nothing
    // to paint gets no message.
    if (w->needsPaint()) sendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return findWindow(hwnd) ? TRUE : FALSE; }

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL WINAPI IsZoomed(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w && w->maximized ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w && w->visible ? TRUE : FALSE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = windowOrError(hwnd);
    if (!w) return FALSE;
    if (!rect) {
        setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = w->clientRect();
    return TRUE;
}

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
    Window* w = windowOrError(hwnd);
    if (!w) return FALSE;
    w->title = std::u16string(wideView(text));
    trace("title " + toUtf8(w->title));
    backend().titleChanged(*w);
    return TRUE;
}

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    Window* w = windowOrError(hwnd);
    if (!w) return 0;
    // Ensures room for the terminator, so maxCount - 1 below cannot be negative.
    if (!buffer || maxCount <= 0) return 0;
    // A 10-unit title with maxCount 5 gives 4 units and the terminator, and returns 4; maxCount 1
    // gives an empty string.
    int n = std::min<int>(int(w->title.size()), maxCount - 1);
    std::copy_n(w->title.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Stock icons and cursors are identified by their resource number; nothing else is loadable.
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    if (instance || !IS_INTRESOURCE(name)) return nullptr;
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    // The handle is a made-up number, not a pointer: 32512 (0x7F00) becomes 0x47F00. Cursors use
    // base 0x50000, so the two kinds never share a value.
    return id >= 32512 && id <= 32518 ? reinterpret_cast<HICON>(0x40000 + id) : nullptr;
}

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (instance || !IS_INTRESOURCE(name)) return nullptr;
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    return id >= 32512 && id <= 32651 ? reinterpret_cast<HCURSOR>(0x50000 + id) : nullptr;
}
