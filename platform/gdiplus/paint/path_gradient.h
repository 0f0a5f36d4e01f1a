// Path gradients: one or more closed polygons with a colour at each point and a colour at a
// centre point. Each triangle (centre, p[i], p[i+1]) of an edge is shaded along the ray from the
// centre through a point: the colour runs from the boundary colour (itself interpolated along
// its edge) to the centre colour. Without options that is Gouraud shading of the fan; a blend,
// preset colours, focus scales or gamma correction reshape the run. Nothing is painted outside
// the polygons (even-odd rule). The wrap modes other than Clamp repeat the polygons' bounding
// rectangle, mirrored in x and / or y for the flip modes.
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
    // One past the last point of each polygon; empty for a single polygon of all the points.
    // The edge from a polygon's last point runs back to its first.
    std::vector<uint32_t> figureEnds;

    // How the colour runs along a ray, by the position t on it: 0 on the boundary, 1 at the
    // centre. The focus scales shrink the boundary about the centre into a focus outline inside
    // which t is 1 (per fan triangle, the focus outline is the line through its scaled edge).
    float focusX = 0, focusY = 0;
    // A blend: the factor of the centre colour at positions of t (rising, 0 to 1). Empty: the
    // factor is t.
    std::vector<float> blendFactors, blendPositions;
    // Preset colours at positions of t (the first on the boundary); when set they replace the
    // centre and surround colours.
    std::vector<uint32_t> presetColors;
    std::vector<float> presetPositions;
    bool gammaCorrected = false;  // colours mix in linear light

    // True when none of the options above is set: plain Gouraud shading.
    bool plain() const {
        return focusX == 0 && focusY == 0 && blendFactors.empty() && presetColors.empty() && !gammaCorrected;
    }
    // The index of the point that ends the edge starting at point k.
    size_t edgeEnd(size_t k) const;
};

// The premultiplied colour at a point of brush space, found the slow and obvious way: the tile
// it lies in, whether it is inside the polygons, and the last fan triangle that contains it.
// The paint below must agree with it; it also serves when tiles are smaller than a pixel.
uint32_t pathGradientColorAt(const PathGradientShape& shape, WrapMode wrap, PointF p);

// A shape with fewer than 3 points, a flat bounding rectangle or a singular transform gives a
// paint that draws nothing. Pixels sample at their centres: device (x, y) for pixel (x, y).
std::unique_ptr<Paint> makePathGradientPaint(PathGradientShape shape, const Matrix& brushToDevice, WrapMode wrap);

}  // namespace gfx
