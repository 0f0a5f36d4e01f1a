// The message loop and the default window procedure.
#include <windows.h>

#include "backend/backend.h"
#include "core/queue.h"
#include "core/window.h"

using namespace win32;

namespace {

// Bit 29 of a key message's lParam: the Alt key was down.
constexpr LPARAM kAltDown = LPARAM(1) << 29;

WCHAR characterOf(WPARAM vk) {
    if (vk >= '0' && vk <= '9') return WCHAR(vk);
    if (vk >= 'A' && vk <= 'Z') return WCHAR(vk - 'A' + 'a');
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return WCHAR('0' + (vk - VK_NUMPAD0));
    switch (vk) {
        case VK_SPACE: return u' ';
        case VK_RETURN: return u'\r';
        case VK_BACK: return u'\b';
        case VK_TAB: return u'\t';
        case VK_ESCAPE: return 0x1B;
        default: return 0;
    }
}

}  // namespace

BOOL WINAPI GetMessageW(LPMSG msg, HWND, UINT, UINT) {
    if (!msg) return -1;
    return getNextMessage(*msg) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    WCHAR c = characterOf(msg->wParam);
    if (!c) return FALSE;
    postMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, c, msg->lParam);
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
    if (hwnd && !findWindow(hwnd)) return FALSE;
    postMessage(hwnd, message, wParam, lParam);
    return TRUE;
}

LRESULT WINAPI SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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
