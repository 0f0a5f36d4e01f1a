// Start-up, shutdown, the GDI+ heap, and the registry of live objects.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "api/objects.h"
#include "core/trace.h"

namespace gdip {

namespace {

// Leaked on purpose: wrapper objects may be destroyed during static destruction.
std::unordered_set<const void*>& liveObjects() {
    static auto* set = new std::unordered_set<const void*>();
    return *set;
}

bool gStarted = false;
ULONG_PTR gToken = 0;

}  // namespace

Object::Object() { liveObjects().insert(this); }
Object::~Object() { liveObjects().erase(this); }
bool isLive(const void* object) { return liveObjects().count(object) != 0; }
bool started() { return gStarted; }

}  // namespace gdip

using namespace Gdiplus;

extern "C" Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output) {
    if (!token || !input) return InvalidParameter;
    if (input->GdiplusVersion != 1) {
        win32::trace("gdiplus startup failed");
        return UnsupportedGdiplusVersion;
    }
    // Suppressing the background thread means the caller must run the hooks: this needs the output record.
    if (input->SuppressBackgroundThread && !output) return InvalidParameter;
    if (const char* fail = std::getenv("GDIPLUS_FAIL_STARTUP"); fail && *fail && std::strcmp(fail, "0") != 0) {
        win32::trace("gdiplus startup failed");
        return GenericError;
    }
    if (output) {
        output->NotificationHook = nullptr;
        output->NotificationUnhook = nullptr;
    }
    gdip::gStarted = true;
    *token = gdip::gToken = 0x6D9D;
    win32::trace("gdiplus startup");
    return Ok;
}

extern "C" void WINAPI GdiplusShutdown(ULONG_PTR token) {
    // A shutdown after a failed start-up, or with a token that was never handed out, does nothing.
    if (!gdip::gStarted || token != gdip::gToken) return;
    gdip::gStarted = false;
    win32::trace("gdiplus shutdown");
}

// A size no object can have (beyond the address space's signed range) is refused with null
// before it reaches the allocator.
extern "C" void* WINGDIPAPI GdipAlloc(size_t size) {
    if (size > size_t(PTRDIFF_MAX)) return nullptr;
    return std::malloc(size ? size : 1);
}

extern "C" void WINGDIPAPI GdipFree(void* ptr) { std::free(ptr); }
