// Windows as the window manager of this layer keeps them: class data, client size, the
// window surface (the pixels everything draws into), the update region and the timers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win32 {

// Premultiplied ARGB32 pixels, one row after another.
struct PixelBuffer {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

    void resize(int w, int h, uint32_t fill);
    uint32_t* row(int y) { return pixels.data() + size_t(y) * size_t(width); }
};

struct WindowClass {
    std::u16string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    int menuId = -1;  // integer menu resource id, or -1 for none
};

struct Timer {
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    uint64_t due = 0;      // real-time deadline in milliseconds of the tick clock
    bool pending = false;  // a WM_TIMER is waiting to be retrieved (at most one: they coalesce)
};

struct Window {
    HWND handle = nullptr;
    WindowClass cls;
    std::u16string title;
    DWORD style = 0;
    int width = 0;  // client size
    int height = 0;
    PixelBuffer surface;
    bool hasUpdate = false;
    RECT update{};  // bounding rectangle of everything invalidated since the last paint
    bool updateErase = false;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool destroyed = false;
    HMENU menu = nullptr;
    std::vector<Timer> timers;
    void* backendData = nullptr;

    RECT clientRect() const { return RECT{0, 0, width, height}; }
    bool needsPaint() const { return hasUpdate && visible && !minimized && !destroyed; }
};

Window* findWindow(HWND hwnd);
HWND addWindow(std::unique_ptr<Window> window);
std::unique_ptr<Window> removeWindow(HWND hwnd);
std::vector<Window*> allWindows();

const WindowClass* findClass(std::u16string_view name);
bool addClass(WindowClass cls);
bool removeClass(std::u16string_view name);

// Adds a rectangle (client coordinates; null means the whole client area) to the update region.
void invalidate(Window& window, const RECT* rect, bool erase);
void validate(Window& window);
// Sets a new client size: the surface follows, WM_SIZE is sent, and the class redraw styles decide
// how much is repainted. Called by the backends when the user resizes the window.
void resizeClient(Window& window, int width, int height);
// Minimises or restores the window as the user or ShowWindow asks.
void setMinimized(Window& window, bool minimized);
// Tells the backend that the window surface changed, so it can show it.
void surfaceChanged(Window& window);

// Milliseconds since an arbitrary start, wrapping at 32 bits where it is reported.
uint64_t tickClock();

}  // namespace win32
