// What main does for a Win32 program: the command line, the module handle, the show command, the
// call of the program's entry point and the trace of its exit code.
#include <windows.h>

#include "backend/backend.h"
#include "core/text.h"
#include "core/trace.h"
#include "user32/startup.h"

namespace win32 {

std::string narrowCommandLine;

// The program's arguments joined by spaces, as one command line. A program that defines wWinMain
// gets it in UTF-16; one that defines only WinMain gets the wWinMain of winmain.cpp, which passes
// the UTF-8 form on. A program that defines neither fails to link, naming WinMain.
int startProgram(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (i > 1) narrowCommandLine += ' ';
        narrowCommandLine += argv[i];
    }
    std::u16string wide = fromUtf8(narrowCommandLine);
    // The module handle of the program itself; any distinct non-null value serves.
    static char moduleAnchor;
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&moduleAnchor);
    int code = wWinMain(instance, nullptr, wide.data(), backend().initialShowCommand());
    trace("exit " + std::to_string(code));
    return code;
}

}  // namespace win32
