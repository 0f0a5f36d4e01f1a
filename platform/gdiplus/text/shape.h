// Shaping: UTF-16 text to glyphs of one font, with characters the font lacks taken from the
// fallback faces, so that no character of an installed script is drawn as an empty box.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/face.h"

namespace gfx::text {

// How much wider synthetic bold makes each stem, and how far synthetic italic leans, per em.
constexpr float kSyntheticBoldStrength = 1.0f / 24.0f;
constexpr float kSyntheticItalicShear = 0.2f;

// A face and the style that must be synthesised on it.
struct StyledFace {
    Face* face = nullptr;
    bool syntheticBold = false;
    bool syntheticItalic = false;
    friend bool operator==(const StyledFace&, const StyledFace&) = default;
};

// A font as the layout sees it: its face and the style asked for, which a fallback face
// synthesises when it lacks it.
struct FontSpec {
    StyledFace primary;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct ShapedGlyph {
    StyledFace face;
    uint32_t glyph = 0;
    float advance = 0;       // in ems, along the line
    float dx = 0, dy = 0;    // offset from the pen position in ems, y down
    uint32_t cluster = 0;    // index of the first UTF-16 unit of the glyph's character
};

// The glyphs of `text` in logical order. Line breaks are not interpreted here: the layout
// shapes each line's text on its own.
// Invisible format characters (joiners, direction marks) take no room and draw nothing, unless
// `showFormatControls` asks for their glyphs.
std::vector<ShapedGlyph> shapeText(std::u16string_view text, const FontSpec& font, bool showFormatControls = false);

// The code point at text[i], and how many units it takes; unpaired surrogates give U+FFFD.
char32_t decodeAt(std::u16string_view text, size_t i, size_t* units);

}  // namespace gfx::text
