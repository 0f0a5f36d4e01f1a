// What the filled shapes (Rectangle, Ellipse) share with the lines: outlines drawn with the
// patterned pens (PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT), which are always one pixel wide.
#pragma once

#include <windows.h>

#include <vector>

#include "core/gdi.h"

namespace win32 {

// True for a pen that draws its pixels by a dash pattern.
bool patternedPen(const GdiObject& pen);

// Plots device pixels in the order given with the pen, its pattern running on from pixel to
// pixel: the dashes in the pen's colour, the gaps in the background colour in OPAQUE mode (left
// alone in TRANSPARENT mode), through the DC's raster operation and clip.
void plotPatterned(DrawTarget& t, const GdiObject& pen, const std::vector<POINT>& pixels);

// The closed outline through points (DC coordinates) with the DC's pen, as Polygon draws it: one
// pixel lines from each point to the next, each line's last pixel left out, the pattern running
// on round the figure.
void drawClosedOutline(DrawTarget& t, const POINT* points, int count);

}  // namespace win32
