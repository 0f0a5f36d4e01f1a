#include "text/shape.h"

#include "text/kept_cache.h"

#include <hb.h>

#include <functional>
#include <string>

namespace gfx::text {

char32_t decodeAt(std::u16string_view text, size_t i, size_t* units) {
    char16_t c = text[i];
    *units = 1;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
        *units = 2;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
    }
    if (c >= 0xD800 && c < 0xE000) return 0xFFFD;
    return c;
}

namespace {

bool isSpaceOrControl(char32_t c) { return c <= 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000; }

// The face that draws character c: the font's own when it has c, else the first fallback face
// that has it, else the font's own (whose missing-glyph box is then all that can be shown).
StyledFace faceFor(char32_t c, const FontSpec& font) {
    if (isSpaceOrControl(c) || font.primary.face->glyphOf(c)) return font.primary;
    if (const FaceFile* file = fallbackFor(c)) {
        if (Face* face = loadFace(*file)) {
            if (face == font.primary.face) return font.primary;
            // A fallback face is taken in its regular style; what the font asked for is synthesised.
            return StyledFace{face, font.bold, font.italic};
        }
    }
    return font.primary;
}

void shapeRun(std::u16string_view text, size_t start, size_t end, const StyledFace& face, bool showFormatControls,
              std::vector<ShapedGlyph>& out) {
    hb_buffer_t* buffer = hb_buffer_create();
    if (showFormatControls) hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_PRESERVE_DEFAULT_IGNORABLES);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), unsigned(start),
                        int(end - start));
    hb_buffer_guess_segment_properties(buffer);
    // Layout is left to right; vertical text is horizontal text turned.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(face.face->hb, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    const float perUnit = 1.0f / float(face.face->unitsPerEm);
    const float extra = face.syntheticBold ? kSyntheticBoldStrength : 0.0f;
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph g;
        g.face = face;
        g.glyph = info[i].codepoint;
        g.cluster = info[i].cluster;
        g.advance = float(pos[i].x_advance) * perUnit + (pos[i].x_advance ? extra : 0.0f);
        g.dx = float(pos[i].x_offset) * perUnit;
        g.dy = -float(pos[i].y_offset) * perUnit;
        out.push_back(g);
    }
    hb_buffer_destroy(buffer);
}

std::vector<ShapedGlyph> shapeUncached(std::u16string_view text, const FontSpec& font, bool showFormatControls) {
    std::vector<ShapedGlyph> out;
    if (text.empty() || !font.primary.face || !font.primary.face->hb) return out;
    out.reserve(text.size());
    size_t runStart = 0;
    StyledFace runFace{};
    bool inRun = false;
    for (size_t i = 0; i < text.size();) {
        size_t units = 1;
        char32_t c = decodeAt(text, i, &units);
        // Marks stay with the character they modify.
        bool mark = c >= 0x0300 && c < 0x0370;
        StyledFace face = inRun && (mark || isSpaceOrControl(c)) && runFace.face->glyphOf(c) ? runFace : faceFor(c, font);
        if (!inRun) {
            runFace = face;
            runStart = i;
            inRun = true;
        } else if (!(face == runFace)) {
            shapeRun(text, runStart, i, runFace, showFormatControls, out);
            runFace = face;
            runStart = i;
        }
        i += units;
    }
    if (inRun) shapeRun(text, runStart, text.size(), runFace, showFormatControls, out);
    return out;
}

// Shaped runs kept for the next call with the same string: programs draw the same few strings on
// every paint, and shaping costs more than drawing the glyphs. The result depends on the string,
// the primary face with its synthesised style, the style a fallback face must synthesise and
// whether format controls show; all of them are the key. (Sizes and string formats act after
// shaping: the glyphs are in ems and the layout breaks and places them.) Faces and the fallback
// list live as long as the process, so a face pointer names one face for good.
struct ShapeKey {
    std::u16string text;
    StyledFace primary;
    bool bold, italic, showFormatControls;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const {
        size_t h = std::hash<std::u16string>()(k.text);
        h ^= std::hash<const void*>()(k.primary.face) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        return h ^ (size_t(k.primary.syntheticBold) | size_t(k.primary.syntheticItalic) << 1 | size_t(k.bold) << 2 |
                    size_t(k.italic) << 3 | size_t(k.showFormatControls) << 4);
    }
};

// Runs of up to this many characters are kept; longer ones (whole documents) are shaped every
// time.
constexpr size_t kMaxKeptLength = 1024;

KeptCache<ShapeKey, std::vector<ShapedGlyph>, ShapeKeyHash>& shapeCache() {
    // Never destroyed: text may be drawn during exit.
    static auto* cache = new KeptCache<ShapeKey, std::vector<ShapedGlyph>, ShapeKeyHash>(256, 1 << 16);
    return *cache;
}

}  // namespace

std::vector<ShapedGlyph> shapeText(std::u16string_view text, const FontSpec& font, bool showFormatControls) {
    if (text.empty() || text.size() > kMaxKeptLength || !font.primary.face || !font.primary.face->hb)
        return shapeUncached(text, font, showFormatControls);
    ShapeKey key{std::u16string(text), font.primary, font.bold, font.italic, showFormatControls};
    std::vector<ShapedGlyph> out;
    if (shapeCache().find(key, out)) return out;
    out = shapeUncached(text, font, showFormatControls);
    shapeCache().insert(std::move(key), out, out.size());
    return out;
}

}  // namespace gfx::text
