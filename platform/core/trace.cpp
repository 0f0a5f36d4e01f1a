#include "trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace win32 {

namespace {

// Opened on first use and never closed: static destructors (GDI+ shutdown among them) still
// write to it while the process exits.
std::FILE* traceFile() {
    static std::FILE* file = [] () -> std::FILE* {
        const char* name = std::getenv("WIN32_TRACE");
        if (!name || !*name) return nullptr;
        if (std::strcmp(name, "-") == 0) return stderr;
        return std::fopen(name, "a");
    }();
    return file;
}

}  // namespace

bool traceEnabled() { return traceFile() != nullptr; }

void trace(std::string_view line) {
    std::FILE* f = traceFile();
    if (!f) return;
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fflush(f);
}

}  // namespace win32
