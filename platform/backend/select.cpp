#include <cstdlib>
#include <cstring>
#include <memory>

#include "backend/backend.h"
#include "backend/headless/headless.h"

namespace win32 {

#ifdef WIN32_WITH_QT
std::unique_ptr<Backend> createQtBackend();
#endif

namespace {

std::unique_ptr<Backend> choose() {
    const char* want = std::getenv("WIN32_BACKEND");
#ifdef WIN32_WITH_QT
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (want && std::strcmp(want, "qt") == 0) return createQtBackend();
    if ((!want || !*want) && display) return createQtBackend();
#endif
    if (want && *want && std::strcmp(want, "headless") != 0 && std::strcmp(want, "qt") != 0) {
        std::fprintf(stderr, "WIN32_BACKEND=%s is not known; using headless\n", want);
    }
    return std::make_unique<HeadlessBackend>();
}

}  // namespace

Backend& backend() {
    // Never destroyed: windows may still be torn down while the process exits.
    static Backend* chosen = choose().release();
    return *chosen;
}

}  // namespace win32
