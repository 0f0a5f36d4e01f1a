// Text on a device context: TextOutW, DrawTextW, GetTextExtentPoint32W, GetTextMetricsW.
//
// The stock fonts are the system font: a bold sans-serif face in a cell 16 pixels high, drawn
// one bit per pixel and fitted to the grid as the platform's bitmap system font is. A logical
// font (CreateFontW) is its face from fontconfig (an unknown or empty face name gives the
// sans-serif family, as the platform's font mapper gives a default face), bold from weight 600,
// italic, at its height (negative: the em size; positive: the cell height; 0: a 16-pixel cell),
// drawn anti-aliased and fitted to the grid. Characters a face lacks (Hangul among them) come
// from the fallback faces. Advances are whole pixels.
//
// TextOutW's reference point is the top-left corner of the text's cell unless SetTextAlign says
// otherwise; in OPAQUE mode the cell is first filled with the background colour.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "core/error.h"
#include "core/gdi.h"
#include "core/text.h"
#include "core/window.h"
#include "paint/solid.h"
#include "raster/blit.h"
#include "text/draw.h"
#include "text/fonts.h"
#include "text/layout.h"

using namespace win32;

namespace {

constexpr float kSystemCellHeight = 16.0f;
// Longer strings are refused: a line of text is never this long, and the limit keeps a wrong
// length from walking far through memory.
constexpr int kMaxTextLength = 1 << 16;
// Coordinates beyond 2^27 are refused, as for the other GDI drawing calls.
constexpr int kMaxCoord = 1 << 27;

struct DcFont {
    gfx::text::FontSpec spec;
    float em = 0;
    gfx::text::GlyphMode mode = gfx::text::GlyphMode::MonoHinted;
    int weight = FW_BOLD;
    bool italic = false;
};

std::optional<DcFont> makeFont(const std::string& family, bool bold, bool italic, int height) {
    auto choice = gfx::text::chooseFace(family, bold, italic);
    if (!choice) return std::nullopt;
    gfx::text::Face* face = gfx::text::loadFace(choice->file);
    if (!face) return std::nullopt;
    DcFont f;
    f.spec.primary = gfx::text::StyledFace{face, choice->syntheticBold, choice->syntheticItalic};
    f.spec.bold = bold;
    f.spec.italic = italic;
    const float cell = face->metrics.ascent + face->metrics.descent;
    f.em = height < 0 ? float(-height) : (height > 0 ? float(height) : kSystemCellHeight) / cell;
    return f;
}

const std::optional<DcFont>& systemFont() {
    static const std::optional<DcFont> font = makeFont(gfx::text::sansSerifFamily(), true, false, 0);
    return font;
}

// The font selected into a DC; logical fonts are resolved once per handle.
const DcFont* fontOf(const DeviceContext& dc) {
    const GdiObject* o = findGdiObject(dc.font);
    if (!o || o->kind != GdiKind::Font || o->stock) return systemFont() ? &*systemFont() : nullptr;
    static std::map<uintptr_t, std::optional<DcFont>> cache;
    const uintptr_t key = reinterpret_cast<uintptr_t>(dc.font);
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() > 512) cache.clear();  // handles of deleted fonts are never asked for again
        std::optional<std::string> family = gfx::text::findFamily(toUtf8(o->face));
        std::optional<DcFont> font =
            makeFont(family ? *family : gfx::text::sansSerifFamily(), o->weight >= FW_SEMIBOLD, o->italic, o->height);
        if (font) {
            font->mode = gfx::text::GlyphMode::GrayHinted;
            font->weight = o->weight ? o->weight : FW_NORMAL;
            font->italic = o->italic;
        }
        it = cache.emplace(key, std::move(font)).first;
    }
    return it->second ? &*it->second : (systemFont() ? &*systemFont() : nullptr);
}

// One line or a block of text laid out in GDI's whole pixels.
gfx::text::TextLayout layoutOf(const DcFont& font, std::u16string_view text, gfx::RectF box, bool wrap,
                               gfx::text::Align align) {
    gfx::text::LayoutFormat format;
    format.gdiMetrics = true;
    format.noWrap = !wrap;
    format.align = align;
    gfx::text::TextLayout layout = gfx::text::layoutText(text, font.spec, font.em, box, format);
    // Centred and right-aligned lines start on a whole pixel, as GDI divides in integers.
    if (align != gfx::text::Align::Near) {
        float lineY = std::nanf(""), shift = 0;
        for (auto& g : layout.glyphs) {
            if (g.origin.y != lineY) {
                lineY = g.origin.y;
                shift = g.origin.x - std::floor(g.origin.x);
            }
            g.origin.x -= shift;
        }
    }
    return layout;
}

int ascentOf(const DcFont& font) { return int(std::round(font.spec.primary.face->metrics.ascent * font.em)); }

gfx::Surface surfaceOf(PixelBuffer& buffer) {
    return gfx::Surface{buffer.top(), buffer.width, buffer.height, int(buffer.stride())};
}

// Draws a layout on a target within `clip` (surface pixels), its cells first filled with the
// background colour in OPAQUE mode.
void drawLayout(DrawTarget& t, const DcFont& font, const gfx::text::TextLayout& layout, const RECT& clip,
                const std::vector<RECT>& cells) {
    gfx::Surface surface = surfaceOf(*t.surface);
    const gfx::IntRect bounds = gfx::IntRect{clip.left, clip.top, clip.right, clip.bottom}.intersect(surface.bounds());
    if (bounds.empty()) return;
    if (t.dc->bkMode == OPAQUE) {
        const uint32_t pixel = pixelFromColorRef(t.dc->bkColor);
        for (const RECT& c : cells) {
            const gfx::IntRect cell = gfx::IntRect{c.left, c.top, c.right, c.bottom}.intersect(bounds);
            // A cell wholly outside the clip intersects to an inverted rectangle: nothing to fill.
            for (int row = cell.top; row < cell.bottom && cell.left < cell.right; ++row)
                std::fill(surface.row(row) + cell.left, surface.row(row) + cell.right, pixel);
        }
    }
    gfx::SolidPaint paint(0xFF000000u | (pixelFromColorRef(t.dc->textColor) & 0xFFFFFF));
    gfx::text::drawText(surface, layout, gfx::Matrix(), font.mode, bounds, paint);
}

std::u16string oneLine(LPCWSTR text, int length) {
    std::u16string line(text, size_t(length));
    std::replace_if(line.begin(), line.end(), [](char16_t c) { return c == u'\n' || c == u'\r'; }, u' ');
    return line;
}

int widthOf(const gfx::text::TextLayout& layout) { return int(std::lround(layout.extent.width)); }

}  // namespace

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR text, int length) {
    DrawTarget t;
    if (!dcTarget(hdc, t) || length < 0 || length > kMaxTextLength || x < -kMaxCoord || x > kMaxCoord ||
        y < -kMaxCoord || y > kMaxCoord || (length > 0 && !text))
        return FALSE;
    if (length == 0) return TRUE;
    const DcFont* font = fontOf(*t.dc);
    if (!font) return FALSE;
    // One line: line breaks are drawn as the font's glyphs for them, not obeyed.
    const std::u16string line = oneLine(text, length);
    const UINT align = t.dc->textAlign;
    if (align & TA_UPDATECP) x = t.dc->position.x, y = t.dc->position.y;
    const gfx::text::TextLayout measured = layoutOf(*font, line, gfx::RectF{0, 0, 0, 0}, false, gfx::text::Align::Near);
    const int width = widthOf(measured), height = int(measured.lineHeight);
    int left = x;
    if ((align & TA_CENTER) == TA_CENTER) left = x - width / 2;
    else if (align & TA_RIGHT) left = x - width;
    int top = y;
    if ((align & TA_BASELINE) == TA_BASELINE) top = y - ascentOf(*font);
    else if (align & TA_BOTTOM) top = y - height;
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_CENTER) {
        } else if (align & TA_RIGHT) t.dc->position.x = x - width;
        else t.dc->position.x = x + width;
    }
    const int sx = left + t.dx, sy = top + t.dy;
    const gfx::text::TextLayout layout =
        layoutOf(*font, line, gfx::RectF{float(sx), float(sy), 0, 0}, false, gfx::text::Align::Near);
    drawLayout(t, *font, layout, t.clip, {RECT{sx, sy, sx + width, sy + height}});
    targetChanged(t);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, SIZE* size) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !size || length < 0 || length > kMaxTextLength || (length > 0 && !text)) {
        setLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const DcFont* font = fontOf(*dc);
    if (!font) return FALSE;
    const gfx::text::TextLayout layout =
        layoutOf(*font, length ? oneLine(text, length) : std::u16string(u" "), gfx::RectF{}, false, gfx::text::Align::Near);
    size->cx = length ? widthOf(layout) : 0;
    size->cy = LONG(layout.lineHeight);
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW tm) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !tm) {
        setLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const DcFont* font = fontOf(*dc);
    if (!font) return FALSE;
    auto width = [&](const char16_t* s) {
        return widthOf(layoutOf(*font, s, gfx::RectF{}, false, gfx::text::Align::Near));
    };
    const gfx::text::TextLayout x = layoutOf(*font, u"x", gfx::RectF{}, false, gfx::text::Align::Near);
    *tm = TEXTMETRICW{};
    tm->tmHeight = LONG(x.lineHeight);
    tm->tmAscent = ascentOf(*font);
    tm->tmDescent = tm->tmHeight - tm->tmAscent;
    tm->tmAveCharWidth = widthOf(x);
    tm->tmMaxCharWidth = std::max({width(u"W"), width(u"M"), width(u"한")});
    tm->tmWeight = font->weight;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = font->italic ? 255 : 0;
    tm->tmPitchAndFamily = 0x06 | FF_SWISS;  // variable pitch, vector, TrueType
    tm->tmCharSet = DEFAULT_CHARSET;
    return TRUE;
}

namespace {

// The text of DrawTextW once its mnemonic prefixes are read: '&' marks the next character, which
// is underlined, and is dropped; "&&" is one '&'; a last lone '&' is dropped.
struct PrefixedText {
    std::u16string text;
    std::vector<size_t> marked;  // indices into `text` of the characters to underline
};

PrefixedText readPrefixes(std::u16string_view in) {
    PrefixedText out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != u'&') {
            out.text += in[i];
            continue;
        }
        if (i + 1 == in.size()) break;
        ++i;
        if (in[i] != u'&') out.marked.push_back(out.text.size());
        out.text += in[i];
    }
    return out;
}

// DrawTextW's lines laid out for drawing (or measuring, at the origin): through the engine's
// layout, or, with tabs to expand, line by line in pieces between the tabs, each piece starting
// at the next tab stop (a multiple of `tabWidth` pixels from the rectangle's left) past the end
// of the one before. Lines that hold tabs are broken only at their line breaks.
class DrawTextLayout {
public:
    DrawTextLayout(const DcFont& font, bool single, bool wrap, int tabWidth)
        : font_(font), single_(single), wrap_(wrap), tabWidth_(tabWidth) {}

    gfx::text::TextLayout lay(std::u16string_view s, float x, float y, float boxWidth, gfx::text::Align align) const {
        if (tabWidth_ <= 0 || s.find(u'\t') == std::u16string_view::npos)
            return layoutOf(font_, s, gfx::RectF{x, y, align == gfx::text::Align::Near && !wrap_ ? 0.0f : boxWidth, 0},
                            wrap_, align);
        gfx::text::TextLayout out;
        size_t start = 0;
        int line = 0;
        float widest = 0;
        while (start <= s.size()) {
            size_t end = single_ ? s.size() : s.find_first_of(u"\r\n", start);
            if (end == std::u16string_view::npos) end = s.size();
            // The line's pieces at their tab stops, placed from 0 first, then moved by its alignment.
            const size_t first = out.glyphs.size();
            float pen = 0;
            size_t piece = start;
            while (true) {
                size_t tab = s.find(u'\t', piece);
                if (tab == std::u16string_view::npos || tab > end) tab = end;
                const gfx::text::TextLayout part = layoutOf(
                    font_, s.substr(piece, tab - piece), gfx::RectF{x + pen, y + float(line) * lineHeight(), 0, 0}, false,
                    gfx::text::Align::Near);
                out.glyphs.insert(out.glyphs.end(), part.glyphs.begin(), part.glyphs.end());
                if (tab - piece) pen += float(widthOf(part));
                if (tab == end) break;
                pen = float((int(pen) / tabWidth_ + 1) * tabWidth_);
                piece = tab + 1;
            }
            float shift = 0;
            if (align == gfx::text::Align::Center) shift = float((int(boxWidth) - int(pen)) / 2);
            else if (align == gfx::text::Align::Far) shift = boxWidth - pen;
            for (size_t g = first; g < out.glyphs.size(); ++g) out.glyphs[g].origin.x += shift;
            widest = std::max(widest, pen);
            ++line;
            if (end == s.size()) break;
            // A CR LF pair is one break.
            start = end + (s[end] == u'\r' && end + 1 < s.size() && s[end + 1] == u'\n' ? 2 : 1);
        }
        out.emSize = font_.em;
        out.lineCount = line;
        out.charsFitted = s.size();
        out.lineHeight = lineHeight();
        out.extent = gfx::RectF{x, y, widest, lineHeight() * float(line)};
        return out;
    }

private:
    float lineHeight() const { return layoutOf(font_, u" ", gfx::RectF{}, false, gfx::text::Align::Near).lineHeight; }

    const DcFont& font_;
    bool single_, wrap_;
    int tabWidth_;
};

}  // namespace

// Text in a rectangle: one line (DT_SINGLELINE, centred vertically with DT_VCENTER or at the
// bottom with DT_BOTTOM) or lines broken at line breaks and, with DT_WORDBREAK, between words to
// fit the width; aligned left, centred (DT_CENTER) or right (DT_RIGHT); clipped to the rectangle
// unless DT_NOCLIP. '&' marks a mnemonic: the '&' is dropped and the character after it
// underlined ("&&" is an '&'); DT_NOPREFIX takes '&' as it stands, DT_HIDEPREFIX drops the marks
// without underlining, DT_PREFIXONLY draws the underlines alone. DT_EXPANDTABS moves the text
// after a tab to the next tab stop, every 8 average character widths, or with DT_TABSTOP every
// so many as bits 8 to 15 of the format say (those bits are then no flags). DT_CALCRECT only
// measures: the rectangle's right and bottom are set to bound the text. The result is the
// text's height, or with DT_VCENTER or DT_BOTTOM the offset from the rectangle's top to the
// text's bottom; 0 on failure.
int WINAPI DrawTextW(HDC hdc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* dc = findDC(hdc);
    if (!dc || !text || !rect) {
        setLastError(dc ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return 0;
    }
    if (length < 0) length = int(std::min<size_t>(wideLength(text), kMaxTextLength + 1));
    if (length > kMaxTextLength) return 0;
    const DcFont* font = fontOf(*dc);
    if (!font) return 0;
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        if ((format >> 8) & 0xFF) tabChars = int((format >> 8) & 0xFF);
        format &= ~0xFF00u;
    }
    PrefixedText prefixed;
    if (format & DT_NOPREFIX) prefixed.text.assign(text, size_t(length));
    else prefixed = readPrefixes(std::u16string_view(text, size_t(length)));
    if (format & DT_HIDEPREFIX) prefixed.marked.clear();
    std::u16string& s = prefixed.text;
    const bool single = format & DT_SINGLELINE;
    if (single) s = oneLine(s.data(), int(s.size()));
    const gfx::text::Align align = (format & DT_CENTER) ? gfx::text::Align::Center
                                   : (format & DT_RIGHT) ? gfx::text::Align::Far
                                                         : gfx::text::Align::Near;
    const bool wrap = !single && (format & DT_WORDBREAK);
    const float boxWidth = float(std::max<LONG>(0, rect->right - rect->left));
    const int averageWidth = widthOf(layoutOf(*font, u"x", gfx::RectF{}, false, gfx::text::Align::Near));
    const DrawTextLayout lines(*font, single, wrap, (format & DT_EXPANDTABS) ? tabChars * averageWidth : 0);
    // Measured first: the lines and their widths.
    const gfx::text::TextLayout measured = lines.lay(s, 0, 0, wrap ? boxWidth : 0, gfx::text::Align::Near);
    const int lineHeight = int(measured.lineHeight);
    const int lineCount = s.empty() ? 1 : std::max(1, measured.lineCount);
    const int textHeight = lineHeight * lineCount;
    const int textWidth = s.empty() ? 0 : widthOf(measured);
    int top = rect->top;
    if (single && (format & DT_VCENTER)) top = rect->top + (rect->bottom - rect->top - textHeight) / 2;
    else if (single && (format & DT_BOTTOM)) top = rect->bottom - textHeight;
    const int result = single && (format & (DT_VCENTER | DT_BOTTOM)) ? top + textHeight - rect->top : textHeight;
    if (format & DT_CALCRECT) {
        if (lineCount > 1 || wrap) rect->right = rect->left + std::max<int>(textWidth, wrap ? int(boxWidth) : 0);
        else rect->right = rect->left + textWidth;
        if (wrap && textWidth < int(boxWidth)) rect->right = rect->left + textWidth;
        rect->bottom = rect->top + textHeight;
        return result;
    }
    DrawTarget t;
    if (!dcTarget(hdc, t)) return result;
    const int sx = rect->left + t.dx, sy = top + t.dy;
    gfx::text::TextLayout layout = lines.lay(s, float(sx), float(sy), boxWidth, align);
    RECT clip = t.clip;
    if (!(format & DT_NOCLIP)) {
        clip.left = std::max<LONG>(clip.left, rect->left + t.dx);
        clip.top = std::max<LONG>(clip.top, rect->top + t.dy);
        clip.right = std::min<LONG>(clip.right, rect->right + t.dx);
        clip.bottom = std::min<LONG>(clip.bottom, rect->bottom + t.dy);
    }
    // The underlines of the marked characters: the glyph of character k is the one after the
    // glyphs of the text before it (a glyph a character, as GDI draws them), and the line runs
    // under its advance at the face's underline position.
    std::vector<RECT> underlines;
    const gfx::text::FaceMetrics& metrics = font->spec.primary.face->metrics;
    const int thickness = std::max(1, int(std::lround(metrics.underlineThickness * font->em)));
    const int below = std::max(1, int(std::lround(-metrics.underlinePosition * font->em)));
    for (size_t k : prefixed.marked) {
        if (k >= s.size() || s[k] == u'\t' || s[k] == u'\r' || s[k] == u'\n' || s[k] == u' ') continue;
        const size_t before = lines.lay(std::u16string_view(s).substr(0, k), 0, 0, wrap ? boxWidth : 0,
                                        gfx::text::Align::Near).glyphs.size();
        if (before >= layout.glyphs.size()) continue;
        const gfx::PointF origin = layout.glyphs[before].origin;
        const int advance = widthOf(layoutOf(*font, std::u16string_view(s).substr(k, 1), gfx::RectF{}, false,
                                             gfx::text::Align::Near));
        const int x0 = int(std::lround(origin.x)), y0 = int(std::lround(origin.y)) + below;
        underlines.push_back(RECT{x0, y0, x0 + advance, y0 + thickness});
    }
    // In OPAQUE mode the block of the text is filled with the background colour first.
    std::vector<RECT> cells;
    if (t.dc->bkMode == OPAQUE && !layout.glyphs.empty() && !(format & DT_PREFIXONLY)) {
        float minX = layout.glyphs.front().origin.x;
        for (const auto& g : layout.glyphs) minX = std::min(minX, g.origin.x);
        const int x0 = int(std::floor(minX));
        cells.push_back(RECT{x0, sy, x0 + textWidth, sy + textHeight});
    }
    if (format & DT_PREFIXONLY) layout.glyphs.clear();
    drawLayout(t, *font, layout, clip, cells);
    const uint32_t ink = pixelFromColorRef(t.dc->textColor);
    for (const RECT& u : underlines) {
        const RECT r{std::max(u.left, clip.left), std::max(u.top, clip.top), std::min(u.right, clip.right),
                     std::min(u.bottom, clip.bottom)};
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) t.surface->row(y)[x] = ink;
    }
    targetChanged(t);
    return result;
}
