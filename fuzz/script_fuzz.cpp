// The headless backend's script reader: any bytes as a script (NULs, control characters, CRLF
// line ends, words of any length, numbers out of range). The reader either stops at the first bad
// line, naming it, or gives the header and steps; it never reads past a line or fails otherwise.
#include <sstream>
#include <string>

#include "backend/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    win32::Script script;
    const auto error = win32::readScript(in, script);
    if (error && (error->step.line < 1 || error->why.empty())) __builtin_trap();
    // What was read is what a script may hold: a size in range, and steps of words that are
    // non-empty and hold no control character but a tab (inside a path).
    if (script.width < 0 || script.width > 16384 || script.height < 0 || script.height > 16384) __builtin_trap();
    for (const win32::ScriptStep& step : script.steps) {
        if (step.words.empty() || step.line < 1) __builtin_trap();
        for (const std::string& word : step.words) {
            if (word.empty()) __builtin_trap();
            for (unsigned char c : word)
                if ((c < 0x20 && c != '\t') || c == 0x7F) __builtin_trap();
        }
    }
    return 0;
}
