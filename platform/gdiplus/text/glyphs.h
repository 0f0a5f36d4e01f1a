// Glyph images and outlines. A glyph is rendered once per face, size, mode and sub-pixel phase
// into a coverage mask and kept in a bounded cache, so repainting the same text rasterises
// nothing anew. Outlines serve the sizes and transforms that masks do not.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/path.h"
#include "text/shape.h"

namespace gfx::text {

enum class GlyphMode : uint8_t {
    MonoHinted,  // one bit per pixel, fitted to the pixel grid
    Mono,        // one bit per pixel, the outline as designed
    GrayHinted,  // anti-aliased, fitted to the grid
    Gray,        // anti-aliased, as designed, placed to a quarter pixel
    Lcd,         // three coverages per pixel for the red, green and blue stripes, fitted
};

// Masks are made up to this em size in device pixels; larger text is filled as outlines.
constexpr float kMaxMaskEm = 320.0f;

struct GlyphMask {
    int left = 0, top = 0;     // of the mask's top-left pixel, relative to the pen position
    int width = 0, height = 0;
    bool lcd = false;          // three bytes (R, G, B) per pixel, else one
    // Bytes from one row to the next: a row of one byte per pixel is padded with zeros to a
    // whole number of eight, so that it may be blended eight pixels at a time.
    size_t stride = 0;
    std::vector<uint8_t> coverage;
    const uint8_t* row(int y) const { return coverage.data() + size_t(y) * stride; }
};

// The mask of a glyph at a device em size, drawn upright or turned a quarter clockwise; `phase`
// (0..3) moves it right by quarter pixels. Null when the glyph cannot be rendered or the size is
// outside (0, kMaxMaskEm]. The mask stays valid until the next call.
const GlyphMask* glyphMask(const StyledFace& face, uint32_t glyph, float emPixels, GlyphMode mode, int phase,
                           bool turned);

// Appends the outline of a glyph at em size `em` with its pen position at `origin` (y down),
// turned a quarter clockwise if asked. False when the glyph has no outline.
bool appendGlyphOutline(const StyledFace& face, uint32_t glyph, float em, PointF origin, bool turned, Path& path);

// How far the ink of a glyph (its synthetic styles included) reaches left of its pen position and
// right of it, in ems: left is negative when the ink starts before the pen. False without ink.
bool glyphInkExtent(const StyledFace& face, uint32_t glyph, float* left, float* right);

// Drops every cached mask (the tests use it to count rasterisations).
void clearGlyphCache();
// How many masks have been rendered since start-up.
uint64_t glyphRasterizations();

}  // namespace gfx::text
