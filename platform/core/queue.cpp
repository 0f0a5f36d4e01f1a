/*
 * Keeps one process-wide queue and decides what a message loop gets next. Posted messages come
 * first, then WM_QUIT, then paints and timers, which are made up from window state and not stored.
 * Looking for a message also carries out destructions requested from outside and, once nothing
 * posted matches, polls the backend. Sent messages bypass the queue and call the window procedure
 * directly. Characters noted for key presses wait in a separate list until they are taken.
 */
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
    // The asynchronous key state changes at posting, before the program retrieves the message.
    notePostedInput(msg);
    messageQueue().posted.push_back(msg);
}

// Runs the procedure at once on the caller's stack, so it may destroy windows or send more
// messages before this returns. Callers must look their window up again afterwards. An unknown or
// destroyed window yields 0.
LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = findWindow(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

namespace {

void (*windowDestroyer)(HWND) = nullptr;

void destroyPendingWindows() {
    MessageQueue& q = messageQueue();
    while (!q.destroyedOutside.empty()) {
        HWND hwnd = q.destroyedOutside.back();
        // Popped before the call, because the destroyer sends messages and a nested message loop
        // would otherwise find the same handle again.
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
                // Counted from now and not from the old deadline, so missed intervals collapse
                // into one. With elapse 10 and due 100, a check at 135 sets one pending tick and
                // the next deadline 145. An elapse of 0 counts as 1.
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
            // An overdue timer gives 0, not a negative number, which would be taken for "none
            // found yet".
            int64_t left = t.due > now ? int64_t(t.due - now) : 0;
            if (best < 0 || left < best) best = left;
        }
    }
    return best < 0 ? -1 : int(std::min<int64_t>(best, INT_MAX));
}

namespace {

struct KeyText {
    HWND hwnd;
    WPARAM vk;
    std::u16string text;
};

std::deque<KeyText>& keyTexts() {
    static auto* texts = new std::deque<KeyText>();
    return *texts;
}

}  // namespace

void noteKeyText(HWND hwnd, WPARAM vk, std::u16string text) {
    auto& texts = keyTexts();
    // Bounds the list to 64 entries by dropping the oldest.
    if (texts.size() >= 64) texts.pop_front();  // presses no program translated
    texts.push_back(KeyText{hwnd, vk, std::move(text)});
}

// Finds the oldest entry for this window and key, stepping over entries for others, and removes
// it. On false, the caller's text is left untouched.
bool takeKeyText(HWND hwnd, WPARAM vk, std::u16string& text) {
    auto& texts = keyTexts();
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        if (it->hwnd != hwnd || it->vk != vk) continue;
        text = std::move(it->text);
        texts.erase(it);
        return true;
    }
    return false;
}

void fireAllTimers() {
    for (Window* w : allWindows())
        for (Timer& t : w->timers) t.pending = true;
}

void destroyFromOutside(HWND hwnd) { messageQueue().destroyedOutside.push_back(hwnd); }

void setWindowDestroyer(void (*destroy)(HWND)) { windowDestroyer = destroy; }

namespace {

// Matches a message's window and number against a filter. A null window accepts everything, while
// -1 accepts only messages that have no window.
bool wanted(HWND msgWindow, UINT message, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (hwnd == reinterpret_cast<HWND>(-1) ? msgWindow != nullptr : (hwnd && msgWindow != hwnd)) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

}  // namespace

namespace {

// A posted message, or WM_QUIT, that the filter lets through.
bool peekPosted(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    MessageQueue& q = messageQueue();
    // Done before the search, so that messages posted while a window is being destroyed can be
    // found in this same call.
    destroyPendingWindows();
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!wanted(it->hwnd, it->message, hwnd, filterMin, filterMax)) continue;
        msg = *it;
        if (remove) {
            q.posted.erase(it);
            // Only a message really taken moves the synchronous key state on; a mere look leaves
            // it alone.
            noteInput(msg);
        }
        return true;
    }
    // WM_QUIT has no window: every filter but a window's lets it through.
    if (q.quitPosted && (!hwnd || hwnd == reinterpret_cast<HWND>(-1))) {
        msg = MSG{};
        msg.message = WM_QUIT;
        msg.wParam = WPARAM(q.quitCode);
        msg.time = DWORD(tickClock());
        // The flag is separate from the deque, so messages posted even after the quit request are
        // delivered first.
        if (remove) q.quitPosted = false;
        return true;
    }
    return false;
}

}  // namespace

bool peekMessage(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    if (peekPosted(msg, hwnd, filterMin, filterMax, remove)) return true;
    // Nothing posted: take in what the outside world has sent meanwhile (the desktop's input,
    // exposures, close requests), without waiting, before handing out a paint or a timer. A
    // program whose paints take longer than its timer's interval always has one of those due and
    // would otherwise never see its input nor have its window shown.
    backend().poll();
    if (peekPosted(msg, hwnd, filterMin, filterMax, remove)) return true;
    // Paints come before timers, and both only when nothing is posted.
    for (Window* w : allWindows()) {
        // A paint is not consumed, whatever `remove` says: it is reported again until validate
        // clears the window's update region.
        if (w->needsPaint() && wanted(w->handle, WM_PAINT, hwnd, filterMin, filterMax)) {
            msg = MSG{};
            msg.hwnd = w->handle;
            msg.message = WM_PAINT;
            msg.time = DWORD(tickClock());
            return true;
        }
    }
    // Deadlines are turned into pending ticks only here, after posted messages and paints have had
    // their turn.
    updateDueTimers();
    for (Window* w : allWindows()) {
        if (!wanted(w->handle, WM_TIMER, hwnd, filterMin, filterMax)) continue;
        for (Timer& t : w->timers) {
            if (t.pending) {
                if (remove) t.pending = false;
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

bool peekNextMessage(MSG& msg) { return peekMessage(msg, nullptr, 0, 0, true); }

bool getNextMessage(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    while (!peekMessage(msg, hwnd, filterMin, filterMax, true)) backend().wait(msUntilNextTimer());
    return msg.message != WM_QUIT;
}

}  // namespace win32
