// Linear gradients: the colour depends on one coordinate t, an affine function of the device
// position, and runs from colour 1 at t = 0 to colour 2 at t = 1; beyond, it repeats.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/matrix.h"
#include "paint/paint.h"
#include "paint/wrap.h"

namespace gfx {

// t at a point p of brush space is nx * p.x + ny * p.y + offset.
struct GradientAxis {
    double nx = 1, ny = 0, offset = 0;
    double at(PointF p) const { return nx * p.x + ny * p.y + offset; }
};

// The axis from `start` (t = 0) to `end` (t = 1): t is constant on lines perpendicular to the
// segment. The points must differ.
GradientAxis axisBetween(PointF start, PointF end);

// The axis of a gradient over `rect` at `degrees` (clockwise, as the y axis points down), with
// t = 0 on the line through the first corner the direction meets and t = 1 through the last.
// When `scaled`, the angle is taken in the rectangle stretched to a square: the gradient then
// runs corner to corner whatever the aspect ratio (at 45 degrees from the top-left corner to the
// bottom-right one). The rectangle must have a positive width and height.
GradientAxis axisOverRect(RectF rect, float degrees, bool scaled);

// 256 premultiplied colours from colour 1 (entry 0) to colour 2 (entry 255), interpolated in
// straight ARGB; with gamma correction the colour channels are interpolated in linear light.
using GradientRamp = std::array<uint32_t, 256>;
GradientRamp makeRamp(uint32_t color1, uint32_t color2, bool gammaCorrected);

// The mix of two straight colours at t from a (0) to b (1), premultiplied; with gamma correction
// the colour channels mix in linear light.
uint32_t mixColors(uint32_t a, uint32_t b, double t, bool gammaCorrected);

// A ramp through colours at positions from 0 to 1 (at least two; the positions rising, the first
// 0 and the last 1), each entry the mix of the two colours about it; with gamma correction the
// colour channels mix in linear light. With the colours colour 1 and colour 2 and the
// positions of a blend, the factors of colour 2 make a blended ramp.
GradientRamp makeRamp(const uint32_t* colors, const float* positions, int count, bool gammaCorrected);
GradientRamp makeBlendedRamp(uint32_t color1, uint32_t color2, const float* factors, const float* positions,
                             int count, bool gammaCorrected);

// Blends of a set shape: factors of colour 2 at positions from 0 to 1, rising from 0 to `scale`
// at `focus` and falling back to 0 at 1 (a side of no length is left out). The triangular blend
// is straight; the bell blend follows a normal distribution's S-shaped curve on each side,
// sampled finely enough that the ramp between the samples is smooth.
void triangularBlend(float focus, float scale, std::vector<float>& factors, std::vector<float>& positions);
void bellBlend(float focus, float scale, std::vector<float>& factors, std::vector<float>& positions);

// The paint of a gradient whose axis is given in brush space, drawn through `brushToDevice`.
// Tile repeats t every 1, FlipX and FlipXY mirror every second repeat, FlipY repeats as Tile
// (the colour does not change across the axis), Clamp keeps the end colours beyond 0 and 1.
// A singular transform gives a paint that draws nothing.
std::unique_ptr<Paint> makeLinearGradientPaint(const GradientAxis& axis, const Matrix& brushToDevice,
                                               const GradientRamp& ramp, WrapMode wrap);

}  // namespace gfx
