// Message boxes and system sounds, both handed to the backend.
#include <windows.h>

#include <cstdio>

#include "backend/backend.h"
#include "core/error.h"
#include "core/msgbox.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"

using namespace win32;

// The result is the chosen button's ID; 0 (with ERROR_INVALID_MSGBOX_STYLE) for a style that is
// no button set, or ERROR_INVALID_WINDOW_HANDLE for an owner that is not a window.
int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    constexpr DWORD kInvalidMessageBoxStyle = 1438;
    if (messageBoxButtons(type).empty()) {
        setLastError(kInvalidMessageBoxStyle);
        return 0;
    }
    if (owner && !findWindow(owner)) {
        setLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    std::u16string t(wideView(text));
    // A null caption shows the platform's default caption.
    std::u16string c = caption ? std::u16string(wideView(caption)) : std::u16string(u"Error");
    trace("messagebox " + toUtf8(c) + " | " + toUtf8(t));
    return backend().messageBox(findWindow(owner), t, c, type);
}

BOOL WINAPI MessageBeep(UINT type) {
    char line[32];
    std::snprintf(line, sizeof line, "beep 0x%X", type);
    trace(line);
    backend().beep(type);
    return TRUE;
}
