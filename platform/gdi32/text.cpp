// Text output on a device context. The DC's font is the system font: a bold sans-serif face
// in a cell 16 pixels high, drawn one bit per pixel and fitted to the grid as the platform's
// bitmap system font is; characters the face lacks (Hangul among them) come from the fallback
// faces. The reference point is the top-left corner of the text's cell; in OPAQUE mode the
// cell is first filled with the background colour.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/gdi.h"
#include "core/window.h"
#include "paint/solid.h"
#include "raster/blit.h"
#include "text/draw.h"
#include "text/layout.h"

using namespace win32;

namespace {

constexpr float kSystemCellHeight = 16.0f;
// Longer strings are refused: a line of text is never this long, and the limit keeps a wrong
// length from walking far through memory.
constexpr int kMaxTextOutLength = 1 << 16;
// Coordinates beyond 2^27 are refused, as for the other GDI drawing calls.
constexpr int kMaxCoord = 1 << 27;

struct SystemFont {
    gfx::text::FontSpec spec;
    float em = 0;
};

const std::optional<SystemFont>& systemFont() {
    static const std::optional<SystemFont> font = []() -> std::optional<SystemFont> {
        const std::string& family = gfx::text::sansSerifFamily();
        auto choice = gfx::text::chooseFace(family, true, false);
        if (!choice) return std::nullopt;
        gfx::text::Face* face = gfx::text::loadFace(choice->file);
        if (!face) return std::nullopt;
        SystemFont f;
        f.spec.primary = gfx::text::StyledFace{face, choice->syntheticBold, false};
        f.spec.bold = true;
        f.em = kSystemCellHeight / (face->metrics.ascent + face->metrics.descent);
        return f;
    }();
    return font;
}

}  // namespace

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
    RECT clip;
    Window* w = dcWindow(hdc, &clip);
    DeviceContext* dc = findDC(hdc);
    if (!w || !dc || length < 0 || length > kMaxTextOutLength ||
        x < -kMaxCoord || x > kMaxCoord || y < -kMaxCoord || y > kMaxCoord || (length > 0 && !text)) return FALSE;
    if (length == 0) return TRUE;
    const auto& font = systemFont();
    if (!font) return FALSE;
    // One line: line breaks are drawn as the font's glyphs for them, not obeyed.
    std::u16string line(text, size_t(length));
    std::replace_if(line.begin(), line.end(), [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
    gfx::text::LayoutFormat format;
    format.gdiMetrics = true;
    format.noWrap = true;
    const gfx::text::TextLayout layout =
        gfx::text::layoutText(line, font->spec, font->em, gfx::RectF{float(x), float(y), 0, 0}, format);

    gfx::Surface surface{w->surface.pixels.data(), w->surface.width, w->surface.height, w->surface.width};
    const gfx::IntRect bounds = gfx::IntRect{clip.left, clip.top, clip.right, clip.bottom}.intersect(surface.bounds());
    if (bounds.empty()) return TRUE;
    if (dc->bkMode == OPAQUE) {
        const gfx::IntRect cell = gfx::IntRect{x, y, x + int(std::lround(layout.extent.width)), y + int(layout.lineHeight)}
                                      .intersect(bounds);
        const uint32_t pixel = pixelFromColorRef(dc->bkColor);
        // A cell wholly outside the clip intersects to an inverted rectangle: nothing to fill.
        for (int row = cell.top; row < cell.bottom && cell.left < cell.right; ++row)
            std::fill(surface.row(row) + cell.left, surface.row(row) + cell.right, pixel);
    }
    gfx::SolidPaint paint(0xFF000000u | (pixelFromColorRef(dc->textColor) & 0xFFFFFF));
    gfx::text::drawText(surface, layout, gfx::Matrix(), gfx::text::GlyphMode::MonoHinted, bounds, paint);
    if (!dc->paint) surfaceChanged(*w);
    return TRUE;
}
