// The message loop and the default window procedure.
#include <windows.h>

#include <algorithm>

#include "backend/backend.h"
#include "core/error.h"
#include "core/queue.h"
#include "core/window.h"

using namespace win32;

namespace {

// Bit 29 of a key message's lParam: the Alt key was down.
constexpr LPARAM kAltDown = LPARAM(1) << 29;

// The character a key makes on a US keyboard layout with the current Shift, Caps Lock and Ctrl
// state (GetKeyState as of the key message); 0 for keys that make none.
WCHAR characterOf(WPARAM vk) {
    const bool shift = keyState(VK_SHIFT) < 0, caps = keyState(VK_CAPITAL) & 1, ctrl = keyState(VK_CONTROL) < 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return WCHAR(vk - 'A' + 1);  // Ctrl+A is 0x01, and so on
        return WCHAR(shift != caps ? vk : vk - 'A' + 'a');
    }
    if (ctrl) return 0;
    if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : WCHAR(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return WCHAR('0' + (vk - VK_NUMPAD0));
    switch (vk) {
        case VK_SPACE: return u' ';
        case VK_RETURN: return u'\r';
        case VK_BACK: return u'\b';
        case VK_TAB: return u'\t';
        case VK_ESCAPE: return 0x1B;
        case VK_MULTIPLY: return u'*';
        case VK_ADD: return u'+';
        case VK_SUBTRACT: return u'-';
        case VK_DECIMAL: return u'.';
        case VK_DIVIDE: return u'/';
        default: return 0;
    }
}

}  // namespace

BOOL WINAPI GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg || (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !findWindow(hwnd))) {
        setLastError(msg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return -1;
    }
    return getNextMessage(*msg, hwnd, filterMin, filterMax) ? TRUE : FALSE;
}

// PM_REMOVE takes the message from the queue, PM_NOREMOVE leaves it there; a WM_PAINT stays until
// the window is validated either way, as on the platform.
BOOL WINAPI PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) return FALSE;
    if (hwnd && hwnd != reinterpret_cast<HWND>(-1) && !findWindow(hwnd)) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // peekMessage takes in the desktop's waiting input itself, without waiting.
    return peekMessage(*msg, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WINAPI WaitMessage(void) {
    MSG msg;
    while (!peekMessage(msg, nullptr, 0, 0, false)) backend().wait(msUntilNextTimer());
    return TRUE;
}

// WM_CHAR (WM_SYSCHAR with Alt) for a key that makes a character: what the desktop's keyboard
// layout made of the press when the backend noted it (UTF-16, a pair of surrogates as two
// messages), otherwise the US layout's character for the key state.
BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    const UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    if (std::u16string text; takeKeyText(msg->hwnd, msg->wParam, text)) {
        for (char16_t c : text) postMessage(msg->hwnd, charMessage, c, msg->lParam);
        return text.empty() ? FALSE : TRUE;
    }
    WCHAR c = characterOf(msg->wParam);
    if (!c) return FALSE;
    postMessage(msg->hwnd, charMessage, c, msg->lParam);
    return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
    if (!msg) return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return sendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd && !findWindow(hwnd)) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    postMessage(hwnd, message, wParam, lParam);
    return TRUE;
}

LRESULT WINAPI SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!findWindow(hwnd)) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return sendMessage(hwnd, message, wParam, lParam);
}

void WINAPI PostQuitMessage(int exitCode) {
    messageQueue().quitPosted = true;
    messageQueue().quitCode = exitCode;
}

LRESULT WINAPI DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE:
            return TRUE;
        case WM_NCCALCSIZE: {
            // The client area is the window rectangle less the frame of the window's style.
            RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
            if (!r) return 0;
            const RECT f = frameInsets(w->style, w->exStyle, w->menu != nullptr);
            r->left += f.left;
            r->top += f.top;
            r->right = std::max(r->left, r->right - f.right);
            r->bottom = std::max(r->top, r->bottom - f.bottom);
            return 0;
        }
        case WM_WINDOWPOSCHANGED: {
            // The default handling tells the window its new place and size.
            const WINDOWPOS* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (!pos) return 0;
            if (!(pos->flags & SWP_NOCLIENTMOVE)) {
                const POINT o = w->clientOrigin();
                sendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
            }
            if (!(pos->flags & SWP_NOCLIENTSIZE) && (w = findWindow(hwnd))) {
                if (w->minimized) sendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
                else sendMessage(hwnd, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(w->width, w->height));
            }
            return 0;
        }
        case WM_NCACTIVATE:
            return TRUE;
        case WM_ACTIVATE:
            // A window activated other than minimised gets the keyboard focus.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) setFocusTo(hwnd);
            return 0;
        case WM_SETCURSOR:
            SetCursor(w->cls.cursor);
            return TRUE;
        case WM_ERASEBKGND: {
            if (!w->cls.background) return 0;
            RECT r = w->clientRect();
            FillRect(reinterpret_cast<HDC>(wParam), &r, w->cls.background);
            return 1;
        }
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE: sendMessage(hwnd, WM_CLOSE, 0, 0); break;
                case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
                case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
                case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
                default: break;
            }
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the window, through the system menu's close command.
            if (wParam == VK_F4 && (lParam & kAltDown)) postMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_SETTEXT:
            return SetWindowTextW(hwnd, reinterpret_cast<LPCWSTR>(lParam));
        case WM_GETTEXT:
            return GetWindowTextW(hwnd, reinterpret_cast<LPWSTR>(lParam), int(wParam));
        default:
            return 0;
    }
}
