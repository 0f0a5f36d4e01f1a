// UTF-16 <-> UTF-8 at the edges of the system (trace, toolkits, file names).
#pragma once

#include <string>
#include <string_view>

namespace win32 {

std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);
// Length of a zero-terminated UTF-16 string; 0 for null.
size_t wideLength(const char16_t* text);
inline std::u16string_view wideView(const char16_t* text) { return text ? std::u16string_view(text, wideLength(text)) : std::u16string_view(); }

}  // namespace win32
