// The event trace: one line per observable event, to the file named by WIN32_TRACE ("-" is
// standard error). Tests and tools read it; with the variable unset nothing is written.
#pragma once

#include <string_view>

namespace win32 {

bool traceEnabled();
void trace(std::string_view line);

}  // namespace win32
