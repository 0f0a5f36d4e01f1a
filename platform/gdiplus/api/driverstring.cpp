// Driver strings: glyphs (or characters looked up in the font's own character map) drawn at
// positions the caller gives, without layout, shaping or fallback.
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "api/brushes.h"
#include "api/target.h"
#include "api/text.h"
#include "text/draw.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Strings longer than this are refused, as for drawing strings.
constexpr INT kMaxDriverLength = 1 << 20;
constexpr INT kKnownOptions = DriverStringOptionsCmapLookup | DriverStringOptionsVertical |
                              DriverStringOptionsRealizedAdvance | DriverStringOptionsLimitSubpixel;

// prepare fills this and both entry points consume it. The layout's glyphs and advances grow
// together, so advances[i] belongs to layout.glyphs[i]. After a failure it may be half filled and
// must be dropped, as both callers do.
struct DriverRequest {
    GpGraphics* graphics = nullptr;
    const GpFont* font = nullptr;
    gfx::Matrix transform;  // the caller's matrix, before the graphics' own
    gfx::text::TextLayout layout;
    std::vector<float> advances;  // of each placed glyph, in world units
};

// Checks the arguments shared by drawing and measuring and turns the text into placed glyphs in
// world units, so both calls see the same positions. The brush and the output rectangle are left
// for the callers to check.
GpStatus prepare(GpGraphics* graphics, const UINT16* text, INT length, const GpFont* font, const PointF* positions,
                 INT flags, const GpMatrix* matrix, DriverRequest& r) {
    if (!gdip::started()) return GdiplusNotInitialized;
    r.graphics = lookup<GpGraphics>(graphics);
    r.font = lookup<GpFont>(const_cast<GpFont*>(font));
    // A length of -1 means the text ends with a zero, so only values below that are refused here.
    // An unknown option bit fails the call rather than being ignored.
    if (!r.graphics || !r.font || !text || !positions || length < -1 || (flags & ~kKnownOptions)) return InvalidParameter;
    // Without a matrix the transform stays the identity it was built with.
    if (matrix) {
        const GpMatrix* m = lookup<GpMatrix>(const_cast<GpMatrix*>(matrix));
        if (!m) return InvalidParameter;
        r.transform = m->matrix;
    }
    // The scan for the terminator may run one element past the limit. Text with no zero in range
    // thus ends with n at the limit plus one and is refused below, by the same test that bounds an
    // explicit length.
    size_t n = 0;
    if (length == -1) {
        while (n <= size_t(kMaxDriverLength) && text[n]) ++n;
    } else {
        n = size_t(length);
    }
    if (n > size_t(kMaxDriverLength)) return InvalidParameter;
    const float em = gdip::emInWorld(*r.font, *r.graphics);
    // Written as !(em > 0) to refuse zero and negative sizes alike. Every advance and the measured
    // cell are scaled by this value.
    if (!std::isfinite(em) || !(em > 0)) return ValueOverflow;

    const gfx::text::StyledFace& face = r.font->spec.primary;
    const bool cmap = flags & DriverStringOptionsCmapLookup;
    const bool vertical = flags & DriverStringOptionsVertical;
    const bool realized = flags & DriverStringOptionsRealizedAdvance;
    r.layout.emSize = em;
    r.layout.vertical = vertical;
    // Font units to world units: with an em of 20 and 2048 units per em, an advance of 1024 units
    // becomes 1024 * 20 / 2048 = 10.
    const float perUnit = em / float(face.face->unitsPerEm);
    // An empty string reads no position.
    gfx::PointF pen = n ? gfx::PointF{positions[0].X, positions[0].Y} : gfx::PointF{};
    for (size_t i = 0; i < n; ++i) {
        // Each element has its position, the second unit of a surrogate pair too (unused).
        uint32_t glyph = text[i];
        size_t units = 1;
        // Without the lookup option each element is already a glyph index and is used as it
        // stands. With it, a surrogate pair is decoded to one character and units tells how many
        // elements that took.
        if (cmap) {
            const char32_t c = gfx::text::decodeAt(std::u16string_view(reinterpret_cast<const char16_t*>(text), n), i, &units);
            glyph = face.face->glyphOf(c);
        }
        // With realized advances only positions[0] is read and the pen runs on by each glyph's
        // advance. Otherwise the pen is set afresh for each glyph, and the advance added below has
        // no effect on the next one.
        if (!realized) pen = gfx::PointF{positions[i].X, positions[i].Y};
        // Tested for every glyph, as a running pen can also leave the finite range by adding up
        // advances.
        if (!std::isfinite(pen.x) || !std::isfinite(pen.y)) return InvalidParameter;
        const float advance = float(hb_font_get_glyph_h_advance(face.face->hb, glyph)) * perUnit;
        // The last value is the glyph's index in the caller's text, which differs from its index
        // in the layout once a pair has been joined.
        r.layout.glyphs.push_back(gfx::text::PlacedGlyph{face, glyph, pen, vertical, uint32_t(i)});
        r.advances.push_back(advance);
        if (vertical) pen.y += advance;
        else pen.x += advance;
        // Steps over the second half of a pair: a pair at elements 0 and 1 gives one glyph at
        // positions[0], and the next glyph takes positions[2].
        i += units - 1;
    }
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipDrawDriverString(GpGraphics* graphics, const UINT16* text, INT length, const GpFont* font,
                                         const GpBrush* brush, const PointF* positions, INT flags, const GpMatrix* matrix) {
    DriverRequest r;
    if (GpStatus s = prepare(graphics, text, length, font, positions, flags, matrix, r); s != Ok) return s;
    // Looked up before the test for an empty layout, so a bad brush is reported even when there is
    // nothing to draw.
    const GpBrush* b = lookup<GpBrush>(const_cast<GpBrush*>(brush));
    if (!b) return InvalidParameter;
    gdip::Target t;
    // No glyphs, or no visible surface to draw on, counts as success.
    if (r.layout.glyphs.empty() || !t.resolve(*r.graphics)) return Ok;
    gfx::RenderState state = t.state;
    state.world = r.transform;
    // Appending makes the caller's matrix act on the glyphs first and the graphics' own transform
    // second.
    state.world.multiply(t.state.world, gfx::MatrixOrder::Append);
    // Needs the same combined matrix as the drawing below, or the area announced would not be the
    // area drawn.
    t.mayTouchText(r.layout, state.world);
    // The brush gets the graphics' transform without the caller's matrix, so that matrix moves the
    // glyphs but not the brush's pattern.
    auto paint = gdip::brushPaint(*b, t.state.world, *r.graphics);
    const bool drawn =
        gfx::text::drawText(t.surface, r.layout, state, gdip::glyphMode(r.graphics->textHint), *paint, r.graphics->textContrast);
    // Called even when drawing failed; the failure is reported only afterwards.
    t.done(*r.graphics);
    return drawn ? Ok : OutOfMemory;
}

// The bounds of the glyphs' cells (advance by ascent and descent), through the caller's matrix.
GpStatus WINGDIPAPI GdipMeasureDriverString(GpGraphics* graphics, const UINT16* text, INT length, const GpFont* font,
                                            const PointF* positions, INT flags, const GpMatrix* matrix, RectF* boundingBox) {
    DriverRequest r;
    if (GpStatus s = prepare(graphics, text, length, font, positions, flags, matrix, r); s != Ok) return s;
    if (!boundingBox) return InvalidParameter;
    const gfx::text::FaceMetrics& m = r.font->spec.primary.face->metrics;
    // The face's metrics are fractions of the em, so the em size brings them to world units.
    const float ascent = m.ascent * r.layout.emSize, descent = m.descent * r.layout.emSize;
    // Inverted infinities, so that the first corner sets all four bounds.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = 0; i < r.layout.glyphs.size(); ++i) {
        const gfx::PointF o = r.layout.glyphs[i].origin;
        const float a = r.advances[i];
        // A turned glyph's cell lies along y, its ascent to the right of the pen.
        gfx::PointF lo = r.layout.vertical ? gfx::PointF{o.x - descent, o.y} : gfx::PointF{o.x, o.y - ascent};
        // With the origin at (10, 50), ascent 16, descent 4 and advance 10, an upright cell runs
        // from (10, 34) to (20, 54) and a turned one from (6, 50) to (26, 60).
        gfx::PointF hi = r.layout.vertical ? gfx::PointF{o.x + ascent, o.y + a} : gfx::PointF{o.x + a, o.y + descent};
        // All four corners are mapped, since under a rotation or shear the extremes may come from
        // any of them.
        for (gfx::PointF p : {lo, hi, gfx::PointF{lo.x, hi.y}, gfx::PointF{hi.x, lo.y}}) {
            p = r.transform.map(p);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    *boundingBox = r.layout.glyphs.empty() ? RectF() : RectF(x0, y0, x1 - x0, y1 - y0);
    return Ok;
}

}  // extern "C"
