// Warping: a path mapped from a rectangle onto a quadrilateral.
#pragma once

#include "geometry/matrix.h"
#include "geometry/path.h"

namespace gfx {

// Values as in GDI+.
enum class WarpMode { Perspective = 0, Bilinear = 1 };

// The map of the rectangle `src` onto the quadrilateral whose corners are given in the order
// top-left, top-right, bottom-left, bottom-right: the rectangle's corners go to them in that
// order. Three corners make a parallelogram (the fourth is top-right + bottom-left - top-left).
//
// Perspective maps straight lines to straight lines (a projective map, Heckbert's square to
// quadrilateral); Bilinear interpolates the corners linearly along x and then along y, which
// bends lines that are not parallel to the rectangle's sides.
class Warp {
public:
    // False, leaving the warp unusable, when the rectangle has no area, a value is not finite,
    // the count is not 3 or 4, or a perspective quadrilateral has three corners in a line.
    bool set(const RectF& src, const PointF* dst, int count, WarpMode mode);

    // The image of p; false when p lies on or beyond the perspective's horizon, where it has
    // no image.
    bool map(PointF p, PointF& out) const;

    // How many pieces the image of the line a-b needs to stay within `tolerance` of its curve
    // (always 1 under perspective); at most kMaxPieces.
    int pieces(PointF a, PointF b, float tolerance) const;
    static constexpr int kMaxPieces = 1000;

    // The largest factor by which the rectangle's sides are stretched: a tolerance in the
    // image divided by it is a tolerance for the rectangle.
    float stretch() const { return stretch_; }

    WarpMode mode() const { return mode_; }

private:
    RectF src_;
    WarpMode mode_ = WarpMode::Perspective;
    PointF corner_[4];  // top-left, top-right, bottom-left, bottom-right
    // Perspective: x = (a u + b v + c) / w, y = (d u + e v + f) / w, w = g u + h v + 1, where
    // (u, v) are the point's coordinates in the rectangle, 0 to 1.
    double a_ = 1, b_ = 0, c_ = 0, d_ = 0, e_ = 1, f_ = 0, g_ = 0, h_ = 0;
    float stretch_ = 1;
    bool valid_ = false;
};

enum class WarpResult { Ok, TooLarge, BeyondHorizon };

// Replaces `out` by `in` mapped through `m`, flattened within `flatness` and warped: a path of
// lines only, every figure keeping its open or closed state and the fill mode kept. Under
// Bilinear the lines are cut into pieces so that their bent images stay within `flatness`.
//
// Fails, leaving `out` untouched, when the result would need more than kMaxFlattenedPoints
// points (TooLarge) or when a point has no image (BeyondHorizon). `in` and `out` may be the same.
WarpResult warpPath(const Path& in, const Matrix& m, const Warp& warp, float flatness, Path& out);

}  // namespace gfx
