#include "text/layout.h"

#include <cmath>
#include <limits>

namespace gfx::text {

namespace {

// One character (or ligature) of a line: its place in the text, its glyphs and its width.
struct Unit {
    size_t glyphBegin = 0, glyphEnd = 0;
    size_t textBegin = 0;  // in the paragraph
    float width = 0;
    bool space = false;
};

struct Line {
    size_t unitBegin = 0, unitEnd = 0;
    float width = 0;      // without trailing spaces
    size_t textBegin = 0;  // where the line starts in the whole text
};

bool isBreakingSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\u200B'; }

std::vector<Unit> unitsOf(std::u16string_view text, const std::vector<ShapedGlyph>& glyphs, float em, bool gdi) {
    std::vector<Unit> units;
    for (size_t g = 0; g < glyphs.size();) {
        Unit u;
        u.glyphBegin = g;
        uint32_t cluster = glyphs[g].cluster;
        u.textBegin = cluster;
        while (g < glyphs.size() && glyphs[g].cluster == cluster) {
            float advance = glyphs[g].advance * em;
            u.width += gdi ? std::round(advance) : advance;
            ++g;
        }
        u.glyphEnd = g;
        uint32_t next = g < glyphs.size() ? glyphs[g].cluster : uint32_t(text.size());
        u.space = next > cluster;
        for (uint32_t i = cluster; i < next && i < text.size(); ++i) u.space = u.space && isBreakingSpace(text[i]);
        units.push_back(u);
    }
    return units;
}

// Greedy line filling: a line takes words while they fit; spaces hang at the end of a line; a
// word longer than the whole width is broken between characters.
std::vector<Line> breakLines(const std::vector<Unit>& units, float width) {
    std::vector<Line> lines;
    const float slack = 1e-3f;
    size_t i = 0;
    do {
        Line line;
        line.unitBegin = i;
        float used = 0;
        size_t lastBreak = i;
        size_t j = i;
        for (; j < units.size(); ++j) {
            const Unit& u = units[j];
            if (!u.space && j > i && used + u.width > width + slack) {
                if (lastBreak > i) j = lastBreak;
                break;
            }
            used += u.width;
            if (u.space && (j + 1 == units.size() || !units[j + 1].space)) lastBreak = j + 1;
        }
        line.unitEnd = j;
        size_t end = j;
        while (end > i && units[end - 1].space) --end;
        for (size_t k = i; k < end; ++k) line.width += units[k].width;
        lines.push_back(line);
        i = j;
    } while (i < units.size());
    return lines;
}

float alignOffset(Align align, float space, float extent) {
    switch (align) {
        case Align::Center: return (space - extent) / 2;
        case Align::Far: return space - extent;
        default: return 0;
    }
}

}  // namespace

TextLayout layoutText(std::u16string_view text, const FontSpec& font, float emSize, const RectF& box,
                      const LayoutFormat& format) {
    TextLayout layout;
    layout.emSize = emSize;
    layout.vertical = format.vertical;
    if (!font.primary.face || !(emSize > 0) || !std::isfinite(emSize)) return layout;
    const FaceMetrics& metrics = font.primary.face->metrics;
    const bool gdi = format.gdiMetrics;
    const float padding = gdi ? 0.0f : emSize / 6.0f;
    const float ascent = gdi ? std::round(metrics.ascent * emSize) : metrics.ascent * emSize;
    layout.lineHeight = gdi ? ascent + std::round(metrics.descent * emSize) : metrics.lineSpacing * emSize;
    // The box in the frame of the lines: u along a line, v across the lines.
    const float frameU = format.vertical ? box.height : box.width;
    const float frameV = format.vertical ? box.width : box.height;
    const bool wrap = frameU > 0 && !format.noWrap;
    const float wrapWidth = wrap ? std::max(frameU - 2 * padding, 0.0f) : std::numeric_limits<float>::infinity();

    std::vector<std::vector<ShapedGlyph>> paragraphs;
    std::vector<std::vector<Unit>> paragraphUnits;
    std::vector<std::pair<size_t, Line>> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
        std::u16string_view paragraph = text.substr(start, end - start);
        paragraphs.push_back(shapeText(paragraph, font));
        paragraphUnits.push_back(unitsOf(paragraph, paragraphs.back(), emSize, gdi));
        const auto& units = paragraphUnits.back();
        for (Line l : breakLines(units, wrapWidth)) {
            l.textBegin = start + (l.unitBegin < units.size() ? units[l.unitBegin].textBegin : paragraph.size());
            lines.emplace_back(paragraphs.size() - 1, l);
        }
        if (end >= text.size()) break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }

    // Lines the box leaves out are not laid out.
    if (frameV > 0 && !format.noClip) {
        const float slack = 1e-3f * layout.lineHeight;
        size_t kept = 0;
        while (kept < lines.size()) {
            const float top = layout.lineHeight * float(kept);
            const float bottom = top + layout.lineHeight;
            if (format.lineLimit ? bottom > frameV + slack : top >= frameV) break;
            ++kept;
        }
        if (kept < lines.size()) {
            layout.charsFitted = lines[kept].second.textBegin;
            lines.resize(kept);
        } else {
            layout.charsFitted = text.size();
        }
    } else {
        layout.charsFitted = text.size();
    }
    layout.lineCount = int(lines.size());
    // Right to left, near and far trade places along a horizontal line; vertical lines instead
    // follow each other from left to right.
    Align align = format.align;
    if (format.rightToLeft && !format.vertical && align != Align::Center) align = align == Align::Near ? Align::Far : Align::Near;
    const float blockHeight = layout.lineHeight * float(lines.size());
    const float top = alignOffset(format.lineAlign, frameV, blockHeight);
    // Vertical text: v runs from right to left, from the right edge of the box (or of the
    // block, when the box has no width).
    float right = frameV;
    if (!(frameV > 0)) right = format.lineAlign == Align::Near ? blockHeight : format.lineAlign == Align::Center ? 0 : -blockHeight;
    auto toWorld = [&](float u, float v) {
        if (!format.vertical) return PointF{box.x + u, box.y + v};
        return format.rightToLeft ? PointF{box.x + v, box.y + u} : PointF{box.x + right - v, box.y + u};
    };

    float minU = std::numeric_limits<float>::infinity(), maxU = -minU;
    for (size_t n = 0; n < lines.size(); ++n) {
        const auto& [p, line] = lines[n];
        const auto& glyphs = paragraphs[p];
        const auto& units = paragraphUnits[p];
        float lineStart;
        if (frameU > 0) lineStart = padding + alignOffset(align, frameU - 2 * padding, line.width);
        else lineStart = align == Align::Near ? padding : align == Align::Center ? -line.width / 2 : -padding - line.width;
        if (gdi) lineStart = std::round(lineStart);
        minU = std::min(minU, lineStart - padding);
        maxU = std::max(maxU, lineStart + line.width + padding);
        const float baseline = top + layout.lineHeight * float(n) + ascent;
        float pen = lineStart;
        for (size_t k = line.unitBegin; k < line.unitEnd; ++k) {
            for (size_t g = units[k].glyphBegin; g < units[k].glyphEnd; ++g) {
                const ShapedGlyph& s = glyphs[g];
                float advance = s.advance * emSize;
                if (gdi) advance = std::round(advance);
                layout.glyphs.push_back(PlacedGlyph{s.face, s.glyph, toWorld(pen + s.dx * emSize, baseline + s.dy * emSize)});
                pen += advance;
            }
        }
    }
    if (!lines.empty()) {
        PointF a = toWorld(minU, top), b = toWorld(maxU, top + blockHeight);
        layout.extent = RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    return layout;
}

}  // namespace gfx::text
