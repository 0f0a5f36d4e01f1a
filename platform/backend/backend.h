// What shows windows to a person (or to a script): the one seam between our window manager and
// the outside world. The headless backend plays a script; the desktop backend drives Qt.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win32 {

struct Window;

struct FileDialogRequest {
    Window* owner = nullptr;
    std::u16string title;
    std::vector<std::pair<std::u16string, std::u16string>> filters;  // (name, patterns "*.bmp;*.jpg")
    int filterIndex = 1;
    bool save = false;            // the save dialog (GetSaveFileNameW): the file need not exist
    bool overwritePrompt = false;  // OFN_OVERWRITEPROMPT: ask before choosing an existing file
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;

    // The client size for a window created with CW_USEDEFAULT.
    virtual void defaultClientSize(int& width, int& height) { width = 1024; height = 768; }
    // The nCmdShow the program's entry point receives.
    virtual int initialShowCommand() { return SW_SHOWNORMAL; }
    // Whether timers run on the real clock (otherwise only the script fires them).
    virtual bool realTimeTimers() const { return true; }
    // The screen's size in pixels (GetSystemMetrics).
    virtual void screenSize(int& width, int& height) { width = 1920; height = 1080; }

    virtual void windowCreated(Window&) {}
    virtual void windowDestroyed(Window&) {}
    virtual void titleChanged(Window&) {}
    virtual void visibilityChanged(Window&) {}
    virtual void menuChanged(Window&) {}
    // The program moved or sized the window (SetWindowPos, MoveWindow): make the frame follow.
    virtual void geometryChanged(Window&) {}
    // The window surface changed; show it when convenient.
    virtual void present(Window&) {}

    // Called when the queue is empty and nothing needs painting: block until something may have
    // been queued, for at most timeoutMs milliseconds (-1: no limit).
    virtual void wait(int timeoutMs) = 0;
    // PeekMessageW found nothing: take in what the outside world has sent meanwhile, without
    // waiting. The headless script stands in for a user who acts only while the program waits,
    // so there this does nothing.
    virtual void poll() {}

    virtual int messageBox(Window* owner, const std::u16string& text, const std::u16string& caption, UINT type) = 0;
    // The chosen path, or nothing when the user cancelled; the open and the save dialog alike.
    virtual std::optional<std::u16string> openFileDialog(const FileDialogRequest& request) = 0;
    virtual void beep(UINT type) = 0;
};

// The backend chosen by WIN32_BACKEND (headless, qt; unset: qt when a display is there).
Backend& backend();

}  // namespace win32
