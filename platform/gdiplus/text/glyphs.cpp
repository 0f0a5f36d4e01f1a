/*
 * Turns glyphs into coverage masks with FreeType's rasteriser, and into path outlines or ink
 * extents from unscaled outlines. A mask request looks in a small direct-indexed table, then in a
 * hash map, and renders only when both miss. The table points into the map, so the two are always
 * emptied together. Each FreeType face has one glyph slot that every load overwrites, so a loaded
 * glyph is styled and consumed before the next load on that face.
 */
#include "text/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <memory>
#include <unordered_map>

namespace gfx::text {

namespace {

// Holds everything that changes a mask's pixels. The size is in 64ths of a pixel, so 12.5 pixels
// is 800, and sizes that round to the same 64th share a mask. The face pointer can serve as
// identity because faces live as long as the process.
struct MaskKey {
    const Face* face;
    uint32_t glyph;
    int32_t size26_6;
    uint8_t mode, phase;
    bool bold, italic, turned;
    friend bool operator==(const MaskKey&, const MaskKey&) = default;
};

struct MaskKeyHash {
    size_t operator()(const MaskKey& k) const {
        size_t h = std::hash<const void*>()(k.face);
        auto mix = [&h](uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(k.glyph);
        mix(uint64_t(uint32_t(k.size26_6)));
        // The small fields share one word without overlapping: mode from bit 0, phase from bit 8,
        // and the flags at bits 16, 17 and 18.
        mix(uint64_t(k.mode) | uint64_t(k.phase) << 8 | uint64_t(k.bold) << 16 | uint64_t(k.italic) << 17 |
            uint64_t(k.turned) << 18);
        return h;
    }
};

// A screenful of text in a few sizes takes well under this; when it is exceeded the cache
// starts over rather than growing without bound.
constexpr size_t kCacheBudgetBytes = 24u << 20;

// The masks last asked for, in front of the map: a slot per few bits of the key, so that the
// glyphs of text drawn again are found without the map's hashing and bucket walk. A slot points
// into the map and is emptied with it.
struct FrontSlot {
    MaskKey key{};
    // May be null in a used slot: the glyph is known not to render.
    const GlyphMask* mask = nullptr;
    bool used = false;
};
// Must be a power of two, since frontIndex reduces its hash with a bit mask.
constexpr size_t kFrontSlots = 1024;

// Bold, italic and turned are left out, so such variants of a glyph compete for one slot. That
// costs only a map lookup, because glyphMask compares the whole key before trusting a slot.
size_t frontIndex(const MaskKey& k) {
    const uint64_t h = (uint64_t(reinterpret_cast<uintptr_t>(k.face)) >> 4) ^ uint64_t(k.glyph) * 0x9E3779B97F4A7C15ull ^
                       uint64_t(uint32_t(k.size26_6)) * 0xC2B2AE3D27D4EB4Full ^ uint64_t(k.phase) << 7 ^
                       uint64_t(k.mode) << 9;
    return size_t(h ^ (h >> 29)) & (kFrontSlots - 1);
}

struct Cache {
    std::unordered_map<MaskKey, std::unique_ptr<GlyphMask>, MaskKeyHash> masks;
    FrontSlot front[kFrontSlots];
    // The total charged for the masks in the map; the map's own overhead is not counted.
    size_t bytes = 0;
    // Keeps counting across clearGlyphCache.
    uint64_t rendered = 0;
};

Cache& cache() {
    static auto* c = new Cache();
    return *c;
}

// Embedded bitmaps are refused in every mode, because the synthetic styles and the quarter turn
// work on outlines.
FT_Int32 loadFlags(GlyphMode mode, const Face& face) {
    FT_Int32 flags = FT_LOAD_NO_BITMAP;
    // Faces without hinting programs of their own are fitted by FreeType's auto-hinter.
    FT_Int32 hinter = face.hasHinting ? 0 : FT_LOAD_FORCE_AUTOHINT;
    switch (mode) {
        case GlyphMode::MonoHinted: return flags | FT_LOAD_TARGET_MONO | hinter;
        case GlyphMode::Mono: return flags | FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO;
        case GlyphMode::GrayHinted: return flags | FT_LOAD_TARGET_NORMAL | hinter;
        case GlyphMode::Gray: return flags | FT_LOAD_NO_HINTING;
        case GlyphMode::Lcd: return flags | FT_LOAD_TARGET_LCD | hinter;
    }
    return flags;
}

FT_Render_Mode renderMode(GlyphMode mode) {
    switch (mode) {
        case GlyphMode::MonoHinted:
        case GlyphMode::Mono: return FT_RENDER_MODE_MONO;
        case GlyphMode::Lcd: return FT_RENDER_MODE_LCD;
        default: return FT_RENDER_MODE_NORMAL;
    }
}

// Synthetic styles and the quarter turn, applied to a loaded outline (y up, 26.6 or font units).
void styleOutline(FT_Outline* outline, const StyledFace& face, FT_Pos boldStrength, bool turned) {
    // The strength is in the outline's own units: 64ths of a pixel for masks, font units
    // otherwise. Emboldening and slanting are defined on the upright glyph, so the turn comes
    // last.
    if (face.syntheticBold) FT_Outline_EmboldenXY(outline, boldStrength, boldStrength);
    if (face.syntheticItalic) {
        // The matrix is 16.16 fixed point, where 0x10000 is one. x grows in proportion to y, so
        // the baseline stays put; with a shear of 0.25, a point 400 units up would move 100 to the
        // right.
        FT_Matrix shear{0x10000, FT_Fixed(kSyntheticItalicShear * 0x10000), 0, 0x10000};
        FT_Outline_Transform(outline, &shear);
    }
    if (turned) {
        // A quarter turn clockwise on screen: (x, y) -> (y, -x) with y pointing up.
        FT_Matrix turn{0, 0x10000, -0x10000, 0};
        FT_Outline_Transform(outline, &turn);
    }
}

std::unique_ptr<GlyphMask> render(const StyledFace& face, uint32_t glyph, int32_t size26_6, GlyphMode mode, int phase,
                                  bool turned) {
    FT_Face ft = face.face->ft;
    // At 72 dpi a point is a pixel, so the size is the em in 64ths of a pixel. A width of 0 means
    // the same as the height.
    if (FT_Set_Char_Size(ft, 0, size26_6, 72, 72) != 0) return nullptr;
    if (FT_Load_Glyph(ft, glyph, loadFlags(mode, *face.face)) != 0) return nullptr;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
    styleOutline(&slot->outline, face, FT_Pos(std::lround(kSyntheticBoldStrength * float(size26_6))), turned);
    // 16 is a quarter of a pixel in 26.6 units, so phase 3 moves the glyph 48/64. It follows the
    // turn, which keeps the shift along the screen's x axis.
    if (phase) FT_Outline_Translate(&slot->outline, phase * 16, 0);
    if (FT_Render_Glyph(slot, renderMode(mode)) != 0) return nullptr;
    const FT_Bitmap& bitmap = slot->bitmap;
    auto mask = std::make_unique<GlyphMask>();
    mask->lcd = bitmap.pixel_mode == FT_PIXEL_MODE_LCD;
    // An LCD bitmap counts its width in stripes: 30 of them are 10 pixels.
    mask->width = int(mask->lcd ? bitmap.width / 3 : bitmap.width);
    mask->height = int(bitmap.rows);
    mask->left = slot->bitmap_left;
    // FreeType measures the top upwards from the baseline and masks count downwards, so 12 becomes
    // -12.
    mask->top = -slot->bitmap_top;
    const size_t rowBytes = size_t(mask->width) * (mask->lcd ? 3 : 1);
    // Rounds up to a multiple of eight: a width of 13 gives 16. The resize below zero-fills, which
    // supplies the padding.
    mask->stride = mask->lcd ? rowBytes : (rowBytes + 7) & ~size_t(7);
    mask->coverage.resize(mask->stride * size_t(mask->height));
    for (int y = 0; y < mask->height; ++y) {
        // Rows are stepped by FreeType's pitch, which may include padding and so differ from the
        // row's width.
        const unsigned char* src = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        uint8_t* dst = mask->coverage.data() + size_t(y) * mask->stride;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Bits run from the highest down: x = 10 tests 0x20 in byte 1. Each becomes a full or
            // empty coverage byte.
            for (int x = 0; x < mask->width; ++x) dst[x] = (src[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || mask->lcd) {
            std::copy(src, src + rowBytes, dst);
        } else {
            return nullptr;
        }
    }
    return mask;
}

// FreeType outline callbacks: contours into our path, scaled and placed.
struct OutlineSink {
    Path* path;
    float scale;  // path units per outline unit
    PointF origin;
    // FreeType passes only where a segment goes, while the path also wants where it starts.
    PointF current;
    bool open = false;

    // Flips y, since outlines point up and paths down. With scale 0.02 and origin (10, 30), the
    // point (500, 700) lands at (20, 16).
    PointF map(const FT_Vector* v) const { return {origin.x + float(v->x) * scale, origin.y - float(v->y) * scale}; }
};

// FreeType announces the start of a contour but not its end, so each start closes the contour
// before it; appendGlyphOutline closes the last. Returning 0 lets the decomposition go on.
int moveTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    if (s->open) s->path->closeFigure();
    s->path->startFigure();
    s->current = s->map(to);
    s->open = true;
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    PointF p = s->map(to);
    s->path->addLine(s->current, p);
    s->current = p;
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    PointF c = s->map(control), p = s->map(to), a = s->current;
    // The quadratic as a cubic: control points two thirds of the way to the quadratic's one.
    PointF c1{a.x + 2.0f / 3.0f * (c.x - a.x), a.y + 2.0f / 3.0f * (c.y - a.y)};
    // From (0, 0) to (6, 0) with control point (3, 3), the cubic's control points are (2, 2) and
    // (4, 2).
    PointF c2{p.x + 2.0f / 3.0f * (c.x - p.x), p.y + 2.0f / 3.0f * (c.y - p.y)};
    s->path->addBezier(a, c1, c2, p);
    s->current = p;
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* s = static_cast<OutlineSink*>(user);
    PointF p = s->map(to);
    s->path->addBezier(s->current, s->map(c1), s->map(c2), p);
    s->current = p;
    return 0;
}

}  // namespace

const GlyphMask* glyphMask(const StyledFace& face, uint32_t glyph, float emPixels, GlyphMode mode, int phase,
                           bool turned) {
    // Written as !(emPixels > 0) so that NaN is refused along with zero and negative sizes.
    if (!face.face || !face.face->ft || !(emPixels > 0) || emPixels > kMaxMaskEm) return nullptr;
    const int32_t size26_6 = int32_t(roundHalfAway(emPixels * 64.0f));
    // A tiny size can round to nothing: 0.005 pixels is 0.32 of a 64th.
    if (size26_6 < 1) return nullptr;
    MaskKey key{face.face, glyph, size26_6, uint8_t(mode), uint8_t(phase & 3), face.syntheticBold, face.syntheticItalic,
                turned};
    Cache& c = cache();
    FrontSlot& slot0 = c.front[frontIndex(key)];
    if (slot0.used && slot0.key == key) return slot0.mask;
    auto it = c.masks.find(key);
    if (it != c.masks.end()) {
        // Takes over the slot from whatever key held it, so the next request skips the map.
        slot0 = FrontSlot{key, it->second.get(), true};
        return slot0.mask;
    }
    std::unique_ptr<GlyphMask> mask = render(face, glyph, size26_6, mode, phase & 3, turned);
    ++c.rendered;
    // A failed glyph is charged the fixed size too, so remembered failures also count towards the
    // budget.
    size_t bytes = sizeof(GlyphMask) + (mask ? mask->coverage.size() : 0);
    // Clearing has to come before the new mask is stored, or it would destroy the mask about to be
    // returned. Masks handed out earlier become invalid here.
    if (c.bytes + bytes > kCacheBudgetBytes) clearGlyphCache();
    c.bytes += bytes;
    // A glyph that cannot be rendered is remembered as such.
    auto& slot = c.masks[key];
    slot = std::move(mask);
    return slot.get();
}

bool appendGlyphOutline(const StyledFace& face, uint32_t glyph, float em, PointF origin, bool turned, Path& path) {
    if (!face.face || !face.face->ft || !(em > 0) || !std::isfinite(em)) return false;
    FT_Face ft = face.face->ft;
    // Unscaled loading gives unhinted font units, so the shape does not depend on any size set
    // earlier by render.
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = ft->glyph;
    // A glyph without points, such as a space, reports false and leaves the path untouched.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return false;
    styleOutline(&slot->outline, face, FT_Pos(std::lround(kSyntheticBoldStrength * float(face.face->unitsPerEm))),
                 turned);
    OutlineSink sink{&path, em / float(face.face->unitsPerEm), origin, {}, false};
    FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    bool ok = FT_Outline_Decompose(&slot->outline, &funcs, &sink) == 0;
    // Runs even when the decomposition stopped early; a false result can then leave part of the
    // glyph in the path.
    if (sink.open) path.closeFigure();
    return ok;
}

bool glyphInkExtent(const StyledFace& face, uint32_t glyph, float* left, float* right) {
    if (!face.face || !face.face->ft) return false;
    FT_Face ft = face.face->ft;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return false;
    styleOutline(&slot->outline, face, FT_Pos(std::lround(kSyntheticBoldStrength * float(face.face->unitsPerEm))), false);
    FT_BBox box;
    // The control box covers off-curve points as well, so it may reach past the true ink but never
    // falls short. For 1000 units per em, -50 to 600 gives -0.05 and 0.6.
    FT_Outline_Get_CBox(&slot->outline, &box);
    *left = float(box.xMin) / float(face.face->unitsPerEm);
    *right = float(box.xMax) / float(face.face->unitsPerEm);
    return true;
}

void clearGlyphCache() {
    Cache& c = cache();
    // The slots hold plain pointers to masks the map owns, so none may outlive the clearing of the
    // map.
    for (FrontSlot& slot : c.front) slot = FrontSlot{};
    c.masks.clear();
    c.bytes = 0;
}

uint64_t glyphRasterizations() { return cache().rendered; }

}  // namespace gfx::text
