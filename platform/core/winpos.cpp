// Window positions, activation, focus, capture and key state: the window manager's side of
// SetWindowPos, ShowWindow's activation, SetFocus, SetCapture and GetKeyState, with the messages
// the platform documents for each, in its order.
#include <algorithm>
#include <array>

#include "backend/backend.h"
#include "queue.h"
#include "window.h"

namespace win32 {

namespace {

// The three windows that input state refers to, null when there is none. They are raw handles, so
// forgetWindow must clear them when a window goes.
HWND active = nullptr;
HWND focus = nullptr;
HWND capture = nullptr;

// Per virtual key: bit 0x80 down, bit 0x01 toggled (GetKeyState's layout, before widening).
std::array<unsigned char, 256> keys{};
// Updated when a message is posted, whereas `keys` follows messages as they are taken. The two
// differ while input is still queued.
std::array<unsigned char, 256> asyncKeys{};

// Limit for a window's width and height, which also bounds the surface allocated for it. Positions
// may reach four times this value in either direction.
constexpr int kMaxSize = 16384;

}  // namespace

int systemMetric(int index) {
    // These values stand unless the backend's screenSize replaces them.
    int screenW = 1920, screenH = 1080;
    backend().screenSize(screenW, screenH);
    // The frame of a sizable window: the sizing border plus the padding around it, as the
    // platform's default theme at 96 DPI draws it.
    constexpr int kSizeFrame = 4, kPadded = 4;
    switch (index) {
        case SM_CXSCREEN: case SM_CXFULLSCREEN: case SM_CXVIRTUALSCREEN: return screenW;
        case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return screenH;
        // The screen height less the 23 pixels of a caption.
        case SM_CYFULLSCREEN: return screenH - 23;
        case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
        case SM_CYCAPTION: return 23;
        case SM_CXBORDER: case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
        case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 20;
        case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: case SM_CMONITORS: return 1;
        case SM_CMOUSEBUTTONS: return 3;
        case SM_CXMIN: case SM_CXMINTRACK: return 136;
        case SM_CYMIN: case SM_CYMINTRACK: return 39;
        case SM_CXSIZE: return 36;
        case SM_CYSIZE: return 22;
        case SM_CXFRAME: case SM_CYFRAME: return kSizeFrame;
        case SM_CXPADDEDBORDER: return kPadded;
        case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
        // For a screen 1920 wide this gives 1920 + 2 * 8 + 4 = 1940.
        case SM_CXMAXTRACK: return screenW + 2 * (kSizeFrame + kPadded) + 4;
        case SM_CYMAXTRACK: return screenH + 2 * (kSizeFrame + kPadded) + 4;
        // A minimised window's own rectangle, far off the screen (see GetWindowRect).
        case SM_CXMINIMIZED: return 160;
        case SM_CYMINIMIZED: return 28;
        case SM_CXMAXIMIZED: return screenW + 2 * (kSizeFrame + kPadded);
        case SM_CYMAXIMIZED: return screenH + 2 * (kSizeFrame + kPadded);
        default: return 0;
    }
}

// Picks one border width for all four sides, the sizing frame winning over the dialog frame and
// that over the thin border, then adds caption and menu to the top only. A sizable window with a
// caption has 8 on three sides and 8 + 23 = 31 on top; a menu makes that 51.
RECT frameInsets(DWORD style, DWORD exStyle, bool menu) {
    int f = 0;
    if (style & WS_THICKFRAME) f = systemMetric(SM_CXSIZEFRAME) + systemMetric(SM_CXPADDEDBORDER);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) f = systemMetric(SM_CXFIXEDFRAME);
    else if (style & WS_BORDER) f = systemMetric(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE) f += 2;
    RECT r{f, f, f, f};
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Testing for either alone would
    // give a caption to windows that merely have a border.
    if ((style & WS_CAPTION) == WS_CAPTION) r.top += systemMetric(SM_CYCAPTION);
    if (menu) r.top += systemMetric(SM_CYMENU);
    return r;
}

// Runs in fixed stages: propose the rectangle, let the program change it, work out the client
// area, store everything, then activate and report. Any message may destroy the window, so the
// pointer is looked up again after each one that is followed by further use.
bool setWindowPos(HWND hwnd, int x, int y, int cx, int cy, UINT flags, bool stateChanged) {
    Window* w = findWindow(hwnd);
    if (!w) return false;
    const RECT old = w->windowRect();
    const POINT oldOrigin = w->clientOrigin();
    const int oldW = w->width, oldH = w->height;
    // The two client flags are results computed below, so whatever the caller passed for them is
    // dropped.
    WINDOWPOS pos{hwnd, nullptr, x, y, cx, cy, flags & ~UINT(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)};
    // Parameters that the flags declare unused are replaced by the current values, so the handler
    // sees a real rectangle and the later code needs no special case.
    if (flags & SWP_NOMOVE) pos.x = old.left, pos.y = old.top;
    if (flags & SWP_NOSIZE) pos.cx = old.right - old.left, pos.cy = old.bottom - old.top;
    if (!(flags & SWP_NOSENDCHANGING)) {
        sendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = findWindow(hwnd))) return false;
    }
    // Clamped after the handler has run, because it may have written anything into the structure.
    pos.cx = std::clamp(pos.cx, 0, kMaxSize);
    pos.cy = std::clamp(pos.cy, 0, kMaxSize);
    pos.x = std::clamp(pos.x, -kMaxSize * 4, kMaxSize * 4);
    pos.y = std::clamp(pos.y, -kMaxSize * 4, kMaxSize * 4);

    // The new client area: the program's WM_NCCALCSIZE (DefWindowProcW takes the frame off).
    RECT frame = w->frame;
    int clientW = w->width, clientH = w->height;
    // True when the size may change, or when SWP_FRAMECHANGED asks for the frame to be worked out
    // again at the same size. Otherwise the present frame and client size are kept.
    if ((pos.flags & (SWP_NOSIZE | SWP_FRAMECHANGED)) != SWP_NOSIZE) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = RECT{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
        // On entry the three rectangles are the new window, the old window and the old client
        // area. The handler overwrites the first with the new client area.
        params.rgrc[1] = old;
        params.rgrc[2] = RECT{oldOrigin.x, oldOrigin.y, oldOrigin.x + oldW, oldOrigin.y + oldH};
        params.lppos = &pos;
        sendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!(w = findWindow(hwnd))) return false;
        const RECT& c = params.rgrc[0];
        // The answer is forced to fit inside the window, so a bad one cannot give a negative size
        // or inset.
        clientW = std::clamp<int>(c.right - c.left, 0, pos.cx);
        clientH = std::clamp<int>(c.bottom - c.top, 0, pos.cy);
        frame = RECT{std::clamp<LONG>(c.left - pos.x, 0, pos.cx - clientW), std::clamp<LONG>(c.top - pos.y, 0, pos.cy - clientH), 0, 0};
        // Right and bottom take what remains, so insets and client size add up to the window
        // exactly: 816 wide with a client of 800 and left 8 leaves right 8.
        frame.right = pos.cx - clientW - frame.left;
        frame.bottom = pos.cy - clientH - frame.top;
    }
    // Stored without testing SWP_NOMOVE, since `pos` already holds the old corner in that case.
    // The frame must be in place before clientOrigin is asked below.
    w->x = pos.x;
    w->y = pos.y;
    w->frame = frame;
    if (clientW != oldW || clientH != oldH) setClientSize(*w, clientW, clientH);
    const POINT origin = w->clientOrigin();
    // Tells the final message what did not change. A changed show state counts as a size change
    // even when the numbers are equal.
    if (clientW == oldW && clientH == oldH && !stateChanged) pos.flags |= SWP_NOCLIENTSIZE;
    if (origin.x == oldOrigin.x && origin.y == oldOrigin.y) pos.flags |= SWP_NOCLIENTMOVE;
    const bool shown = (pos.flags & SWP_SHOWWINDOW) && !w->visible;
    const bool hidden = (pos.flags & SWP_HIDEWINDOW) && w->visible;
    if (shown) {
        // Set before the activation test below, which passes over hidden windows. The whole client
        // area is marked for a first paint.
        w->visible = true;
        invalidate(*w, nullptr, true);
    }
    if (hidden) w->visible = false;
    if (!(pos.flags & SWP_NOACTIVATE) && w->visible) {
        activate(hwnd);
        if (!(w = findWindow(hwnd))) return false;
    }
    // Sent last, when position, size, visibility and activation are settled, so a handler that
    // queries the window sees the new state.
    sendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return findWindow(hwnd) != nullptr;
}

bool showWindow(HWND hwnd, int cmd) {
    Window* w = findWindow(hwnd);
    if (!w) return false;
    const bool wasVisible = w->visible;
    // Hiding ignores the minimised and maximised state. The program is told first, then the window
    // is hidden, and then activation or focus is given up.
    if (cmd == SW_HIDE) {
        if (!wasVisible) return false;
        sendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
        setWindowPos(hwnd, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (active == hwnd) activate(nullptr);
        else if (focus == hwnd) setFocusTo(nullptr);
        // The handlers may have destroyed the window, so the backend is told only if it can still
        // be found.
        if (Window* again = findWindow(hwnd)) backend().visibilityChanged(*again);
        return true;
    }
    constexpr int kForceMinimize = 11;
    const bool minimize = cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE || cmd == kForceMinimize;
    // Commands that show or minimise without making the window active; SW_SHOWMINIMIZED is not
    // among them.
    const bool activates = !(cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWNA || cmd == SW_SHOWMINNOACTIVE ||
                             cmd == SW_MINIMIZE || cmd == kForceMinimize);
    bool newMin = w->minimized, newMax = w->maximized;
    if (minimize) {
        newMin = true;
    } else if (cmd == SW_SHOWMAXIMIZED) {
        newMin = false, newMax = true;
    } else if (cmd == SW_RESTORE) {
        // A minimised window comes back as it was before, maximised or not.
        if (newMin) newMin = false;
        else newMax = false;
    } else if (cmd != SW_SHOW && cmd != SW_SHOWNA) {
        newMin = false, newMax = false;  // SW_SHOWNORMAL, SW_SHOWDEFAULT, SW_SHOWNOACTIVATE
    }
    const bool stateChanged = newMin != w->minimized || newMax != w->maximized;
    // Nothing would change, so no messages are sent. A visible but inactive window still goes on
    // when the command activates.
    if (wasVisible && !stateChanged && (!activates || active == hwnd)) return true;
    if (!wasVisible) {
        sendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = findWindow(hwnd))) return false;
    }
    // A window coming back from its icon is painted anew, erased.
    if (w->minimized && !newMin) invalidate(*w, nullptr, true);
    // Written before setWindowPos, so handlers see the new state. The change can then no longer be
    // read from the window, which is why it is passed as `stateChanged`.
    w->minimized = newMin;
    w->maximized = newMax;
    UINT flags = SWP_NOZORDER | (wasVisible ? 0 : SWP_SHOWWINDOW) | (activates ? 0 : SWP_NOACTIVATE) |
                 (stateChanged ? 0 : SWP_NOSIZE | SWP_NOMOVE);
    // The rectangle is the current one. On a state change it goes without SWP_NOSIZE and
    // SWP_NOMOVE, so the frame is calculated anew and the program can substitute another rectangle
    // in WM_WINDOWPOSCHANGING.
    const RECT r = w->windowRect();
    if (!setWindowPos(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, flags, stateChanged)) return wasVisible;
    // SW_SHOWMINIMIZED leaves the window active; these two commands do not.
    if (newMin && (cmd == SW_MINIMIZE || cmd == kForceMinimize) && active == hwnd) activate(nullptr);
    // A minimised window does not keep the keyboard; one restored while active gets it back.
    if (newMin && focus == hwnd) setFocusTo(nullptr);
    // Needed because activate returns at once for a window that is already active, so no
    // WM_ACTIVATE would bring the focus back.
    if (!newMin && activates && active == hwnd && !focus) setFocusTo(hwnd);
    if (Window* again = findWindow(hwnd)) backend().visibilityChanged(*again);
    return wasVisible;
}

HWND activeWindow() { return active; }
HWND focusWindow() { return focus; }
HWND captureWindow() { return capture; }

// Passes activation on, the old window hearing of it before the new one. Null deactivates the
// application; an unknown handle is ignored.
void activate(HWND hwnd) {
    if (hwnd && !findWindow(hwnd)) return;
    if (hwnd == active) return;
    const HWND previous = active;
    // Changed before any message goes out, so a handler that asks sees the new window, and one
    // that activates the same window again returns early instead of recursing.
    active = hwnd;
    if (previous && findWindow(previous)) {
        sendMessage(previous, WM_NCACTIVATE, FALSE, 0);
        sendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, findWindow(previous)->minimized ? 1 : 0),
                    reinterpret_cast<LPARAM>(hwnd));
        if (!hwnd) sendMessage(previous, WM_ACTIVATEAPP, FALSE, 0);
    }
    if (!hwnd) {
        // No window of ours is active: none keeps the keyboard.
        if (focus) setFocusTo(nullptr);
        return;
    }
    // With no window active before, the application as a whole is becoming active.
    if (!previous) sendMessage(hwnd, WM_ACTIVATEAPP, TRUE, 0);
    if (active != hwnd) return;  // the application activated another window meanwhile
    sendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    // The handler may have activated another window or destroyed this one, and either ends the
    // sequence.
    if (active != hwnd || !findWindow(hwnd)) return;
    // DefWindowProcW gives the focus to a window activated other than minimised.
    sendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, findWindow(hwnd)->minimized ? 1 : 0), reinterpret_cast<LPARAM>(previous));
}

// The new focus is stored before the messages. WM_KILLFOCUS names the window gaining the focus,
// WM_SETFOCUS the one that lost it.
void setFocusTo(HWND hwnd) {
    if (hwnd && !findWindow(hwnd)) return;
    if (hwnd == focus) return;
    const HWND previous = focus;
    focus = hwnd;
    if (previous && findWindow(previous)) sendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // Checked again because the WM_KILLFOCUS handler may have moved the focus elsewhere; then this
    // window must not be told it has it.
    if (hwnd && focus == hwnd && findWindow(hwnd)) sendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

// Only the window losing the capture is told, with the new holder in lParam. Null releases the
// capture.
void setCaptureWindow(HWND hwnd) {
    if (hwnd == capture) return;
    const HWND previous = capture;
    capture = hwnd;
    if (previous && findWindow(previous)) sendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
}

// Sends no messages, unlike activate and setFocusTo, and picks no successor.
void forgetWindow(HWND hwnd) {
    if (active == hwnd) active = nullptr;
    if (focus == hwnd) focus = nullptr;
    if (capture == hwnd) capture = nullptr;
}

namespace {

// Applies one input message to a key table; other messages leave it alone. From 0x00 a press gives
// 0x81, auto-repeat keeps it, and release gives 0x01. The next press gives 0x80 and its release
// 0x00.
void noteKey(std::array<unsigned char, 256>& table, const MSG& msg) {
    auto set = [&](int vk, bool down) {
        unsigned char& k = table[size_t(vk & 0xFF)];
        if (down && !(k & 0x80)) k ^= 0x01;  // a fresh press toggles
        k = down ? (k | 0x80) : (k & ~0x80);
    };
    switch (msg.message) {
        case WM_KEYDOWN: case WM_SYSKEYDOWN: case WM_KEYUP: case WM_SYSKEYUP: {
            const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
            const int vk = int(msg.wParam & 0xFF);
            set(vk, down);
            // The left and right modifier keys are also the generic one, and the other way round.
            if (vk == VK_SHIFT || vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT, down);
            // Setting the generic key a second time is harmless: its down bit is already set, so
            // the toggle bit does not flip again.
            if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL, down);
            if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU, down);
            break;
        }
        case WM_LBUTTONDOWN: set(VK_LBUTTON, true); break;
        case WM_LBUTTONUP: set(VK_LBUTTON, false); break;
        case WM_RBUTTONDOWN: set(VK_RBUTTON, true); break;
        case WM_RBUTTONUP: set(VK_RBUTTON, false); break;
        case WM_MBUTTONDOWN: set(VK_MBUTTON, true); break;
        case WM_MBUTTONUP: set(VK_MBUTTON, false); break;
        default: break;
    }
}

}  // namespace

void noteInput(const MSG& msg) { noteKey(keys, msg); }
void notePostedInput(const MSG& msg) { noteKey(asyncKeys, msg); }

short keyState(int vk) {
    const unsigned char k = keys[size_t(vk & 0xFF)];
    // Bit 0x8000 makes the short negative while the key is down, and the lowest bit is the toggle:
    // a pressed and toggled key gives 0x8001.
    return short((k & 0x80 ? 0x8000 : 0) | (k & 0x01));
}

// Reports only whether the key is down; the toggle bit is left out.
short asyncKeyState(int vk) { return short(asyncKeys[size_t(vk & 0xFF)] & 0x80 ? 0x8000 : 0); }

}  // namespace win32
