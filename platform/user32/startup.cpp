// The process entry point: what the platform's C run-time start-up does before WinMain.
#include <windows.h>

#include <string>

#include "backend/backend.h"
#include "core/text.h"
#include "core/trace.h"
#include "user32/startup.h"

namespace win32 {
std::string narrowCommandLine;
}

// The program's arguments joined by spaces, as one command line. A program that defines wWinMain
// gets it in UTF-16; one that defines only WinMain gets the wWinMain of winmain.cpp, which passes
// the UTF-8 form on. A program that defines neither fails to link, naming WinMain.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1) win32::narrowCommandLine += ' ';
        win32::narrowCommandLine += argv[i];
    }
    std::u16string wide = win32::fromUtf8(win32::narrowCommandLine);
    // The module handle of the program itself; any distinct non-null value serves.
    static char moduleAnchor;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&moduleAnchor);
    int code = wWinMain(instance, nullptr, wide.data(), win32::backend().initialShowCommand());
    win32::trace("exit " + std::to_string(code));
    return code;
}
