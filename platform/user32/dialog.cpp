// Message boxes and system sounds, both handed to the backend.
#include <windows.h>

#include <cstdio>

#include "backend/backend.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"

using namespace win32;

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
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
