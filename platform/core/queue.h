// The thread's message queue: posted messages, the quit flag, and what GetMessageW makes up
// when nothing is posted (WM_PAINT, then WM_TIMER, in that order of priority).
#pragma once

#include <windows.h>

#include <deque>

namespace win32 {

struct MessageQueue {
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;
};

MessageQueue& messageQueue();
void postMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT sendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Takes the next message without waiting; false when there is none.
bool peekNextMessage(MSG& msg);
// Takes the next message, waiting through the backend while there is none. False for WM_QUIT.
bool getNextMessage(MSG& msg);
// Milliseconds until the next real-time timer is due, or -1 when none is running.
int msUntilNextTimer();
// Marks every timer of every window as due (the script's virtual clock).
void fireAllTimers();

}  // namespace win32
