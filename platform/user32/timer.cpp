// Window timers. WM_TIMER is made up by the queue when a timer is due and nothing else waits,
// and a timer that falls due again before its message was taken still yields one message.
#include <windows.h>

#include <algorithm>

#include "core/window.h"

using namespace win32;

UINT_PTR WINAPI SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    Window* w = findWindow(hwnd);
    if (!w) return 0;
    // The platform clamps the interval to at least 10 ms and at most about 24.8 days.
    elapse = std::clamp<UINT>(elapse, 10, 0x7FFFFFFF);
    auto it = std::find_if(w->timers.begin(), w->timers.end(), [&](const Timer& t) { return t.id == id; });
    Timer& t = it != w->timers.end() ? *it : w->timers.emplace_back();
    t.id = id;
    t.elapse = elapse;
    t.proc = proc;
    t.due = tickClock() + elapse;
    t.pending = false;
    return id ? id : 1;
}

BOOL WINAPI KillTimer(HWND hwnd, UINT_PTR id) {
    Window* w = findWindow(hwnd);
    if (!w) return FALSE;
    auto it = std::find_if(w->timers.begin(), w->timers.end(), [&](const Timer& t) { return t.id == id; });
    if (it == w->timers.end()) return FALSE;
    w->timers.erase(it);
    return TRUE;
}
