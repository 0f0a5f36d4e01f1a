// The process entry point: what the platform's C run-time start-up does before WinMain.
//
// This object file defines main and nothing else (no inline or template code that leaves weak
// definitions behind), so the linker takes it from the start-up library only when the program has
// no main of its own; a test or tool with its own main links the layer without clashing.
#include "user32/startup.h"

int main(int argc, char** argv) { return win32::startProgram(argc, argv); }
