// The brush kinds beyond the solid fill: hatch, linear gradient, texture and path gradient.
// Each keeps what its flat functions set and get, and makes the paint that fills with it.
#pragma once

#include <memory>
#include <vector>

#include "api/objects.h"
#include "paint/linear_gradient.h"
#include "paint/path_gradient.h"
#include "paint/pixmap.h"

namespace gdip {

struct HatchFill final : GpBrush {
    HatchFill(HatchStyle s, ARGB fore, ARGB back) : style(s), foreColor(fore), backColor(back) {}
    BrushType type() const override { return BrushTypeHatchFill; }
    std::unique_ptr<GpBrush> clone() const override { return std::make_unique<HatchFill>(style, foreColor, backColor); }
    // Hatches ignore the world transform: the pattern is anchored at the surface origin, or at the
    // graphics' rendering origin.
    std::unique_ptr<gfx::Paint> makePaint(const gfx::Matrix& world) const override;
    std::unique_ptr<gfx::Paint> makePaintWithOrigin(const gfx::Matrix& world, int originX, int originY) const override;
    HatchStyle style;
    ARGB foreColor, backColor;
};

// A linear gradient: t = 0 to 1 along its axis in brush space, from colors[0] to colors[1].
// `rect` is what GdipGetLineRect reports: the rectangle given, or the one spanned by the points.
struct LineGradient final : GpBrush {
    BrushType type() const override { return BrushTypeLinearGradient; }
    std::unique_ptr<GpBrush> clone() const override;
    std::unique_ptr<gfx::Paint> makePaint(const gfx::Matrix& world) const override;
    gfx::GradientAxis axis;
    gfx::RectF rect;
    ARGB colors[2] = {0xFF000000, 0xFFFFFFFF};
    WrapMode wrap = WrapModeTile;
    bool gammaCorrection = false;
    // A blend (factors of colors[1] at positions) or preset colours at positions; at most one of
    // them is set, and without either the colours mix evenly along the axis.
    std::vector<float> blendFactors, blendPositions;
    std::vector<ARGB> presetColors;
    std::vector<float> presetPositions;
    // Brush space to world, applied before the world transform.
    gfx::Matrix transform;

    // The ramp of the last draw and what it was made from: a program draws with the same brush
    // again and again, and making a ramp costs as much as filling a few hundred rows.
    struct KeptRamp {
        ARGB colors[2];
        bool gammaCorrection;
        std::vector<float> blendFactors, blendPositions;
        std::vector<ARGB> presetColors;
        std::vector<float> presetPositions;
        gfx::GradientRamp ramp;
    };
    mutable std::unique_ptr<KeptRamp> keptRamp;
};

// A texture: its own premultiplied copy of the image (shared with its clones), so the image may
// be disposed of while the brush lives on. Texel (0, 0) is at the world origin.
struct TextureFill final : GpBrush {
    BrushType type() const override { return BrushTypeTextureFill; }
    std::unique_ptr<GpBrush> clone() const override;
    std::unique_ptr<gfx::Paint> makePaint(const gfx::Matrix& world) const override;
    std::shared_ptr<const gfx::Pixmap> image;
    WrapMode wrap = WrapModeTile;
    // Brush space to world, applied before the world transform.
    gfx::Matrix transform;
};

// The paint that fills with `brush` on graphics `g` whose device transform is `world`: hatches
// start from the graphics' rendering origin, textures are sampled by its interpolation mode (as
// images drawn on it are).
std::unique_ptr<gfx::Paint> brushPaint(const GpBrush& brush, const gfx::Matrix& world, const GpGraphics& g);

// A path gradient made from points or from a path. Its points are the points given, or the
// path's points (curve control points included); `surround` holds one colour per point (the
// last set one repeated to the end), `surroundCount` how many were set. The shape is the
// boundary with curves flattened: each of its points takes its colour from the brush points
// that `sources` names (none for a brush from points: the shape's points are the brush's).
struct Radiashade final : GpBrush {
    // A shape point between brush points `from` and `to`, a fraction `at` of the way.
    struct Source {
        uint32_t from, to;
        float at;
    };
    BrushType type() const override { return BrushTypePathGradient; }
    std::unique_ptr<GpBrush> clone() const override;
    std::unique_ptr<gfx::Paint> makePaint(const gfx::Matrix& world) const override;
    // The shape's colours from `surround`.
    void updateColors();
    gfx::PathGradientShape shape;
    gfx::Path boundary;  // what GdipGetRadiashadePath hands out
    std::vector<ARGB> surround;
    std::vector<Source> sources;
    int surroundCount = 1;
    WrapMode wrap = WrapModeClamp;
    // Brush space to world, applied before the world transform.
    gfx::Matrix transform;
};

// The centre of the area of polygons (a polygon ends at each of `figureEnds`, or all the points
// make one); for polygons of no area, the mean of their points.
gfx::PointF areaCentre(const std::vector<gfx::PointF>& points, const std::vector<uint32_t>& figureEnds);
// The bounding rectangle of points, at least one.
gfx::RectF pointBounds(const std::vector<gfx::PointF>& points);

}  // namespace gdip
