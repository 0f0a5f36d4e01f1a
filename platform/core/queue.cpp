#include "queue.h"

#include <algorithm>
#include <climits>

#include "backend/backend.h"
#include "window.h"

namespace win32 {

MessageQueue& messageQueue() {
    static auto* queue = new MessageQueue();
    return *queue;
}

void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = DWORD(tickClock());
    messageQueue().posted.push_back(msg);
}

LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = findWindow(hwnd);
    if (!w || !w->cls.proc) return 0;
    return w->cls.proc(hwnd, message, wParam, lParam);
}

namespace {

void (*windowDestroyer)(HWND) = nullptr;

void destroyPendingWindows() {
    MessageQueue& q = messageQueue();
    while (!q.destroyedOutside.empty()) {
        HWND hwnd = q.destroyedOutside.back();
        q.destroyedOutside.pop_back();
        if (windowDestroyer && findWindow(hwnd)) windowDestroyer(hwnd);
    }
}

void updateDueTimers() {
    if (!backend().realTimeTimers()) return;
    uint64_t now = tickClock();
    for (Window* w : allWindows()) {
        for (Timer& t : w->timers) {
            if (now >= t.due) {
                t.pending = true;
                t.due = now + std::max<UINT>(t.elapse, 1);
            }
        }
    }
}

}  // namespace

int msUntilNextTimer() {
    if (!backend().realTimeTimers()) return -1;
    uint64_t now = tickClock();
    int64_t best = -1;
    for (Window* w : allWindows()) {
        for (Timer& t : w->timers) {
            int64_t left = t.due > now ? int64_t(t.due - now) : 0;
            if (best < 0 || left < best) best = left;
        }
    }
    return best < 0 ? -1 : int(std::min<int64_t>(best, INT_MAX));
}

void fireAllTimers() {
    for (Window* w : allWindows())
        for (Timer& t : w->timers) t.pending = true;
}

void destroyFromOutside(HWND hwnd) { messageQueue().destroyedOutside.push_back(hwnd); }

void setWindowDestroyer(void (*destroy)(HWND)) { windowDestroyer = destroy; }

bool peekNextMessage(MSG& msg) {
    MessageQueue& q = messageQueue();
    destroyPendingWindows();
    if (!q.posted.empty()) {
        msg = q.posted.front();
        q.posted.pop_front();
        return true;
    }
    if (q.quitPosted) {
        msg = MSG{};
        msg.message = WM_QUIT;
        msg.wParam = WPARAM(q.quitCode);
        q.quitPosted = false;
        return true;
    }
    // Paints come before timers, and both only when nothing is posted.
    for (Window* w : allWindows()) {
        if (w->needsPaint()) {
            msg = MSG{};
            msg.hwnd = w->handle;
            msg.message = WM_PAINT;
            msg.time = DWORD(tickClock());
            return true;
        }
    }
    updateDueTimers();
    for (Window* w : allWindows()) {
        for (Timer& t : w->timers) {
            if (t.pending) {
                t.pending = false;
                msg = MSG{};
                msg.hwnd = w->handle;
                msg.message = WM_TIMER;
                msg.wParam = t.id;
                msg.lParam = reinterpret_cast<LPARAM>(t.proc);
                msg.time = DWORD(tickClock());
                return true;
            }
        }
    }
    return false;
}

bool getNextMessage(MSG& msg) {
    while (!peekNextMessage(msg)) backend().wait(msUntilNextTimer());
    return msg.message != WM_QUIT;
}

}  // namespace win32
