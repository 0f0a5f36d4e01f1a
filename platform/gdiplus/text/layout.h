// Text layout: lines broken at spaces to fit a width, aligned in a box, running across or down.
//
// Positions are in the units of the em size (world units for the flat interface, pixels for
// GDI). A line carries a small padding before and after it, a sixth of the em, as the
// platform's text does; GDI metrics have none and place every glyph on a whole unit.
#pragma once

#include <string_view>
#include <vector>

#include "geometry/types.h"
#include "text/shape.h"

namespace gfx::text {

enum class Align { Near = 0, Center = 1, Far = 2 };

// What a line that does not fit ends with: the values of the flat interface's trimming modes.
// A line is trimmed when the box cuts the text after it (the last line laid out, when text of its
// paragraph is left over) or when it is wider than the box and may not wrap.
enum class Trimming { None = 0, Character = 1, Word = 2, EllipsisCharacter = 3, EllipsisWord = 4, EllipsisPath = 5 };

// '&' before a character: taken as text (None), dropped with the character underlined (Show),
// or dropped (Hide). "&&" stands for one '&' under Show and Hide.
enum class Hotkey { None = 0, Show = 1, Hide = 2 };

struct LayoutFormat {
    Align align = Align::Near;      // along the line
    Align lineAlign = Align::Near;  // across the lines
    bool vertical = false;          // lines run top to bottom, the first line rightmost
    bool noWrap = false;
    bool gdiMetrics = false;        // whole-unit advances and no padding
    // Right-to-left reading order: near is the right edge of a horizontal line (the bottom of a
    // vertical one), far the left.
    bool rightToLeft = false;
    // What a box with a height keeps: by default every line that starts inside it (the last may
    // be cut by the box's edge); with lineLimit only lines wholly inside; with noClip every line.
    bool lineLimit = false;
    bool noClip = false;
    Trimming trimming = Trimming::None;
    Hotkey hotkey = Hotkey::None;
    bool measureTrailingSpaces = false;  // spaces at the end of a line count in its width
    bool typographic = false;            // no padding before and after the lines
    bool displayFormatControl = false;   // invisible format and control characters drawn as glyphs
    // Ink may reach past the box's sides; without it, a line whose first or last glyph would
    // overhang a box with a width is moved inside it, where it fits.
    bool noFitBlackBox = false;
    // Tab stops, in the units of the em size: the first at firstTabOffset + tabStops[0], each
    // next one the following distance further, the last distance repeating. Without stops a tab
    // goes to the next multiple of four ems.
    float firstTabOffset = 0;
    std::vector<float> tabStops;
    bool wantBoxes = false;  // fill TextLayout::boxes
    friend bool operator==(const LayoutFormat&, const LayoutFormat&) = default;
};

// An underline, a strikeout or a hotkey's underline: a stroke of `thickness` centred on the
// segment from a to b.
struct Decoration {
    PointF a, b;
    float thickness = 0;
};

struct PlacedGlyph {
    StyledFace face;
    uint32_t glyph = 0;
    PointF origin;  // the pen position on the baseline
    bool turned = false;  // turned a quarter clockwise (a vertical line's Latin, not its CJK)
    uint32_t cluster = 0;  // the UTF-16 unit of the text the glyph's character starts at
};

// The cell of one character (or ligature) as laid out: the text it stands for and its box, the
// whole line high.
struct CharBox {
    size_t textBegin = 0, textEnd = 0;
    RectF box;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float emSize = 0;
    bool vertical = false;  // lines run top to bottom
    int lineCount = 0;       // the lines laid out
    size_t charsFitted = 0;  // UTF-16 units of the text in those lines, spaces and breaks included
    float lineHeight = 0;
    RectF extent;  // the lines' boxes, padding included
    std::vector<Decoration> decorations;
    std::vector<CharBox> boxes;  // when asked for, in the order laid out
};

// Lays out `text` in `box`. Horizontal layouts are kept for the next call with the same text,
// font, size, box size and format, wherever the box is (see layout.cpp). A box width (height, for vertical text) of zero means no wrapping,
// and a box height (width) of zero means the lines are placed from the box's origin. Line
// breaks in the text (CR, LF, CR LF) start new lines. Lines that a box with a height leaves out
// (see LayoutFormat::lineLimit) are not laid out, and charsFitted stops before them (or where a
// trimmed last line ends).
TextLayout layoutText(std::u16string_view text, const FontSpec& font, float emSize, const RectF& box,
                      const LayoutFormat& format);
// The same, laid out afresh every time: the reference the kept layouts are held to.
TextLayout layoutTextUncached(std::u16string_view text, const FontSpec& font, float emSize, const RectF& box,
                              const LayoutFormat& format);

}  // namespace gfx::text
