// Loaded faces: a FreeType face for outlines, metrics and rendering, and a HarfBuzz font for
// shaping. Faces are loaded once per file and kept for the life of the process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/fonts.h"

typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct hb_font_t hb_font_t;

namespace gfx::text {

// Vertical metrics as fractions of the em.
struct FaceMetrics {
    float ascent = 0.8f;       // above the baseline, positive
    float descent = 0.2f;      // below the baseline, positive
    float lineSpacing = 1.0f;  // baseline to baseline
    float underlinePosition = -0.1f;  // below the baseline when negative
    float underlineThickness = 0.05f;
    float strikeoutPosition = 0.3f;
    float strikeoutThickness = 0.05f;
};

class Face {
public:
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;  // scaled to design units
    int unitsPerEm = 1000;
    FaceMetrics metrics;
    bool hasHinting = false;  // the face carries its own hinting programs

    // The glyph of a character, 0 when the face has none.
    uint32_t glyphOf(char32_t c) const;
};

FT_Library freetype();

// Opens a face of a font file, or of font data registered below; FreeType's error, 0 when opened.
int openFace(const FaceFile& file, FT_Face* face);

// Keeps font data for the life of the process and gives the path under which a FaceFile names
// it (not a file name: it cannot be opened from the file system).
std::string registerFontData(std::vector<uint8_t> data);

// The face of a font file, loaded on first use; null when the file cannot be loaded.
Face* loadFace(const FaceFile& file);

}  // namespace gfx::text
