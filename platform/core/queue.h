// The thread's message queue: posted messages, the quit flag, and what GetMessageW makes up
// when nothing is posted (WM_PAINT, then WM_TIMER, in that order of priority).
#pragma once

#include <windows.h>

#include <deque>
#include <vector>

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

// Takes the next message without waiting; false when there is none.
bool peekNextMessage(MSG& msg);
// Takes the next message, waiting through the backend while there is none. False for WM_QUIT.
bool getNextMessage(MSG& msg);
// Milliseconds until the next real-time timer is due, or -1 when none is running.
int msUntilNextTimer();
// Marks every timer of every window as due (the script's virtual clock).
void fireAllTimers();

}  // namespace win32
