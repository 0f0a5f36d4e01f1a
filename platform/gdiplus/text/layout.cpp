#include "text/layout.h"

#include "text/glyphs.h"
#include "text/kept_cache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>

namespace gfx::text {

namespace {

// One character (or ligature) of a line: its place in the text, its glyphs and its width.
struct Unit {
    size_t glyphBegin = 0, glyphEnd = 0;
    size_t textBegin = 0, textEnd = 0;  // in the paragraph
    float width = 0;
    bool space = false;      // a breaking space: a line may end after it, and it hangs there
    bool tab = false;        // goes on to the next tab stop
    bool hidden = false;     // a control character: no room, no glyph
    bool upright = false;    // in a vertical line: a CJK character standing upright, one em long
    bool separator = false;  // '\' or '/': where the kept end of a trimmed path starts
};

struct Line {
    size_t paragraph = 0;
    size_t paragraphStart = 0;  // where the line's paragraph starts in the text
    size_t unitBegin = 0, unitEnd = 0;
    float width = 0;  // without trailing spaces, unless they are measured
    // A trimmed line: an ellipsis after its units when asked, then the units [suffixBegin,
    // suffixEnd) (the end of a path); textEnd is where the text it shows ends, in the paragraph.
    bool trimmed = false;
    bool ellipsis = false;
    size_t suffixBegin = 0, suffixEnd = 0;
    size_t textEnd = 0;
};

bool isBreakingSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000' || c == u'\u200B'; }

// C0 and C1 controls other than the tab (line breaks never reach a paragraph).
bool isControl(char32_t c) { return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0); }

// Characters that a vertical line keeps upright: Hangul, the CJK ideographs, kana, bopomofo, CJK
// symbols and compatibility forms, and the full-width forms.
bool isUpright(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3001 && c <= 0x303F) ||
           (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3200 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

class TabStops {
public:
    TabStops(const LayoutFormat& f, float em) : em(em) {
        // The stops as positions along the line, for a binary search per tab.
        float stop = f.firstTabOffset * em;
        for (float d : f.tabStops) stops.push_back(stop += d * em);
        last = f.tabStops.empty() ? 0 : f.tabStops.back() * em;
        sorted = std::is_sorted(stops.begin(), stops.end());
    }
    // The first stop past x (measured from the line's start); x itself when there is none.
    float next(float x) const {
        const float eps = 1e-3f * em;
        if (stops.empty()) {
            const float step = 4 * em;
            return (std::floor((x + eps) / step) + 1) * step;
        }
        // Distances may be negative: the first stop past x in the order given.
        if (sorted) {
            auto it = std::upper_bound(stops.begin(), stops.end(), x + eps);
            if (it != stops.end()) return *it;
        } else {
            for (float stop : stops)
                if (stop > x + eps) return stop;
        }
        if (!(last > eps)) return x;
        return stops.back() + (std::floor((x + eps - stops.back()) / last) + 1) * last;
    }

private:
    std::vector<float> stops;
    float last = 0;
    bool sorted = true;
    float em;
};

// The room a unit takes at pen position x of its line.
float advanceOf(const Unit& u, float x, const TabStops& tabs) { return u.tab ? tabs.next(x) - x : u.width; }

std::vector<Unit> unitsOf(std::u16string_view text, const std::vector<ShapedGlyph>& glyphs, float em, bool gdi,
                          bool vertical, bool showControls) {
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
        u.textEnd = std::max<size_t>(next, cluster);
        u.space = next > cluster;
        for (uint32_t i = cluster; i < next && i < text.size(); ++i) u.space = u.space && isBreakingSpace(text[i]);
        size_t n = 0;
        const char32_t c = cluster < text.size() ? decodeAt(text, cluster, &n) : 0;
        u.tab = c == u'\t';
        u.hidden = !showControls && isControl(c);
        u.separator = c == u'\\' || c == u'/';
        u.upright = vertical && isUpright(c);
        if (u.tab || u.hidden) u.width = 0;
        if (u.upright) u.width = em;
        units.push_back(u);
    }
    return units;
}

// Greedy line filling: a line takes words while they fit; spaces hang at the end of a line; a
// word longer than the whole width is broken between characters.
std::vector<Line> breakLines(const std::vector<Unit>& units, float width, const TabStops& tabs) {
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
            const float w = advanceOf(u, used, tabs);
            if (!u.space && j > i && used + w > width + slack) {
                if (lastBreak > i) j = lastBreak;
                break;
            }
            used += w;
            if (u.space && (j + 1 == units.size() || !units[j + 1].space)) lastBreak = j + 1;
        }
        line.unitEnd = j;
        lines.push_back(line);
        i = j;
    } while (i < units.size());
    return lines;
}

// The width of a line as laid out: its units, its ellipsis and its kept end.
float lineWidth(const Line& l, const std::vector<Unit>& units, float ellipsisWidth, const TabStops& tabs,
                bool trailingSpaces) {
    float pen = 0, inked = 0;
    auto step = [&](const Unit& u) {
        pen += advanceOf(u, pen, tabs);
        if (!u.space) inked = pen;
    };
    for (size_t k = l.unitBegin; k < l.unitEnd; ++k) step(units[k]);
    if (l.ellipsis) inked = pen += ellipsisWidth;
    for (size_t k = l.suffixBegin; k < l.suffixEnd; ++k) step(units[k]);
    return trailingSpaces ? pen : inked;
}

// Ends a line that does not fit in `room` as the trimming mode says; it may take characters up
// to the end of its paragraph.
void trimLine(Line& l, const std::vector<Unit>& units, float room, Trimming mode, float ellipsisWidth,
              const TabStops& tabs, size_t paragraphLength) {
    const float slack = 1e-3f;
    const size_t n = units.size();
    // The units from `from` that fit in `space`; at a word's end when `words` and one ends there.
    auto fit = [&](size_t from, float space, bool words) {
        float pen = 0;
        size_t k = from, lastBreak = from;
        for (; k < n; ++k) {
            const float w = advanceOf(units[k], pen, tabs);
            if (!units[k].space && pen + w > space + slack) break;
            pen += w;
            if (units[k].space && (k + 1 == n || !units[k + 1].space)) lastBreak = k + 1;
        }
        return words && k < n && lastBreak > from ? lastBreak : k;
    };
    const bool ellipsis = mode == Trimming::EllipsisCharacter || mode == Trimming::EllipsisWord || mode == Trimming::EllipsisPath;
    const bool words = mode == Trimming::Word || mode == Trimming::EllipsisWord;
    const float space = ellipsis ? room - ellipsisWidth : room;
    l.trimmed = true;
    l.ellipsis = ellipsis;
    l.suffixBegin = l.suffixEnd = 0;
    size_t end = fit(l.unitBegin, std::max(space, 0.0f), words);
    if (mode == Trimming::EllipsisPath) {
        size_t separator = n;
        for (size_t k = n; k > l.unitBegin; --k)
            if (units[k - 1].separator) {
                separator = k - 1;
                break;
            }
        if (separator < n) {
            // Keep the last part of the path whole where it fits, else as much of its end as fits;
            // the beginning fills what room is left.
            float suffix = 0;
            size_t begin = n;
            while (begin > separator && suffix + units[begin - 1].width <= std::max(space, 0.0f) + slack)
                suffix += units[--begin].width;
            l.suffixBegin = begin;
            l.suffixEnd = n;
            end = std::min(fit(l.unitBegin, std::max(space - suffix, 0.0f), false), separator);
        }
    }
    if (ellipsis)
        while (end > l.unitBegin && units[end - 1].space) --end;
    l.unitEnd = end;
    l.textEnd = l.suffixEnd > l.suffixBegin ? paragraphLength : end < n ? units[end].textBegin : paragraphLength;
}

float alignOffset(Align align, float space, float extent) {
    switch (align) {
        case Align::Center: return (space - extent) / 2;
        case Align::Far: return space - extent;
        default: return 0;
    }
}

// The corners of a layout's extent in the frame of its lines, before the box's origin is added.
struct FrameExtent {
    bool any = false;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

TextLayout layoutUncached(std::u16string_view original, const FontSpec& font, float emSize, const RectF& box,
                          const LayoutFormat& format, FrameExtent* frame) {
    TextLayout layout;
    layout.emSize = emSize;
    layout.vertical = format.vertical;
    if (!font.primary.face || !(emSize > 0) || !std::isfinite(emSize)) return layout;

    // Hotkey prefixes come out of the text first; `origin` maps what is left back to the text.
    std::u16string stripped;
    std::vector<size_t> origin;
    std::vector<size_t> hotkeys;  // in the stripped text
    std::u16string_view text = original;
    if (format.hotkey != Hotkey::None) {
        stripped.reserve(original.size());
        origin.reserve(original.size() + 1);
        for (size_t i = 0; i < original.size(); ++i) {
            if (original[i] == u'&' && i + 1 < original.size()) {
                ++i;
                if (original[i] != u'&' && format.hotkey == Hotkey::Show) hotkeys.push_back(stripped.size());
            }
            origin.push_back(i);
            stripped.push_back(original[i]);
        }
        origin.push_back(original.size());
        text = stripped;
    }
    auto toOriginal = [&](size_t i) { return origin.empty() ? i : origin[std::min(i, origin.size() - 1)]; };

    const FaceMetrics& metrics = font.primary.face->metrics;
    const bool gdi = format.gdiMetrics;
    const float padding = gdi || format.typographic ? 0.0f : emSize / 6.0f;
    const float ascent = gdi ? std::round(metrics.ascent * emSize) : metrics.ascent * emSize;
    layout.lineHeight = gdi ? ascent + std::round(metrics.descent * emSize) : metrics.lineSpacing * emSize;
    const TabStops tabs(format, emSize);
    // The box in the frame of the lines: u along a line, v across the lines.
    const float frameU = format.vertical ? box.height : box.width;
    const float frameV = format.vertical ? box.width : box.height;
    const bool wrap = frameU > 0 && !format.noWrap;
    const float room = std::max(frameU - 2 * padding, 0.0f);
    const float wrapWidth = wrap ? room : std::numeric_limits<float>::infinity();

    std::vector<std::vector<ShapedGlyph>> paragraphs;
    std::vector<std::vector<Unit>> paragraphUnits;
    std::vector<size_t> paragraphLength;
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
        std::u16string_view paragraph = text.substr(start, end - start);
        paragraphs.push_back(shapeText(paragraph, font, format.displayFormatControl));
        paragraphUnits.push_back(unitsOf(paragraph, paragraphs.back(), emSize, gdi, format.vertical, format.displayFormatControl));
        paragraphLength.push_back(paragraph.size());
        for (Line l : breakLines(paragraphUnits.back(), wrapWidth, tabs)) {
            l.paragraph = paragraphs.size() - 1;
            l.paragraphStart = start;
            lines.push_back(l);
        }
        if (end >= text.size()) break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    auto lineTextBegin = [&](const Line& l) {
        const auto& units = paragraphUnits[l.paragraph];
        return l.paragraphStart + (l.unitBegin < units.size() ? units[l.unitBegin].textBegin : paragraphLength[l.paragraph]);
    };

    // Lines the box leaves out are not laid out.
    size_t kept = lines.size();
    if (frameV > 0 && !format.noClip) {
        const float slack = 1e-3f * layout.lineHeight;
        kept = 0;
        while (kept < lines.size()) {
            const float top = layout.lineHeight * float(kept);
            const float bottom = top + layout.lineHeight;
            if (format.lineLimit ? bottom > frameV + slack : top >= frameV) break;
            ++kept;
        }
    }
    size_t fitted = kept < lines.size() ? lineTextBegin(lines[kept]) : text.size();

    // Trimming: the last line when the box cuts its paragraph short, and any line too wide for a
    // box it may not wrap in.
    std::vector<ShapedGlyph> ellipsis;
    float ellipsisWidth = 0;
    if (format.trimming == Trimming::EllipsisCharacter || format.trimming == Trimming::EllipsisWord ||
        format.trimming == Trimming::EllipsisPath) {
        ellipsis = shapeText(u"\u2026", font);
        for (const ShapedGlyph& g : ellipsis) ellipsisWidth += g.advance * emSize;
    }
    const bool trimming = format.trimming != Trimming::None && frameU > 0;
    for (size_t n = 0; n < kept; ++n) {
        Line& l = lines[n];
        const auto& units = paragraphUnits[l.paragraph];
        const bool cut = n + 1 == kept && kept < lines.size() && lines[kept].paragraph == l.paragraph;
        const bool tooWide = !wrap && lineWidth(l, units, 0, tabs, false) > room + 1e-3f;
        if (trimming && (cut || tooWide)) {
            trimLine(l, units, room, format.trimming, ellipsisWidth, tabs, paragraphLength[l.paragraph]);
            if (n + 1 == kept) fitted = l.paragraphStart + l.textEnd;
        }
        l.width = lineWidth(l, units, ellipsisWidth, tabs, format.measureTrailingSpaces);
    }
    lines.resize(kept);
    layout.charsFitted = toOriginal(fitted);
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
    auto decorate = [&](float u0, float u1, float v, float thickness) {
        if (u1 > u0 && thickness > 0) layout.decorations.push_back(Decoration{toWorld(u0, v), toWorld(u1, v), thickness});
    };
    // How far a line must move to keep the ink of its first and last glyphs inside [0, frameU]
    // (when the line fits at all).
    auto overhangShift = [&](const Line& l, const std::vector<Unit>& units, const std::vector<ShapedGlyph>& glyphs,
                             float start, float frame) {
        if (l.unitEnd <= l.unitBegin || l.ellipsis) return 0.0f;
        const Unit& first = units[l.unitBegin];
        size_t lastUnit = l.unitEnd;
        while (lastUnit > l.unitBegin && units[lastUnit - 1].space) --lastUnit;
        if (first.glyphEnd <= first.glyphBegin || lastUnit == l.unitBegin) return 0.0f;
        const Unit& last = units[lastUnit - 1];
        float left = 0, right = 0, a = 0, b = 0;
        float inkStart = start, inkEnd = start + l.width;
        const ShapedGlyph& g0 = glyphs[first.glyphBegin];
        if (glyphInkExtent(g0.face, g0.glyph, &left, &right)) inkStart = start + (g0.dx + left) * emSize;
        if (last.glyphEnd > last.glyphBegin) {
            const ShapedGlyph& g1 = glyphs[last.glyphEnd - 1];
            if (glyphInkExtent(g1.face, g1.glyph, &a, &b))
                inkEnd = std::max(inkEnd, start + l.width - g1.advance * emSize + (g1.dx + b) * emSize);
        }
        if (inkEnd - inkStart > frame) return 0.0f;
        if (inkStart < 0) return -inkStart;
        if (inkEnd > frame) return frame - inkEnd;
        return 0.0f;
    };
    // An upright glyph stands in an em box centred on the line, its top at the pen.
    const float uprightAscent = emSize * metrics.ascent / std::max(metrics.ascent + metrics.descent, 1e-3f);
    const float underlineV = -metrics.underlinePosition * emSize;
    const float underlineThickness = metrics.underlineThickness * emSize;
    size_t nextHotkey = 0;

    float minU = std::numeric_limits<float>::infinity(), maxU = -minU;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        const auto& glyphs = paragraphs[line.paragraph];
        const auto& units = paragraphUnits[line.paragraph];
        float lineStart;
        if (frameU > 0) lineStart = padding + alignOffset(align, frameU - 2 * padding, line.width);
        else lineStart = align == Align::Near ? padding : align == Align::Center ? -line.width / 2 : -padding - line.width;
        if (frameU > 0 && !format.noFitBlackBox && !format.vertical && !gdi)
            lineStart += overhangShift(line, units, glyphs, lineStart, frameU);
        if (gdi) lineStart = std::round(lineStart);
        minU = std::min(minU, lineStart - padding);
        maxU = std::max(maxU, lineStart + line.width + padding);
        const float cellTop = top + layout.lineHeight * float(n);
        const float baseline = cellTop + ascent;
        float pen = lineStart;
        auto placeGlyph = [&](const ShapedGlyph& s, size_t textIndex) {
            float advance = s.advance * emSize;
            if (gdi) advance = std::round(advance);
            const uint32_t cluster = uint32_t(toOriginal(textIndex));
            layout.glyphs.push_back(PlacedGlyph{s.face, s.glyph, toWorld(pen + s.dx * emSize, baseline + s.dy * emSize),
                                                format.vertical, cluster});
            pen += advance;
        };
        auto placeUnit = [&](const Unit& u) {
            const float unitStart = pen;
            const size_t textIndex = line.paragraphStart + u.textBegin;
            if (u.tab) {
                pen = lineStart + tabs.next(pen - lineStart);
            } else if (u.upright && !u.hidden) {
                const PointF centre = toWorld(pen, cellTop + layout.lineHeight / 2);
                for (size_t g = u.glyphBegin; g < u.glyphEnd; ++g) {
                    const ShapedGlyph& s = glyphs[g];
                    const float width = s.advance * emSize;
                    const PointF o{centre.x - width / 2 + s.dx * emSize, centre.y + uprightAscent + s.dy * emSize};
                    layout.glyphs.push_back(PlacedGlyph{s.face, s.glyph, o, false, uint32_t(toOriginal(textIndex))});
                }
                pen += u.width;
            } else if (!u.hidden) {
                for (size_t g = u.glyphBegin; g < u.glyphEnd; ++g) placeGlyph(glyphs[g], textIndex);
            }
            while (nextHotkey < hotkeys.size() && hotkeys[nextHotkey] < textIndex) ++nextHotkey;
            if (nextHotkey < hotkeys.size() && hotkeys[nextHotkey] == textIndex)
                decorate(unitStart, pen, baseline + underlineV, underlineThickness);
            if (format.wantBoxes) {
                const PointF a = toWorld(unitStart, cellTop), b = toWorld(pen, cellTop + layout.lineHeight);
                layout.boxes.push_back(CharBox{toOriginal(textIndex), toOriginal(line.paragraphStart + u.textEnd),
                                               RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                                                     std::fabs(b.y - a.y)}});
            }
        };
        for (size_t k = line.unitBegin; k < line.unitEnd; ++k) placeUnit(units[k]);
        if (line.ellipsis)
            for (const ShapedGlyph& s : ellipsis) placeGlyph(s, line.paragraphStart + line.textEnd);
        for (size_t k = line.suffixBegin; k < line.suffixEnd; ++k) placeUnit(units[k]);
        if (font.underline) decorate(lineStart, lineStart + line.width, baseline + underlineV, underlineThickness);
        if (font.strikeout) {
            const float thickness = metrics.strikeoutThickness * emSize;
            decorate(lineStart, lineStart + line.width, baseline - metrics.strikeoutPosition * emSize + thickness / 2, thickness);
        }
    }
    if (!lines.empty()) {
        *frame = FrameExtent{true, minU, top, maxU, top + blockHeight};
        PointF a = toWorld(minU, top), b = toWorld(maxU, top + blockHeight);
        layout.extent = RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    return layout;
}

// Layouts kept for the next call: programs draw the same few strings on every paint, at the same
// or at other places. A horizontal layout places every point at the box's origin plus an offset
// that does not depend on the origin ({box.x + u, box.y + v}), so a layout made at the origin
// (0, 0) becomes any other by adding the box's origin to its points, with the same rounding as
// laying it out there. The key is everything else the layout depends on: the text, the font
// (its faces live as long as the process, so a face pointer names one face for good), the em
// size, the box's size and the whole format. Vertical layouts and character boxes are not kept.
struct LayoutKey {
    std::u16string text;
    FontSpec font;
    float emSize, width, height;
    LayoutFormat format;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};

struct LayoutKeyHash {
    size_t operator()(const LayoutKey& k) const {
        size_t h = std::hash<std::u16string>()(k.text);
        auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        // Equal floats hash equally: 0 and -0 compare equal.
        auto bits = [](float f) { return f == 0 ? 0u : std::bit_cast<uint32_t>(f); };
        mix(std::hash<const void*>()(k.font.primary.face));
        mix(uint64_t(bits(k.emSize)) | uint64_t(bits(k.width)) << 32);
        mix(bits(k.height));
        mix(uint64_t(k.format.align) | uint64_t(k.format.lineAlign) << 4 | uint64_t(k.format.trimming) << 8 |
            uint64_t(k.format.hotkey) << 12 | uint64_t(k.format.noWrap) << 16 | uint64_t(k.format.gdiMetrics) << 17);
        return h;
    }
};

struct KeptLayout {
    TextLayout layout;  // laid out with the box at (0, 0)
    FrameExtent frame;
};

// Strings of up to this many characters are kept; longer ones are laid out every time.
constexpr size_t kMaxKeptLength = 1024;

KeptCache<LayoutKey, std::shared_ptr<const KeptLayout>, LayoutKeyHash>& layoutCache() {
    // Never destroyed: text may be drawn during exit.
    static auto* cache = new KeptCache<LayoutKey, std::shared_ptr<const KeptLayout>, LayoutKeyHash>(256, 1 << 16);
    return *cache;
}

// A kept layout moved to the box's origin.
TextLayout placed(const KeptLayout& kept, const RectF& box) {
    TextLayout layout = kept.layout;
    for (PlacedGlyph& g : layout.glyphs) g.origin = PointF{box.x + g.origin.x, box.y + g.origin.y};
    for (Decoration& d : layout.decorations) {
        d.a = PointF{box.x + d.a.x, box.y + d.a.y};
        d.b = PointF{box.x + d.b.x, box.y + d.b.y};
    }
    if (kept.frame.any) {
        const PointF a{box.x + kept.frame.u0, box.y + kept.frame.v0}, b{box.x + kept.frame.u1, box.y + kept.frame.v1};
        layout.extent = RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    return layout;
}

}  // namespace

TextLayout layoutTextUncached(std::u16string_view text, const FontSpec& font, float emSize, const RectF& box,
                              const LayoutFormat& format) {
    FrameExtent frame;
    return layoutUncached(text, font, emSize, box, format, &frame);
}

TextLayout layoutText(std::u16string_view text, const FontSpec& font, float emSize, const RectF& box,
                      const LayoutFormat& format) {
    FrameExtent frame;
    // At the origin, a point u of the frame is 0 + u, which is u itself but for -0 (made +0): a
    // box at -0 would then round differently, so it is laid out where it is.
    const bool keep = !format.vertical && !format.wantBoxes && !text.empty() && text.size() <= kMaxKeptLength &&
                      font.primary.face && emSize > 0 && std::isfinite(emSize) && !(box.x == 0 && std::signbit(box.x)) &&
                      !(box.y == 0 && std::signbit(box.y));
    if (!keep) return layoutUncached(text, font, emSize, box, format, &frame);
    LayoutKey key{std::u16string(text), font, emSize, box.width, box.height, format};
    std::shared_ptr<const KeptLayout> kept;
    if (!layoutCache().find(key, kept)) {
        auto made = std::make_shared<KeptLayout>();
        made->layout = layoutUncached(text, font, emSize, RectF{0, 0, box.width, box.height}, format, &made->frame);
        kept = made;
        layoutCache().insert(std::move(key), kept, kept->layout.glyphs.size());
    }
    return placed(*kept, box);
}

}  // namespace gfx::text
