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
};

struct PlacedGlyph {
    StyledFace face;
    uint32_t glyph = 0;
    PointF origin;  // the pen position on the baseline
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float emSize = 0;
    bool vertical = false;  // every glyph is turned a quarter clockwise
    int lineCount = 0;       // the lines laid out
    size_t charsFitted = 0;  // UTF-16 units of the text in those lines, spaces and breaks included
    float lineHeight = 0;
    RectF extent;  // the lines' boxes, padding included
};

// Lays out `text` in `box`. A box width (height, for vertical text) of zero means no wrapping,
// and a box height (width) of zero means the lines are placed from the box's origin. Line
// breaks in the text (CR, LF, CR LF) start new lines. Lines that a box with a height leaves out
// (see LayoutFormat::lineLimit) are not laid out, and charsFitted stops before them.
TextLayout layoutText(std::u16string_view text, const FontSpec& font, float emSize, const RectF& box,
                      const LayoutFormat& format);

}  // namespace gfx::text
