// The process entry point: what the platform's C run-time start-up does before WinMain.
#include <windows.h>

#include <string>

#include "backend/backend.h"
#include "core/trace.h"

int main(int argc, char** argv) {
    std::string cmdLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) cmdLine += ' ';
        cmdLine += argv[i];
    }
    // The module handle of the program itself; any distinct non-null value serves.
    static char moduleAnchor;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&moduleAnchor);
    int code = WinMain(instance, nullptr, cmdLine.data(), win32::backend().initialShowCommand());
    win32::trace("exit " + std::to_string(code));
    return code;
}
