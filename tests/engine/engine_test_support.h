// Helpers shared by the engine tests.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/flatten.h"
#include "geometry/path.h"
#include "raster/rasterizer.h"

namespace gfx::test {

inline std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

// A path as text: "M x,y" starts a figure, "L x,y" a line, "C c1 c2 p" a
// Bezier, "Z" closes the figure.
inline std::string pathText(const Path& path) {
    std::string s;
    for (size_t i = 0; i < path.points.size(); ++i) {
        const uint8_t type = path.types[i] & PathPointType::TypeMask;
        auto pt = [&](size_t k) { return num(path.points[k].x) + "," + num(path.points[k].y); };
        if (!s.empty()) s += ' ';
        if (type == PathPointType::Bezier && i + 2 < path.points.size()) {
            s += "C " + pt(i) + " " + pt(i + 1) + " " + pt(i + 2);
            i += 2;
        } else {
            s += (type == PathPointType::Start ? "M " : "L ") + pt(i);
        }
        if (path.types[i] & PathPointType::CloseSubpath) s += " Z";
    }
    return s;
}

// Coverage per pixel of a w x h grid, accumulated over draws. Checks what
// every sink may rely on: spans inside the grid, no empty or zero spans.
struct CoverageGrid : SpanSink {
    int w, h;
    std::vector<int> cov;
    CoverageGrid(int width, int height) : w(width), h(height), cov(size_t(width) * height, 0) {}

    int at(int x, int y) const { return cov[size_t(y) * w + x]; }
    void span(int y, int x, int len, uint8_t c) override {
        ASSERT_TRUE(y >= 0 && y < h && x >= 0 && len > 0 && x + len <= w) << y << " " << x << " " << len;
        ASSERT_NE(c, 0);
        for (int i = 0; i < len; ++i) cov[size_t(y) * w + x + i] += c;
    }
    void mask(int y, int x, int len, const uint8_t* c) override {
        ASSERT_TRUE(y >= 0 && y < h && x >= 0 && len > 0 && x + len <= w) << y << " " << x << " " << len;
        for (int i = 0; i < len; ++i) cov[size_t(y) * w + x + i] += c[i];
    }
};

inline void rasterize(CoverageGrid& grid, const std::vector<std::vector<PointF>>& polys, bool aa,
                      FillRule rule = FillRule::NonZero) {
    static Rasterizer r;  // shared on purpose: buffers must come back clean
    r.reset({0, 0, grid.w, grid.h}, aa);
    for (const auto& p : polys) r.addPolygon(p.data(), int(p.size()));
    r.render(rule, grid);
}

// Nonzero winding number of `p` with respect to closed polygon(s).
inline int winding(const std::vector<Contour>& polys, PointF p) {
    int w = 0;
    for (const Contour& c : polys) {
        const size_t n = c.pts.size();
        for (size_t i = 0; i < n; ++i) {
            PointF a = c.pts[i], b = c.pts[(i + 1) % n];
            if ((a.y <= p.y) != (b.y <= p.y)) {
                double x = a.x + (double(p.y) - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y);
                if (x > p.x) w += b.y > a.y ? 1 : -1;
            }
        }
    }
    return w;
}

inline RectF contoursBounds(const std::vector<Contour>& cs) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Contour& c : cs)
        for (PointF p : c.pts) {
            x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gfx::test
