// The thread's message queue: posted messages, the quit flag, and what GetMessageW makes up
// when nothing is posted (WM_PAINT, then WM_TIMER, in that order of priority).
#pragma once

#include <windows.h>

#include <deque>
#include <vector>
#include <string>

namespace win32 {

struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;
    // Windows whose on-screen counterpart the display destroyed (see destroyFromOutside).
    std::vector<HWND> destroyedOutside;
};

MessageQueue& messageQueue();
void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window's on-screen counterpart is gone (the display server or compositor destroyed it, or
// the connection to the display was lost): the window is destroyed as DestroyWindow does it, with
// WM_DESTROY, the next time the message loop looks for a message. user32 says how, through
// setWindowDestroyer, so that the core need not call up into it.
void destroyFromOutside(HWND hwnd);
void setWindowDestroyer(void (*destroy)(HWND));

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
