#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "backend/backend.h"
#include "backend/headless/headless.h"

namespace win32 {

#ifdef WIN32_WITH_QT
std::unique_ptr<Backend> createQtBackend();
#endif

namespace {

// Run from a terminal with no display and no script, a program draws into memory and ends at
// once: one line says so, and how to see it or drive it.
void explainHeadless() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string name = n > 0 ? std::string(path, size_t(n)) : std::string("program");
    name = name.substr(name.find_last_of('/') + 1);
    std::fprintf(stderr,
                 "%s: no display, so it ran headless (drawn in memory, closed at once); to see it, run it on a "
                 "desktop or under Xvfb (xvfb-run -a env WIN32_BACKEND=qt ...), or drive it with WIN32_SCRIPT=FILE\n",
                 name.c_str());
}

std::unique_ptr<Backend> choose() {
    const char* want = std::getenv("WIN32_BACKEND");
    bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#ifdef WIN32_WITH_QT
    if (want && std::strcmp(want, "qt") == 0) return createQtBackend();
    if ((!want || !*want) && display) return createQtBackend();
#endif
    if (want && *want && std::strcmp(want, "headless") != 0 && std::strcmp(want, "qt") != 0) {
        std::fprintf(stderr, "WIN32_BACKEND=%s is not known; using headless\n", want);
    }
    const char* script = std::getenv("WIN32_SCRIPT");
    if ((!want || !*want) && !display && (!script || !*script)) explainHeadless();
    return std::make_unique<HeadlessBackend>();
}

}  // namespace

Backend& backend() {
    // Never destroyed: windows may still be torn down while the process exits.
    static Backend* chosen = choose().release();
    return *chosen;
}

}  // namespace win32
