#include "text/face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_LCD_FILTER_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gfx::text {

namespace {

// Font data handed over in memory, by the name its faces are loaded under. Kept for the life of
// the process, as the faces loaded from it are.
constexpr char kMemoryPrefix[] = "\x01memory/";

std::map<std::string, std::vector<uint8_t>>& memoryFonts() {
    static auto* map = new std::map<std::string, std::vector<uint8_t>>();
    return *map;
}

const std::vector<uint8_t>* memoryData(const std::string& path) {
    if (path.rfind(kMemoryPrefix, 0) != 0) return nullptr;
    auto it = memoryFonts().find(path);
    return it == memoryFonts().end() ? nullptr : &it->second;
}

bool hasTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

// A HarfBuzz font in design units for a face that HarfBuzz cannot read itself (Type 1, bitmap
// containers): shaping goes through FreeType instead. It gets an FT_Face of its own, because the
// drawing code sets the size of the main one for every glyph it renders. The size is chosen so
// that FreeType's 26.6 pixel values are design units: a character height of unitsPerEm/64 points
// at 72 dpi scales by exactly 1.0, and hb-ft then takes unitsPerEm as the font's scale.
hb_font_t* shapeThroughFreeType(const FaceFile& file, int unitsPerEm) {
    FT_Face shaper = nullptr;
    if (openFace(file, &shaper) != 0) return nullptr;
    if (FT_Set_Char_Size(shaper, 0, FT_F26Dot6(unitsPerEm), 72, 72) != 0) {
        FT_Done_Face(shaper);
        return nullptr;
    }
    hb_font_t* font = hb_ft_font_create_referenced(shaper);
    FT_Done_Face(shaper);  // the font holds its own reference
    hb_ft_font_set_load_flags(font, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    hb_font_set_scale(font, unitsPerEm, unitsPerEm);
    return font;
}

FaceMetrics readMetrics(FT_Face ft) {
    FaceMetrics m;
    const float em = float(ft->units_per_EM);
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    // The cell is what the platform's text uses: the OS/2 table's Windows ascent and descent,
    // with the horizontal header's ascent, descent and gap where they give more line spacing.
    float ascent = float(ft->ascender), descent = float(-ft->descender);
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent = float(os2->usWinAscent);
        descent = float(os2->usWinDescent);
    }
    float spacing = ascent + descent;
    if (hhea) spacing = std::max(spacing, float(hhea->Ascender - hhea->Descender + hhea->Line_Gap));
    if (em > 0 && ascent + descent > 0) {
        m.ascent = ascent / em;
        m.descent = descent / em;
        m.lineSpacing = spacing / em;
    }
    if (em > 0 && ft->underline_thickness > 0) {
        m.underlinePosition = float(ft->underline_position) / em;
        m.underlineThickness = float(ft->underline_thickness) / em;
    }
    if (em > 0 && os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        m.strikeoutPosition = float(os2->yStrikeoutPosition) / em;
        m.strikeoutThickness = float(os2->yStrikeoutSize) / em;
    } else {
        m.strikeoutPosition = m.ascent * 0.3f;
        m.strikeoutThickness = m.underlineThickness;
    }
    return m;
}

std::map<std::pair<std::string, int>, std::unique_ptr<Face>>& faces() {
    static auto* map = new std::map<std::pair<std::string, int>, std::unique_ptr<Face>>();
    return *map;
}

}  // namespace

int openFace(const FaceFile& file, FT_Face* face) {
    *face = nullptr;
    if (!freetype()) return -1;
    if (file.index < 0) return -1;
    if (const std::vector<uint8_t>* data = memoryData(file.path))
        return FT_New_Memory_Face(freetype(), data->data(), FT_Long(data->size()), file.index, face);
    return FT_New_Face(freetype(), file.path.c_str(), file.index, face);
}

std::string registerFontData(std::vector<uint8_t> data) {
    auto& map = memoryFonts();
    std::string name = kMemoryPrefix + std::to_string(map.size());
    map.emplace(name, std::move(data));
    return name;
}

FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return FT_Library(nullptr);
        FT_Library_SetLcdFilter(lib, FT_LCD_FILTER_DEFAULT);
        return lib;
    }();
    return library;
}

uint32_t Face::glyphOf(char32_t c) const { return ft ? FT_Get_Char_Index(ft, FT_ULong(c)) : 0; }

Face* loadFace(const FaceFile& file) {
    auto key = std::make_pair(file.path, file.index);
    auto& map = faces();
    auto it = map.find(key);
    if (it != map.end()) return it->second.get();
    std::unique_ptr<Face> face;
    FT_Face ft = nullptr;
    if (openFace(file, &ft) == 0) {
        if (FT_IS_SCALABLE(ft) && ft->units_per_EM > 0) {
            face = std::make_unique<Face>();
            face->ft = ft;
            face->unitsPerEm = ft->units_per_EM;
            face->metrics = readMetrics(ft);
            face->hasHinting = hasTable(ft, TTAG_fpgm) || hasTable(ft, TTAG_prep);
            const std::vector<uint8_t>* data = memoryData(file.path);
            hb_blob_t* blob = data ? hb_blob_create(reinterpret_cast<const char*>(data->data()), unsigned(data->size()),
                                                    HB_MEMORY_MODE_READONLY, nullptr, nullptr)
                                   : hb_blob_create_from_file(file.path.c_str());
            hb_face_t* hbFace = hb_face_create(blob, unsigned(file.index));
            hb_blob_destroy(blob);
            // HarfBuzz reads OpenType files itself; for any other format FreeType reads, it has
            // no glyphs and shapes every character to glyph 0.
            if (hb_face_get_glyph_count(hbFace) > 0) {
                face->hb = hb_font_create(hbFace);
                hb_font_set_scale(face->hb, face->unitsPerEm, face->unitsPerEm);
            } else {
                face->hb = shapeThroughFreeType(file, face->unitsPerEm);
            }
            hb_face_destroy(hbFace);
            if (!face->hb) {
                FT_Done_Face(ft);
                face.reset();
            }
        } else {
            FT_Done_Face(ft);
        }
    }
    Face* result = face.get();
    map.emplace(key, std::move(face));  // a failure is remembered too
    return result;
}

}  // namespace gfx::text
