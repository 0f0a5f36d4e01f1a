// The start-up code's parts: main, the call of the program's entry point, the default wWinMain.
#pragma once

#include <string>

namespace win32 {

// Runs the program's entry point with the process arguments; returns its exit code.
int startProgram(int argc, char** argv);

// The command line in UTF-8, for a program whose entry point is WinMain.
extern std::string narrowCommandLine;

}  // namespace win32
