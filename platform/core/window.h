// Windows as the window manager of this layer keeps them: class data, client size, the
// window surface (the pixels everything draws into), the update region and the timers.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace win32 {

// Premultiplied ARGB32 pixels, one row after another: top row first, or for a bottom-up device
// independent bitmap (whose bits a program reads and writes as the platform lays them out) the
// bottom row first.
struct PixelBuffer {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    bool bottomUp = false;

    void resize(int w, int h, uint32_t fill);
    uint32_t* row(int y) { return pixels.data() + size_t(bottomUp ? height - 1 - y : y) * size_t(width); }
    // The first row's start and the step to the next row, in pixels (negative when bottom-up).
    uint32_t* top() { return row(0); }
    long stride() const { return bottomUp ? -long(width) : long(width); }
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
    int windowExtra = 0;  // cbWndExtra: bytes of window data after the fixed ones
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
    WNDPROC proc = nullptr;  // the class's procedure, or what subclassing put in its place
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = nullptr;
    HWND parent = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;  // the class's cbWndExtra bytes, zeroed at creation
    int x = 0;  // the window rectangle's top-left corner on the screen
    int y = 0;
    RECT frame{};  // the non-client insets on each side of the client area (WM_NCCALCSIZE)
    int width = 0;  // client size
    int height = 0;
    PixelBuffer surface;
    bool hasUpdate = false;
    RECT update{};  // bounding rectangle of everything invalidated since the last paint
    bool updateErase = false;
    bool visible = false;
    bool minimized = false;
    bool maximized = false;
    bool destroying = false;  // DestroyWindow is sending its messages
    bool destroyed = false;
    HMENU menu = nullptr;
    std::vector<Timer> timers;
    void* backendData = nullptr;

    RECT clientRect() const { return RECT{0, 0, width, height}; }
    // The window rectangle in screen coordinates, and where the client area's origin is on screen.
    RECT windowRect() const { return RECT{x, y, x + frame.left + width + frame.right, y + frame.top + height + frame.bottom}; }
    POINT clientOrigin() const { return POINT{x + frame.left, y + frame.top}; }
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
// Sets the client size and the surface with it; the class redraw styles decide how much is
// invalidated. No messages: the callers send them.
void setClientSize(Window& window, int width, int height);
// Sets a new client size as the user's resizing does: WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, the
// surface follows, WM_WINDOWPOSCHANGED (whose default handling sends WM_SIZE), and the class
// redraw styles decide how much is repainted. Called by the backends.
void resizeClient(Window& window, int width, int height);
// The client area's origin moved on the screen (the user or the window manager moved the window):
// the same messages, and WM_MOVE through the default handling.
void moveClient(Window& window, int screenX, int screenY);
// Minimises or restores the window as the user or ShowWindow asks.
void setMinimized(Window& window, bool minimized);

// ShowWindow: the show state and visibility with their messages (WM_SHOWWINDOW when the
// visibility changes, then the position change with activation). Returns whether the window was
// visible before.
bool showWindow(HWND hwnd, int cmdShow);
// Moves and sizes a window as SetWindowPos does, with its message sequence: WM_WINDOWPOSCHANGING
// (which may change the request), WM_NCCALCSIZE when the size changes, WM_WINDOWPOSCHANGED. x, y,
// cx, cy are the window rectangle's; `stateChanged` says that the show state (minimised,
// maximised) changed, which counts as a change of the client size. Returns false when the window
// is gone afterwards.
bool setWindowPos(HWND hwnd, int x, int y, int cx, int cy, UINT flags, bool stateChanged = false);
// The non-client insets that a window of this style has (AdjustWindowRectEx's frame).
RECT frameInsets(DWORD style, DWORD exStyle, bool menu);

// Activation and keyboard focus, with their messages: WM_NCACTIVATE and WM_ACTIVATE (and
// WM_ACTIVATEAPP when the application's first window becomes active or its last one inactive);
// WM_KILLFOCUS and WM_SETFOCUS.
HWND activeWindow();
HWND focusWindow();
void activate(HWND hwnd);    // null: no window of the application is active
void setFocusTo(HWND hwnd);  // null: no window has the focus
// Forgets a destroyed window as the active, focus or capture window.
void forgetWindow(HWND hwnd);

// The mouse capture window, and the keys held as the input messages tell (GetKeyState).
HWND captureWindow();
void setCaptureWindow(HWND hwnd);
// Updates the key state from an input message as it is taken from the queue (GetKeyState), and
// as it is posted (GetAsyncKeyState: the state of the keys now, not as of the current message).
void noteInput(const MSG& msg);
void notePostedInput(const MSG& msg);
short keyState(int vk);
short asyncKeyState(int vk);

// The screen as the backend reports it, and the metrics that follow from it.
int systemMetric(int index);
// Tells the backend that the window surface changed, so it can show it.
void surfaceChanged(Window& window);

// Milliseconds since an arbitrary start, wrapping at 32 bits where it is reported.
uint64_t tickClock();

}  // namespace win32
