// Writes a surface as a PNG file (the snapshots of the automation interface).
#pragma once

#include <string>

#include "window.h"

namespace win32 {

// Premultiplied pixels are written straight (unpremultiplied) as RGBA. False on any failure.
bool writePng(const std::string& path, const PixelBuffer& pixels);

}  // namespace win32
