// Window classes and windows: registration, creation, showing, destruction, titles.
#include <windows.h>

#include <algorithm>
#include <string>

#include "backend/backend.h"
#include "core/menu.h"
#include "core/queue.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"

using namespace win32;

ATOM WINAPI RegisterClassW(const WNDCLASSW* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return 0;
    WindowClass cls;
    cls.name = std::u16string(wideView(wc->lpszClassName));
    cls.style = wc->style;
    cls.proc = wc->lpfnWndProc;
    cls.instance = wc->hInstance;
    cls.icon = wc->hIcon;
    cls.cursor = wc->hCursor;
    cls.background = wc->hbrBackground;
    if (wc->lpszMenuName && IS_INTRESOURCE(wc->lpszMenuName))
        cls.menuId = int(reinterpret_cast<uintptr_t>(wc->lpszMenuName));
    static ATOM nextAtom = 0xC000;
    if (!addClass(std::move(cls))) return 0;
    return nextAtom++;
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
    if (!className || IS_INTRESOURCE(className)) return FALSE;
    return removeClass(wideView(className)) ? TRUE : FALSE;
}

HWND WINAPI CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    if (!className || IS_INTRESOURCE(className)) return nullptr;
    // A window the display destroys is destroyed here as by DestroyWindow.
    setWindowDestroyer([](HWND hwnd) { DestroyWindow(hwnd); });
    const WindowClass* cls = findClass(wideView(className));
    if (!cls) return nullptr;
    auto window = std::make_unique<Window>();
    window->cls = *cls;
    window->title = std::u16string(wideView(windowName));
    window->style = style;
    int w = width, h = height;
    if (w == CW_USEDEFAULT || h == CW_USEDEFAULT || w <= 0 || h <= 0) backend().defaultClientSize(w, h);
    window->width = std::min(w, 16384);
    window->height = std::min(h, 16384);
    window->surface.resize(window->width, window->height, 0xFFFFFFFFu);
    window->menu = menu ? menu : (cls->menuId >= 0 ? LoadMenuW(cls->instance, MAKEINTRESOURCEW(cls->menuId)) : nullptr);
    HWND hwnd = addWindow(std::move(window));
    Window* created = findWindow(hwnd);
    trace("window " + toUtf8(created->cls.name));
    trace("title " + toUtf8(created->title));
    if (const Menu* bar = findMenu(created->menu)) trace("menu bar " + describeMenu(bar->items));
    backend().windowCreated(*created);

    CREATESTRUCTW cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = created->menu;
    cs.hwndParent = parent;
    cs.cx = created->width;
    cs.cy = created->height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    if (sendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    return findWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    sendMessage(hwnd, WM_DESTROY, 0, 0);
    sendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = findWindow(hwnd);
    if (!w) return TRUE;  // destroyed again from inside its own WM_DESTROY
    w->destroyed = true;
    w->timers.clear();
    if (w->menu) DestroyMenu(w->menu);
    backend().windowDestroyed(*w);
    trace("destroyed " + toUtf8(w->cls.name));
    // Messages still queued for the window are dropped.
    auto& posted = messageQueue().posted;
    for (auto it = posted.begin(); it != posted.end();) it = it->hwnd == hwnd ? posted.erase(it) : it + 1;
    removeWindow(hwnd);
    return TRUE;
}

BOOL WINAPI ShowWindow(HWND hwnd, int cmdShow) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    BOOL wasVisible = w->visible ? TRUE : FALSE;
    if (cmdShow == SW_HIDE) {
        w->visible = false;
        backend().visibilityChanged(*w);
        return wasVisible;
    }
    bool minimize = cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINNOACTIVE;
    bool firstShow = !w->visible;
    bool wasMaximized = w->maximized;
    w->visible = true;
    if (cmdShow == SW_SHOWMAXIMIZED) w->maximized = true;
    // Restoring a minimised window brings back the size it had, maximised or not.
    if (cmdShow == SW_SHOWNORMAL || (cmdShow == SW_RESTORE && !w->minimized)) w->maximized = false;
    if (firstShow) {
        w->minimized = minimize;
        if (minimize) sendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        else sendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(w->width, w->height));
        if (Window* again = findWindow(hwnd)) {
            invalidate(*again, nullptr, true);
            backend().visibilityChanged(*again);
        }
    } else {
        setMinimized(*w, minimize);
        // A change between maximised and normal size is the backend's to carry out; the new
        // client size comes back through resizeClient.
        if (Window* again = findWindow(hwnd); again && again->maximized != wasMaximized) backend().visibilityChanged(*again);
    }
    return wasVisible;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    if (w->needsPaint()) sendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return findWindow(hwnd) ? TRUE : FALSE; }

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = findWindow(hwnd);
    return w && w->minimized ? TRUE : FALSE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    Window* w = findWindow(hwnd);
    if (!w || !rect) return FALSE;
    *rect = w->clientRect();
    return TRUE;
}

BOOL WINAPI SetWindowTextW(HWND hwnd, LPCWSTR text) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    w->title = std::u16string(wideView(text));
    trace("title " + toUtf8(w->title));
    backend().titleChanged(*w);
    return TRUE;
}

int WINAPI GetWindowTextW(HWND hwnd, LPWSTR buffer, int maxCount) {
    Window* w = findWindow(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
    int n = std::min<int>(int(w->title.size()), maxCount - 1);
    std::copy_n(w->title.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

// Stock icons and cursors are identified by their resource number; nothing else is loadable.
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    if (instance || !IS_INTRESOURCE(name)) return nullptr;
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    return id >= 32512 && id <= 32518 ? reinterpret_cast<HICON>(0x40000 + id) : nullptr;
}

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    if (instance || !IS_INTRESOURCE(name)) return nullptr;
    uintptr_t id = reinterpret_cast<uintptr_t>(name);
    return id >= 32512 && id <= 32651 ? reinterpret_cast<HCURSOR>(0x50000 + id) : nullptr;
}
