// Pen outlines: polylines in, closed polygons out.
//
// The stroker works in world space (pen units). The polygons it returns are
// meant to be filled with the nonzero rule; they may overlap themselves where
// the pen folds back (inner joins), which the nonzero rule absorbs. Geometry
// only: nothing here knows about pixels.
#pragma once

#include <memory>
#include <vector>

#include "geometry/flatten.h"
#include "geometry/matrix.h"
#include "geometry/path.h"

namespace gfx {

// Values as in GDI+.
enum class LineCap {
    Flat = 0, Square = 1, Round = 2, Triangle = 3,
    NoAnchor = 0x10, SquareAnchor = 0x11, RoundAnchor = 0x12, DiamondAnchor = 0x13, ArrowAnchor = 0x14,
};
enum class DashCap { Flat = 0, Round = 2, Triangle = 3 };
enum class LineJoin { Miter = 0, Bevel = 1, Round = 2, MiterClipped = 3 };
enum class PenAlignment { Center = 0, Inset = 1 };
struct CustomCap;

struct StrokeStyle {
    float width = 1;
    LineCap startCap = LineCap::Flat;
    LineCap endCap = LineCap::Flat;
    DashCap dashCap = DashCap::Flat;
    LineJoin join = LineJoin::Miter;
    // Largest allowed ratio of miter length (inner corner to outer tip) to pen
    // width. Past it, Miter cuts the tip off where the miter measured from
    // the inner corner is that long, and MiterClipped falls back to a bevel.
    float miterLimit = 10;
    PenAlignment alignment = PenAlignment::Center;
    std::vector<float> dashPattern;  // dash, gap, dash, ... in pen widths; empty = solid
    float dashOffset = 0;            // in pen widths
    // Compound line: pairs of positions across the pen, 0 to 1, each pair a stripe drawn
    // between them; empty = one solid band. Position 0 is the left edge of the pen seen along
    // the line's direction on a y-down screen (the top of a line drawn left to right).
    std::vector<float> compound;
    // Custom caps (custom_cap.h) at the contour's start and end, in place of startCap and
    // endCap when set.
    std::shared_ptr<const CustomCap> customStartCap, customEndCap;
};

// Outlines of the stroked contours, in the same space as the input.
//
// With a dash pattern, each contour is first cut into dashes (see dasher.h):
// the contour's own ends take the start and end caps, the cut ends the dash
// cap. A round or triangle dash cap lies within its dash (the dash's body is
// shortened by half the pen width at that end), so the gaps keep their
// length and a dash no longer than the pen is wide shows as a dot.
//
// Anchor caps are separate shapes (caps.h) over a flat line end.
//
// Alignment Inset puts the whole stroke inside a closed contour: its outer
// edge is the contour itself (sharp at convex corners whatever the join;
// the join shapes the concave corners of its inner edge). Where the pen is
// too wide for the figure to hold the stroke, and on open contours, the
// stroke is centred. Dashes of an inset pen run along the contour moved half
// a pen width inwards.
//
// A custom cap shortens the open contour by its base inset, ends the line
// with its base cap, and adds its own shape at the contour's end point,
// pointing along the contour's direction there.
//
// A compound pen draws each stripe as a pen of the stripe's width along the
// contour moved across to the stripe's middle (its corners mitred), with the
// pen's caps, joins and dashes (dash lengths stay in the whole pen's widths).
//
// `tolerance` bounds the error of round joins and caps (same units).
// Contours of fewer than two distinct points draw nothing. Zero-length
// segments are skipped, so no direction is ever computed from them.
//
// An outline that could pass kMaxFlattenedPoints is refused: the result is
// empty and, when `refused` is given, *refused is set (left alone otherwise).
std::vector<Contour> strokeContours(const std::vector<Contour>& in, const StrokeStyle& style,
                                    float tolerance = kFillTolerance, bool* refused = nullptr);

// Strokes `path` drawn under `world`: flattens in world space with the device
// tolerance divided by the matrix's largest scale, strokes there, then maps
// the outline to device space (so a non-uniform matrix gives an elliptical
// pen, as in GDI+).
//
// A pen that would be narrower than one device pixel in every direction is
// drawn as a one-pixel-wide line in device space instead: GDI+ never lets a
// pen vanish, and a fixed 1-px line keeps aliased output free of gaps.
//
// Past the flattening bound (of the path, or of its outline) the result is
// empty and, when `refused` is given, *refused is set.
std::vector<Contour> strokePathToDevice(const Path& path, const StrokeStyle& style, const Matrix& world,
                                        float deviceTolerance = kFillTolerance, bool* refused = nullptr);

}  // namespace gfx
