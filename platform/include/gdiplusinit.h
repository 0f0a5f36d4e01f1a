// GDI+ start-up and shutdown.
#pragma once

#include "gdiplustypes.h"

namespace Gdiplus {

// Declares how a program starts and stops GDI+. GdiplusStartup must succeed before other GDI+
// calls, and the token it yields goes to GdiplusShutdown once the last GDI+ object has been
// destroyed. The constructor fills in version 1 and defaults for the rest.
struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    DebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;

    GdiplusStartupInput(DebugEventProc debugEventCallback = nullptr, BOOL suppressBackgroundThread = FALSE,
                        BOOL suppressExternalCodecs = FALSE)
        : GdiplusVersion(1),
          DebugEventCallback(debugEventCallback),
          SuppressBackgroundThread(suppressBackgroundThread),
          SuppressExternalCodecs(suppressExternalCodecs) {}
};

typedef Status(WINAPI* NotificationHookProc)(ULONG_PTR* token);
typedef void(WINAPI* NotificationUnhookProc)(ULONG_PTR token);

// Filled in when the background thread is suppressed; the caller then has to call both hooks
// itself, passing the hook's token to the unhook.
struct GdiplusStartupOutput {
    NotificationHookProc NotificationHook;
    NotificationUnhookProc NotificationUnhook;
};

}  // namespace Gdiplus

extern "C" {
Gdiplus::Status WINAPI GdiplusStartup(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                                      Gdiplus::GdiplusStartupOutput* output);
void WINAPI GdiplusShutdown(ULONG_PTR token);
}

namespace Gdiplus {
using ::GdiplusShutdown;
using ::GdiplusStartup;
}  // namespace Gdiplus
