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

// Anti-aliased coverage through the text contrast: a gamma of 2^((4 - contrast) / 8) on the
// coverage, so the default contrast of 4 leaves masks as rendered, 12 makes the edges fuller
// (gamma 0.35) and 0 thinner (gamma 1.41).
const uint8_t* contrastTable(unsigned contrast) {
    static uint8_t tables[13][256];
    static bool made[13] = {};
    contrast = std::min(contrast, 12u);
    if (!made[contrast]) {
        const double gamma = std::pow(2.0, (4.0 - double(contrast)) / 8.0);
        for (int i = 0; i < 256; ++i) tables[contrast][i] = uint8_t(std::lround(255.0 * std::pow(i / 255.0, gamma)));
        made[contrast] = true;
    }
    return tables[contrast];
}

// Where a glyph mask's coverage meets the surface: every masked glyph passes here (outlines,
// underlines and strikeouts go through fillPath with the same render state).
void blitMask(Surface& surface, const GlyphMask& mask, int x0, int y0, const IntRect& clip, Blitter& blitter,
              Paint& paint, std::vector<uint32_t>& row, const uint8_t* gamma, std::vector<uint8_t>& corrected,
              const ClipMask* clipMask, std::vector<uint8_t>& clipped) {
    const IntRect box{x0, y0, x0 + mask.width, y0 + mask.height};
    const IntRect r = box.intersect(clip);
    if (r.empty()) return;
    const int len = r.right - r.left;
    const int per = mask.lcd ? 3 : 1;  // coverages per pixel
    if (!mask.lcd && !gamma && !clipMask) {
        // The whole mask in one call; a row that ends where the mask does is followed by the
        // mask's zero padding.
        const int slack = r.right == box.right ? int(mask.stride) - mask.width : 0;
        blitter.maskRect(r.top, r.left, len, r.bottom - r.top, mask.row(r.top - y0) + (r.left - x0), mask.stride, slack);
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* cov = mask.row(y - y0) + size_t(r.left - x0) * size_t(per);
        if (gamma && !mask.lcd) {
            // The text contrast shapes the glyph's own coverage, before any clip scales it.
            corrected.resize(size_t(len));
            for (int i = 0; i < len; ++i) corrected[size_t(i)] = gamma[cov[i]];
            cov = corrected.data();
        }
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
    for (const PlacedGlyph& g : layout.glyphs) appendGlyphOutline(g.face, g.glyph, layout.emSize, g.origin, g.turned, path);
    return path;
}

Path decorationOutlines(const TextLayout& layout, const Matrix& world, bool snap) {
    Path path(FillMode::Winding);
    // At least one device pixel thick, so that small text keeps its underline.
    const float scale = std::sqrt(std::fabs(world.m11 * world.m22 - world.m12 * world.m21));
    for (const Decoration& d : layout.decorations) {
        const float dx = d.b.x - d.a.x, dy = d.b.y - d.a.y;
        const float length = std::hypot(dx, dy);
        if (!(length > 0) || !std::isfinite(length)) continue;
        float thickness = d.thickness;
        if (scale > 0 && thickness * scale < 1) thickness = 1 / scale;
        // Across the segment, half the thickness each way.
        const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
        PointF q[4] = {{d.a.x + nx, d.a.y + ny}, {d.b.x + nx, d.b.y + ny}, {d.b.x - nx, d.b.y - ny}, {d.a.x - nx, d.a.y - ny}};
        if (snap) {
            // Fitted text: an upright stroke on whole device pixels, a whole number of them thick.
            for (PointF& p : q) p = world.map(p);
            const float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
            const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
            const bool across = std::fabs(dx) >= std::fabs(dy);
            auto fit = [](float lo, float hi, float* a, float* b) {
                const float n = std::max(1.0f, std::round(hi - lo));
                *a = std::round((lo + hi) / 2 - n / 2);
                *b = *a + n;
            };
            float l = std::round(x0), r = std::round(x1), t = std::round(y0), b = std::round(y1);
            if (across) fit(y0, y1, &t, &b);
            else fit(x0, x1, &l, &r);
            if (r <= l) r = l + 1;
            if (b <= t) b = t + 1;
            // Device pixels are centred on whole coordinates: the stroke covers [l, r) x [t, b).
            q[0] = {l - 0.5f, t - 0.5f}, q[1] = {r - 0.5f, t - 0.5f}, q[2] = {r - 0.5f, b - 0.5f}, q[3] = {l - 0.5f, b - 0.5f};
        }
        path.startFigure();
        path.addLine(q[0], q[1]);
        path.addLine(q[1], q[2]);
        path.addLine(q[2], q[3]);
        path.closeFigure();
    }
    return path;
}

bool drawText(Surface& surface, const TextLayout& layout, const Matrix& world, GlyphMode mode, const IntRect& clip,
              Paint& paint, unsigned contrast) {
    RenderState state;
    state.world = world;
    state.clip = clip;
    return drawText(surface, layout, state, mode, paint, contrast);
}

bool drawText(Surface& surface, const TextLayout& layout, const RenderState& target, GlyphMode mode, Paint& paint,
              unsigned contrast) {
    IntRect bounds = target.clip.intersect(surface.bounds());
    if (target.clipMask) bounds = bounds.intersect(target.clipMask->bounds);
    if (bounds.empty() || (layout.glyphs.empty() && layout.decorations.empty())) return true;
    const Matrix& world = target.world;
    float scale = 0;
    const bool masks = uniformScale(world, &scale) && layout.emSize * scale <= kMaxMaskEm;
    RenderState state = target;
    state.antialias = mode != GlyphMode::Mono && mode != GlyphMode::MonoHinted;
    state.clip = bounds;
    if (!layout.decorations.empty()) {
        // Underlines and strikeouts: rectangles filled like any shape, on whole pixels where the
        // glyphs are fitted to them.
        const bool snap = masks && (mode == GlyphMode::MonoHinted || mode == GlyphMode::GrayHinted || mode == GlyphMode::Lcd);
        RenderState device = state;
        if (snap) device.world = Matrix();
        device.antialias = state.antialias && !snap;
        if (!fillPath(surface, decorationOutlines(layout, world, snap), FillMode::Winding, device, paint)) return false;
    }
    if (!masks) {
        // Turned, sheared or very large text: the outlines, filled like any shape.
        return fillPath(surface, layoutOutlines(layout), FillMode::Winding, state, paint);
    }
    const float em = layout.emSize * scale;
    Blitter blitter(surface, paint, target.composite, target.gammaCorrect);
    std::vector<uint32_t> row;
    std::vector<uint8_t> clipped;
    // Anti-aliased text as designed sits on quarter pixels across the line; everything else,
    // and every baseline, on whole pixels.
    const bool quarter = mode == GlyphMode::Gray;
    const bool gray = mode == GlyphMode::Gray || mode == GlyphMode::GrayHinted;
    const uint8_t* gamma = gray && contrast != 4 ? contrastTable(contrast) : nullptr;
    std::vector<uint8_t> corrected;
    for (const PlacedGlyph& g : layout.glyphs) {
        const PointF p = world.map(g.origin);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > 1e7f || std::fabs(p.y) > 1e7f) continue;
        int x, phase = 0;
        if (quarter) {
            const long q = g.turned ? roundHalfAway(p.x) * 4 : roundHalfAway(p.x * 4.0f);
            x = int(q >> 2);
            phase = int(q & 3);
        } else {
            x = int(roundHalfAway(p.x));
        }
        const int y = int(roundHalfAway(p.y));
        const GlyphMask* mask = glyphMask(g.face, g.glyph, em, mode, phase, g.turned);
        if (!mask || mask->width == 0 || mask->height == 0) continue;
        blitMask(surface, *mask, x + mask->left, y + mask->top, bounds, blitter, paint, row, gamma, corrected,
                 target.clipMask, clipped);
    }
    return true;
}

}  // namespace gfx::text
