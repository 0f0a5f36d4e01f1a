// Path gradients: a polygon with a colour at each point and a colour at a centre point. Each
// triangle (centre, p[i], p[i+1]) is Gouraud shaded, so along the ray from the centre through a
// point the colour runs from the centre colour to the boundary colour, itself interpolated along
// its edge. Nothing is painted outside the polygon (even-odd rule). The wrap modes other than
// Clamp repeat the polygon's bounding rectangle, mirrored in x and / or y for the flip modes.
#pragma once

#include <memory>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/types.h"
#include "paint/paint.h"
#include "paint/wrap.h"

namespace gfx {

struct PathGradientShape {
    std::vector<PointF> points;     // the boundary, brush space, at least 3 points
    std::vector<uint32_t> colors;   // straight ARGB, one per point
    PointF center;
    uint32_t centerColor = 0xFFFFFFFF;
    RectF bounds;                   // the points' bounding rectangle: the tile
};

// The premultiplied colour at a point of brush space, found the slow and obvious way: the tile
// it lies in, whether it is inside the polygon, and the last fan triangle that contains it.
// The paint below must agree with it; it also serves when tiles are smaller than a pixel.
uint32_t pathGradientColorAt(const PathGradientShape& shape, WrapMode wrap, PointF p);

// A shape with fewer than 3 points, a flat bounding rectangle or a singular transform gives a
// paint that draws nothing. Pixels sample at their centres: device (x, y) for pixel (x, y).
std::unique_ptr<Paint> makePathGradientPaint(PathGradientShape shape, const Matrix& brushToDevice, WrapMode wrap);

}  // namespace gfx
