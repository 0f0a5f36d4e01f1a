// Text into a path: the outlines of a string's glyphs, laid out as drawing lays it out.
#include <algorithm>
#include <cmath>

#include "api/target.h"
#include "api/text.h"
#include "text/draw.h"
#include "text/fonts.h"
#include "text/glyphs.h"
#include "text/layout.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Strings longer than this are refused before they are shaped, as for drawing.
constexpr INT kMaxStringLength = 1 << 20;
// Text whose outlines grow past this many points is refused (a page of text takes well under
// a million).
constexpr size_t kMaxOutlinePoints = size_t(1) << 24;

bool finitePoints(const gfx::Path& path) {
    for (const gfx::PointF& q : path.points)
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    return true;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipAddPathString(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family,
                                      INT style, REAL emSize, const RectF* layoutRect, const GpStringFormat* format) {
    GpPath* p = lookup<GpPath>(path);
    const GpFontFamily* f = lookup<GpFontFamily>(const_cast<GpFontFamily*>(family));
    if (!p || !f || !string || !layoutRect || length < -1) return InvalidParameter;
    const GpStringFormat* sf = nullptr;
    if (format && !(sf = lookup<GpStringFormat>(const_cast<GpStringFormat*>(format)))) return InvalidParameter;
    if (style < 0 || style > 15 || !std::isfinite(emSize) || !(emSize > 0)) return InvalidParameter;
    if (!gdip::finite({layoutRect->X, layoutRect->Y, layoutRect->Width, layoutRect->Height})) return InvalidParameter;
    size_t n = 0;
    if (length == -1) {
        while (n <= size_t(kMaxStringLength) && string[n]) ++n;
    } else {
        n = size_t(length);
    }
    if (n > size_t(kMaxStringLength)) return InvalidParameter;
    if (n == 0) return Ok;

    const bool bold = style & FontStyleBold, italic = style & FontStyleItalic;
    auto choice = gdip::chooseFace(*f, bold, italic);
    gfx::text::Face* face = choice ? gfx::text::loadFace(choice->file) : nullptr;
    if (!face) return FontStyleNotFound;
    gfx::text::FontSpec font;
    font.primary = gfx::text::StyledFace{face, choice->syntheticBold, choice->syntheticItalic};
    font.bold = bold;
    font.italic = italic;
    font.underline = style & FontStyleUnderline;
    font.strikeout = style & FontStyleStrikeout;

    const gfx::RectF box{layoutRect->X, layoutRect->Y, std::max(layoutRect->Width, 0.0f),
                         std::max(layoutRect->Height, 0.0f)};
    const gfx::text::TextLayout layout =
        gfx::text::layoutText(std::u16string_view(string, n), font, emSize, box, gdip::layoutFormat(sf, emSize));

    // Every glyph's contours become closed figures of their own, after what the path holds.
    gfx::Path outline;
    for (const gfx::text::PlacedGlyph& g : layout.glyphs) {
        gfx::text::appendGlyphOutline(g.face, g.glyph, layout.emSize, g.origin, g.turned, outline);
        if (outline.points.size() > kMaxOutlinePoints) return OutOfMemory;
    }
    // Underlines and strikeouts as rectangles of their own.
    const gfx::Path lines = gfx::text::decorationOutlines(layout, gfx::Matrix());
    outline.points.insert(outline.points.end(), lines.points.begin(), lines.points.end());
    outline.types.insert(outline.types.end(), lines.types.begin(), lines.types.end());
    if (!finitePoints(outline)) return ValueOverflow;
    p->path.startFigure();
    p->path.points.insert(p->path.points.end(), outline.points.begin(), outline.points.end());
    p->path.types.insert(p->path.types.end(), outline.types.begin(), outline.types.end());
    p->path.startFigure();
    return Ok;
}

GpStatus WINGDIPAPI GdipAddPathStringI(GpPath* path, const WCHAR* string, INT length, const GpFontFamily* family,
                                       INT style, REAL emSize, const Rect* layoutRect, const GpStringFormat* format) {
    if (!layoutRect) return InvalidParameter;
    const RectF box(REAL(layoutRect->X), REAL(layoutRect->Y), REAL(layoutRect->Width), REAL(layoutRect->Height));
    return GdipAddPathString(path, string, length, family, style, emSize, &box, format);
}

}  // extern "C"
