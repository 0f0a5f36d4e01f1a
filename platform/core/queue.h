// The thread's message queue: posted messages, the quit flag, and what GetMessageW makes up
// when nothing is posted (WM_PAINT, then WM_TIMER, in that order of priority).
#pragma once

#include <windows.h>

#include <deque>
#include <string>

namespace win32 {

struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;
};

MessageQueue& messageQueue();
void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Looks at the next message without waiting, as PeekMessageW does: only messages for `hwnd` (null:
// any; (HWND)-1: those posted with no window) and within [filterMin, filterMax] (both 0: any;
// WM_QUIT always), removed from the queue when `remove`. False when there is none.
bool peekMessage(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax, bool remove);
// Takes the next message without waiting; false when there is none.
bool peekNextMessage(MSG& msg);
// Takes the next message (filtered as peekMessage does), waiting through the backend while there
// is none. False for WM_QUIT.
bool getNextMessage(MSG& msg, HWND hwnd = nullptr, UINT filterMin = 0, UINT filterMax = 0);
// Milliseconds until the next real-time timer is due, or -1 when none is running.
int msUntilNextTimer();
// Marks every timer of every window as due (the script's virtual clock).
void fireAllTimers();

// The characters a key press made on the desktop's keyboard layout, noted by the backend as it
// posts the WM_KEYDOWN, for TranslateMessage to send as WM_CHAR instead of what the US layout
// would give. Taken in order, by window and virtual key; false when none was noted.
void noteKeyText(HWND hwnd, WPARAM vk, std::u16string text);
bool takeKeyText(HWND hwnd, WPARAM vk, std::u16string& text);

}  // namespace win32
