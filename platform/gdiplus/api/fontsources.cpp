// Where fonts come from besides a family name: the generic serif and monospace families, private
// collections of font files and font data, GDI's logical fonts and device contexts; and a font's
// height at a resolution.
#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "api/target.h"
#include "api/text.h"
#include "core/gdi.h"
#include "core/text.h"
#include "text/face.h"
#include "text/fonts.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Font data larger than this is refused before it is copied.
constexpr INT kMaxFontData = 1 << 30;
// Faces read from one file at most (a collection file holds a handful).
constexpr FT_Long kMaxFacesPerFile = 256;
// GDI's height for a logical font of height 0, as a cell height in pixels.
constexpr float kDefaultCellHeight = 16.0f;

// A generic family, made once for the process when fontconfig answers the generic name; asked
// again while it does not.
GpStatus genericFamily(GpFontFamily** family, GpFontFamily*& slot, const std::string& (*name)()) {
    if (!family) return InvalidParameter;
    *family = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!slot && !name().empty()) slot = gdip::newFamily(name(), win32::fromUtf8(name()), true);
    if (!slot) return FontFamilyNotFound;
    *family = slot;
    return Ok;
}

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Adds every scalable face of a file (or of registered font data) to a private collection,
// grouped into families by their names. False when none of them loads.
bool addFaces(GpFontCollection& collection, const std::string& path) {
    bool added = false;
    FT_Long count = 1;
    for (FT_Long index = 0; index < count && index < kMaxFacesPerFile; ++index) {
        FT_Face probe = nullptr;
        const gfx::text::FaceFile file{path, int(index)};
        if (gfx::text::openFace(file, &probe) != 0) break;
        count = probe->num_faces;
        const std::string name = probe->family_name ? probe->family_name : "";
        const bool bold = probe->style_flags & FT_STYLE_FLAG_BOLD, italic = probe->style_flags & FT_STYLE_FLAG_ITALIC;
        FT_Done_Face(probe);
        if (name.empty() || !gfx::text::loadFace(file)) continue;
        GpFontFamily* family = nullptr;
        for (GpFontFamily* f : collection.families)
            if (lowerAscii(f->family) == lowerAscii(name)) family = f;
        if (!family) {
            family = gdip::newFamily(name, win32::fromUtf8(name), true);
            family->privateFaces = std::make_shared<std::vector<gdip::PrivateFace>>();
            collection.families.push_back(family);
        }
        // Families made from the collection earlier keep the faces they were made with.
        auto faces = std::make_shared<std::vector<gdip::PrivateFace>>(*family->privateFaces);
        if (std::none_of(faces->begin(), faces->end(), [&](const gdip::PrivateFace& p) { return p.file == file; }))
            faces->push_back(gdip::PrivateFace{file, bold, italic});
        family->privateFaces = std::move(faces);
        added = true;
    }
    std::sort(collection.families.begin(), collection.families.end(),
              [](const GpFontFamily* a, const GpFontFamily* b) { return lowerAscii(a->family) < lowerAscii(b->family); });
    return added;
}

GpFontCollection* privateCollection(GpFontCollection* collection) {
    GpFontCollection* c = lookup<GpFontCollection>(collection);
    return c && c->isPrivate ? c : nullptr;
}

// The font a logical font describes, in world units; its face name falls back to the generic
// sans-serif family as GDI's font mapper falls back for a name it does not know.
GpStatus fontFromLogfont(const LOGFONTW& lf, GpFont** font) {
    size_t n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
    std::optional<std::string> found = n ? gfx::text::findFamily(win32::toUtf8(std::u16string_view(lf.lfFaceName, n))) : std::nullopt;
    const std::string family = found ? *found : gfx::text::sansSerifFamily();
    if (family.empty()) return FontFamilyNotFound;
    GpFontFamily* f = gdip::newFamily(family, found ? std::u16string(lf.lfFaceName, n) : win32::fromUtf8(family), false);
    const INT style = (lf.lfWeight >= FW_SEMIBOLD ? FontStyleBold : 0) | (lf.lfItalic ? FontStyleItalic : 0) |
                      (lf.lfUnderline ? FontStyleUnderline : 0) | (lf.lfStrikeOut ? FontStyleStrikeout : 0);
    GpFont* result = gdip::newFont(*f, style);
    delete f;
    if (!result) return FontStyleNotFound;
    // A negative height is the em size, a positive one the cell (ascent and descent).
    const gfx::text::FaceMetrics& m = result->spec.primary.face->metrics;
    const float cell = std::max(m.ascent + m.descent, 1e-3f);
    const LONG height = std::clamp<LONG>(lf.lfHeight, -(1 << 20), 1 << 20);
    result->emSize = height < 0 ? float(-height) : (height > 0 ? float(height) : kDefaultCellHeight) / cell;
    result->unit = UnitWorld;
    *font = result;
    return Ok;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipGetGenericFontFamilySerif(GpFontFamily** family) {
    static GpFontFamily* generic = nullptr;
    return genericFamily(family, generic, gfx::text::serifFamily);
}

GpStatus WINGDIPAPI GdipGetGenericFontFamilyMonospace(GpFontFamily** family) {
    static GpFontFamily* generic = nullptr;
    return genericFamily(family, generic, gfx::text::monospaceFamily);
}

GpStatus WINGDIPAPI GdipNewPrivateFontCollection(GpFontCollection** collection) {
    if (!collection) return InvalidParameter;
    *collection = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    auto* c = new GpFontCollection();
    c->isPrivate = true;
    *collection = c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeletePrivateFontCollection(GpFontCollection** collection) {
    if (!collection) return InvalidParameter;
    GpFontCollection* c = privateCollection(*collection);
    if (!c) return InvalidParameter;
    delete c;
    *collection = nullptr;
    return Ok;
}

GpStatus WINGDIPAPI GdipPrivateAddFontFile(GpFontCollection* collection, const WCHAR* filename) {
    GpFontCollection* c = privateCollection(collection);
    if (!c || !filename) return InvalidParameter;
    const std::u16string_view name = win32::wideView(filename);
    if (name.empty() || name.size() > 4096) return FileNotFound;
    const std::string path = win32::toUtf8(name);
    struct stat info{};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return FileNotFound;
    // A file FreeType cannot read as a scalable font is refused.
    return addFaces(*c, path) ? Ok : NotTrueTypeFont;
}

GpStatus WINGDIPAPI GdipPrivateAddMemoryFont(GpFontCollection* collection, const void* memory, INT length) {
    GpFontCollection* c = privateCollection(collection);
    if (!c || !memory || length <= 0) return InvalidParameter;
    if (length > kMaxFontData) return OutOfMemory;
    // Looked at in the caller's memory first, so that data that is no font is never kept.
    FT_Face probe = nullptr;
    if (!gfx::text::freetype() ||
        FT_New_Memory_Face(gfx::text::freetype(), static_cast<const FT_Byte*>(memory), length, 0, &probe) != 0)
        return NotTrueTypeFont;
    FT_Done_Face(probe);
    const auto* bytes = static_cast<const uint8_t*>(memory);
    const std::string path = gfx::text::registerFontData(std::vector<uint8_t>(bytes, bytes + length));
    return addFaces(*c, path) ? Ok : NotTrueTypeFont;
}

GpStatus WINGDIPAPI GdipCreateFontFromLogfontW(HDC hdc, const LOGFONTW* logfont, GpFont** font) {
    if (!font) return InvalidParameter;
    *font = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (!hdc || !win32::findDC(hdc) || !logfont) return InvalidParameter;
    return fontFromLogfont(*logfont, font);
}

// The font selected into a device context. The DC's own font, before any is selected, is GDI's
// system font, which is no outline font: NotTrueTypeFont, as the platform answers.
GpStatus WINGDIPAPI GdipCreateFontFromDC(HDC hdc, GpFont** font) {
    if (!font) return InvalidParameter;
    *font = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    const win32::DeviceContext* dc = hdc ? win32::findDC(hdc) : nullptr;
    if (!dc) return InvalidParameter;
    const win32::GdiObject* o = win32::findGdiObject(dc->font);
    if (!o || o->kind != win32::GdiKind::Font || o->stock) return NotTrueTypeFont;
    LOGFONTW lf{};
    lf.lfHeight = o->height;
    lf.lfWeight = o->weight;
    lf.lfItalic = BYTE(o->italic);
    std::copy(o->face.begin(), o->face.begin() + ptrdiff_t(std::min<size_t>(o->face.size(), LF_FACESIZE - 1)), lf.lfFaceName);
    return fontFromLogfont(lf, font);
}

GpStatus WINGDIPAPI GdipGetLogFontW(GpFont* font, GpGraphics* graphics, LOGFONTW* logfont) {
    GpFont* f = lookup<GpFont>(font);
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!f || !g || !logfont) return InvalidParameter;
    // The em size in device pixels, as a negative height.
    const gfx::Matrix m = gdip::deviceMatrix(*g);
    const float scale = std::sqrt(std::fabs(m.m11 * m.m22 - m.m12 * m.m21));
    const float pixels = gdip::emInWorld(*f, *g) * scale;
    LOGFONTW lf{};
    lf.lfHeight = std::isfinite(pixels) ? -LONG(std::clamp(std::lround(pixels), 0L, long(1 << 20))) : 0;
    lf.lfWeight = (f->style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = BYTE((f->style & FontStyleItalic) != 0);
    lf.lfUnderline = BYTE((f->style & FontStyleUnderline) != 0);
    lf.lfStrikeOut = BYTE((f->style & FontStyleStrikeout) != 0);
    lf.lfCharSet = DEFAULT_CHARSET;
    const size_t n = std::min(f->familyName.size(), size_t(LF_FACESIZE - 1));
    std::copy(f->familyName.begin(), f->familyName.begin() + ptrdiff_t(n), lf.lfFaceName);
    *logfont = lf;
    return Ok;
}

// The line spacing in pixels on a device of `dpi` dots per inch; a font in pixels or world units
// is that many pixels at any resolution.
GpStatus WINGDIPAPI GdipGetFontHeightGivenDPI(const GpFont* font, REAL dpi, REAL* height) {
    const GpFont* f = lookup<GpFont>(const_cast<GpFont*>(font));
    if (!f || !height || !std::isfinite(dpi) || dpi < 0) return InvalidParameter;
    float inches = 0;  // of the em, or 0 for units that are pixels
    switch (f->unit) {
        case UnitPoint: inches = f->emSize / 72.0f; break;
        case UnitInch: inches = f->emSize; break;
        case UnitDocument: inches = f->emSize / 300.0f; break;
        case UnitMillimeter: inches = f->emSize / 25.4f; break;
        default: break;
    }
    const float em = inches > 0 ? inches * dpi : f->emSize;
    *height = em * f->spec.primary.face->metrics.lineSpacing;
    return Ok;
}

}  // extern "C"
