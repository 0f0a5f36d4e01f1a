/*
 * Holds the tables of windows and window classes and does the bookkeeping of sizes, surfaces and
 * update regions. Handles are resolved through findWindow, which hides windows marked destroyed.
 * Invalidated areas are merged into one bounding rectangle per window, which the message queue
 * turns into paints until validate clears it. setClientSize changes state without sending
 * messages, whereas resizeClient, moveClient and setMinimized go through the functions that do
 * send them.
 */
#include "window.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "backend/backend.h"
#include "handles.h"
#include "queue.h"

namespace win32 {

namespace {

HandleTable<Window>& windows() {
    static auto* table = new HandleTable<Window>(0x10010);
    return *table;
}

// The transparent comparator lets a string view be looked up without building a string. Map nodes
// do not move, so a pointer from findClass holds until that class is removed.
std::map<std::u16string, WindowClass, std::less<>>& classes() {
    static auto* table = new std::map<std::u16string, WindowClass, std::less<>>();
    return *table;
}

// The bounding box of both, including any gap: {0,0,10,10} and {50,50,60,60} give {0,0,60,60}.
RECT unite(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

void PixelBuffer::resize(int w, int h, uint32_t fill) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width && h == height) return;
    std::vector<uint32_t> next(size_t(w) * size_t(h), fill);
    int cw = std::min(w, width), ch = std::min(h, height);
    // Copied row by row, because the row length differs between the old and the new buffer. Pixels
    // outside the overlap keep the fill value.
    for (int y = 0; y < ch; ++y) std::copy_n(pixels.data() + size_t(y) * width, cw, next.data() + size_t(y) * w);
    pixels = std::move(next);
    width = w;
    height = h;
}

Window* findWindow(HWND hwnd) {
    Window* w = windows().find(reinterpret_cast<uintptr_t>(hwnd));
    return w && !w->destroyed ? w : nullptr;
}

// The table takes ownership. The raw pointer is kept because the handle is known only after the
// window has been moved in.
HWND addWindow(std::unique_ptr<Window> window) {
    Window* raw = window.get();
    raw->handle = reinterpret_cast<HWND>(windows().add(std::move(window)));
    return raw->handle;
}

// Hands ownership back to the caller, so pointers obtained from findWindow or allWindows stay
// usable only while that result lives.
std::unique_ptr<Window> removeWindow(HWND hwnd) { return windows().remove(reinterpret_cast<uintptr_t>(hwnd)); }

std::vector<Window*> allWindows() {
    std::vector<Window*> out;
    windows().forEach([&](uintptr_t, Window& w) {
        if (!w.destroyed) out.push_back(&w);
    });
    // Sorting by handle gives a fixed order, in which paints and timers are then looked for.
    std::sort(out.begin(), out.end(), [](Window* a, Window* b) { return a->handle < b->handle; });
    return out;
}

const WindowClass* findClass(std::u16string_view name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : &it->second;
}

bool addClass(WindowClass cls) {
    if (cls.name.empty() || findClass(cls.name)) return false;
    // The key is a separate copy, since the class that holds the name is moved in the same call.
    std::u16string key = cls.name;
    classes().emplace(std::move(key), std::move(cls));
    return true;
}

bool removeClass(std::u16string_view name) {
    auto it = classes().find(name);
    if (it == classes().end()) return false;
    classes().erase(it);
    return true;
}

// Clips the rectangle to the client area before merging it, so a pending update stays inside the
// surface.
void invalidate(Window& window, const RECT* rect, bool erase) {
    RECT r = window.clientRect();
    if (rect) {
        r.left = std::max(rect->left, r.left);
        r.top = std::max(rect->top, r.top);
        r.right = std::min(rect->right, r.right);
        r.bottom = std::min(rect->bottom, r.bottom);
    }
    if (r.left >= r.right || r.top >= r.bottom) {
        // Nothing to repaint, but an erase request still sticks to a pending update.
        if (window.hasUpdate && erase) window.updateErase = true;
        return;
    }
    window.update = window.hasUpdate ? unite(window.update, r) : r;
    window.hasUpdate = true;
    if (erase) window.updateErase = true;
}

void validate(Window& window) {
    window.hasUpdate = false;
    window.updateErase = false;
    window.update = RECT{};
}

void setClientSize(Window& window, int width, int height) {
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    if (width == window.width && height == window.height) return;
    int oldW = window.width, oldH = window.height;
    window.width = width;
    window.height = height;
    window.surface.resize(width, height, 0xFFFFFFFFu);
    if (window.hasUpdate) {
        // Keep the pending update inside the new client area.
        RECT u = window.update;
        // Cleared first, so that the clipped rectangle replaces the old one instead of being
        // united with it.
        window.hasUpdate = false;
        invalidate(window, &u, window.updateErase);
    }
    // Despite the names, these are also true when the window shrinks; the redraw styles apply in
    // both directions.
    bool wider = width != oldW, taller = height != oldH;
    if ((wider && (window.cls.style & CS_HREDRAW)) || (taller && (window.cls.style & CS_VREDRAW))) {
        invalidate(window, nullptr, true);
    } else {
        // Only the newly exposed strips need painting.
        RECT right{oldW, 0, width, height}, bottom{0, oldH, width, height};
        // Growing from 100x50 to 120x50 gives the right strip {100,0,120,50} and an empty bottom
        // one. Shrinking makes a strip empty, and invalidate adds no area for it.
        invalidate(window, &right, true);
        invalidate(window, &bottom, true);
    }
}

// setWindowPos wants the outer size, so the current insets are added: client 800x600 with insets
// 8, 31, 8, 8 asks for 816x639. An unchanged size returns early and sends no messages.
void resizeClient(Window& window, int width, int height) {
    width = std::clamp(width, 0, 16384);
    height = std::clamp(height, 0, 16384);
    if (width == window.width && height == window.height) return;
    const RECT& f = window.frame;
    setWindowPos(window.handle, 0, 0, f.left + width + f.right, f.top + height + f.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void moveClient(Window& window, int screenX, int screenY) {
    const POINT origin = window.clientOrigin();
    if (origin.x == screenX && origin.y == screenY) return;
    setWindowPos(window.handle, screenX - window.frame.left, screenY - window.frame.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void setMinimized(Window& window, bool minimized) {
    if (window.minimized == minimized) return;
    showWindow(window.handle, minimized ? SW_MINIMIZE : SW_RESTORE);
}

void surfaceChanged(Window& window) { backend().present(window); }

uint64_t tickClock() {
    using namespace std::chrono;
    // The first call fixes the zero point. A steady clock keeps timer deadlines unaffected by
    // changes to the system time.
    static const steady_clock::time_point start = steady_clock::now();
    return uint64_t(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace win32
