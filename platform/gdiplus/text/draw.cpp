#include "text/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "paint/color.h"
#include "raster/blit.h"
#include "raster/clip_mask.h"
#include "raster/render.h"

namespace gfx::text {

namespace {

// Uniform positive scale plus translation: the only transforms glyph masks are made for.
bool uniformScale(const Matrix& m, float* scale) {
    if (m.m12 != 0 || m.m21 != 0 || !(m.m11 > 0)) return false;
    if (std::fabs(m.m11 - m.m22) > 1e-5f * m.m11) return false;
    *scale = m.m11;
    return true;
}

// Blends a mask of three coverages per pixel: each colour channel takes the paint by its own
// coverage; alpha takes the largest of the three.
void blendLcdRow(uint32_t* dst, const uint8_t* cov, const uint32_t* src, bool solid, uint32_t color, int len) {
    for (int i = 0; i < len; ++i, cov += 3) {
        const uint32_t r = cov[0], g = cov[1], b = cov[2];
        if ((r | g | b) == 0) continue;
        const uint32_t s = solid ? color : src[i];
        const uint32_t sa = s >> 24;
        const uint32_t d = dst[i];
        auto channel = [&](int shift, uint32_t c) {
            const uint32_t sc = mulDiv255((s >> shift) & 0xFF, c);
            const uint32_t dc = (d >> shift) & 0xFF;
            return std::min<uint32_t>(255, sc + mulDiv255(dc, 255 - mulDiv255(sa, c)));
        };
        const uint32_t a = std::max({r, g, b});
        dst[i] = channel(24, a) << 24 | channel(16, r) << 16 | channel(8, g) << 8 | channel(0, b);
    }
}

void blitMask(Surface& surface, const GlyphMask& mask, int x0, int y0, const IntRect& clip, Blitter& blitter,
              Paint& paint, std::vector<uint32_t>& row, const ClipMask* clipMask, std::vector<uint8_t>& clipped) {
    const IntRect box{x0, y0, x0 + mask.width, y0 + mask.height};
    const IntRect r = box.intersect(clip);
    if (r.empty()) return;
    const int len = r.right - r.left;
    const int per = mask.lcd ? 3 : 1;  // coverages per pixel
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* cov = mask.row(y - y0) + size_t(r.left - x0) * size_t(per);
        if (clipMask) {
            // The glyph's coverage (each of the three of a sub-pixel mask) times the clip's.
            clipped.resize(size_t(len * per));
            const uint8_t* m = clipMask->at(r.left, y);
            for (int i = 0; i < len * per; ++i) clipped[size_t(i)] = uint8_t(mulDiv255(cov[i], m[i / per]));
            cov = clipped.data();
        }
        if (mask.lcd) {
            if (!paint.isSolid()) {
                row.resize(size_t(len));
                paint.fetch(r.left, y, len, row.data());
            }
            blendLcdRow(surface.row(y) + r.left, cov, row.data(), paint.isSolid(), paint.solidColor(), len);
        } else {
            blitter.mask(y, r.left, len, cov);
        }
    }
}

}  // namespace

Path layoutOutlines(const TextLayout& layout) {
    Path path(FillMode::Winding);
    for (const PlacedGlyph& g : layout.glyphs) appendGlyphOutline(g.face, g.glyph, layout.emSize, g.origin, layout.vertical, path);
    return path;
}

bool drawText(Surface& surface, const TextLayout& layout, const Matrix& world, GlyphMode mode, const IntRect& clip,
              Paint& paint, const ClipMask* clipMask) {
    IntRect bounds = clip.intersect(surface.bounds());
    if (clipMask) bounds = bounds.intersect(clipMask->bounds);
    if (bounds.empty() || layout.glyphs.empty()) return true;
    float scale = 0;
    const bool masks = uniformScale(world, &scale) && layout.emSize * scale <= kMaxMaskEm;
    if (!masks) {
        // Turned, sheared or very large text: the outlines, filled like any shape.
        RenderState state;
        state.world = world;
        state.antialias = mode != GlyphMode::Mono && mode != GlyphMode::MonoHinted;
        state.clip = bounds;
        state.clipMask = clipMask;
        return fillPath(surface, layoutOutlines(layout), FillMode::Winding, state, paint);
    }
    const float em = layout.emSize * scale;
    Blitter blitter(surface, paint);
    std::vector<uint32_t> row;
    std::vector<uint8_t> clipped;
    // Anti-aliased text as designed sits on quarter pixels across the line; everything else,
    // and every baseline, on whole pixels.
    const bool quarter = mode == GlyphMode::Gray && !layout.vertical;
    for (const PlacedGlyph& g : layout.glyphs) {
        const PointF p = world.map(g.origin);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7f || std::fabs(p.y) > 1e7f) continue;
        int x, phase = 0;
        if (quarter) {
            const long q = std::lround(p.x * 4.0f);
            x = int(q >> 2);
            phase = int(q & 3);
        } else {
            x = int(std::lround(p.x));
        }
        const int y = int(std::lround(p.y));
        const GlyphMask* mask = glyphMask(g.face, g.glyph, em, mode, phase, layout.vertical);
        if (!mask || mask->width == 0 || mask->height == 0) continue;
        blitMask(surface, *mask, x + mask->left, y + mask->top, bounds, blitter, paint, row, clipMask, clipped);
    }
    return true;
}

}  // namespace gfx::text
