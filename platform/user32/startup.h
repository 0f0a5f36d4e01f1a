// What the start-up code hands to the entry point it calls.
#pragma once

#include <string>

namespace win32 {

// The command line in UTF-8, for a program whose entry point is WinMain.
extern std::string narrowCommandLine;

}  // namespace win32
