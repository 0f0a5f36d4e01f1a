/*
 * Builds an arrow shape in pen widths, and places a cap at a line's end by flattening its path
 * through one matrix, then either closing the contours or passing them to the stroker.
 */
#include "geometry/custom_cap.h"

#include <algorithm>

#include "geometry/caps.h"

namespace gfx {

CustomCap arrowCap(float height, float width, float middleInset, bool filled) {
    CustomCap cap;
    cap.filled = filled;
    const float h = height, w = width / 2;
    if (filled) {
        const PointF pts[4] = {{0, 0}, {w, -h}, {0, -h + middleInset}, {-w, -h}};
        cap.path.addPolygon(pts, 4);
        cap.baseInset = std::max(0.0f, h - middleInset);
    } else {
        const PointF pts[3] = {{-w, -h}, {0, 0}, {w, -h}};
        cap.path.addLines(pts, 3);
    }
    return cap;
}

void appendCustomCap(std::vector<Contour>& out, const CustomCap& cap, PointF p, PointF u, float penWidth,
                     float tolerance) {
    if (cap.path.empty()) return;
    const float s = penWidth * cap.widthScale;
    // Cap coordinates to the line's: y along u, x along u turned a quarter back.
    const Matrix toLine(u.y * s, -u.x * s, u.x * s, u.y * s, p.x, p.y);
    if (cap.filled) {
        for (Contour& c : flatten(cap.path, toLine, tolerance)) {
            // Fewer than three points enclose no area to fill.
            if (c.pts.size() < 3) continue;
            c.closed = true;
            // The stroker's outlines have negative signed area.
            if (signedArea2(c.pts) > 0) std::reverse(c.pts.begin(), c.pts.end());
            out.push_back(std::move(c));
        }
        return;
    }
    StrokeStyle style;
    // The path is already in the line's space, so widthScale resizes the shape but not the
    // thickness of its stroke.
    style.width = penWidth;
    style.startCap = cap.strokeStartCap;
    style.endCap = cap.strokeEndCap;
    style.join = cap.strokeJoin;
    for (Contour& c : strokeContours(flatten(cap.path, toLine, tolerance), style, tolerance)) out.push_back(std::move(c));
}

}  // namespace gfx
