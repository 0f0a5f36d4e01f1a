// The text objects behind the flat interface: font families, fonts, the installed collection
// and string formats.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/objects.h"
#include "text/fonts.h"
#include "text/glyphs.h"
#include "text/layout.h"
#include "text/shape.h"

namespace gdip {

// A face of a private collection's family, and the style it is made in.
struct PrivateFace {
    gfx::text::FaceFile file;
    bool bold = false, italic = false;
};

}  // namespace gdip

struct GpFontFamily : gdip::Object {
    std::string family;      // the name fontconfig knows it by (UTF-8)
    std::u16string name;     // the name it reports
    bool permanent = false;  // the generic family and the collection's own: never deleted
    // A family of a private collection: its faces, which fontconfig does not know.
    std::shared_ptr<const std::vector<gdip::PrivateFace>> privateFaces;
};

struct GpFont : gdip::Object {
    std::string family;
    std::u16string familyName;
    float emSize = 0;
    INT style = 0;
    Gdiplus::Unit unit = Gdiplus::UnitPoint;
    gfx::text::FontSpec spec;
    std::shared_ptr<const std::vector<gdip::PrivateFace>> privateFaces;  // of a private family
};

struct GpFontCollection : gdip::Object {
    std::vector<GpFontFamily*> families;  // owned, one per installed family
    bool isPrivate = false;
    ~GpFontCollection() override;
};

namespace gdip {

// Everything a string format holds, which cloning copies.
struct FormatSettings {
    INT flags = 0;
    LANGID language = 0;
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
    Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingCharacter;
    Gdiplus::HotkeyPrefix hotkeyPrefix = Gdiplus::HotkeyPrefixNone;
    REAL firstTabOffset = 0;
    std::vector<REAL> tabStops;
    LANGID digitLanguage = 0;
    Gdiplus::StringDigitSubstitute digitSubstitute = Gdiplus::StringDigitSubstituteUser;
    std::vector<Gdiplus::CharacterRange> ranges;
    bool typographic = false;  // lines without padding, as the generic typographic format lays them out
};

}  // namespace gdip

struct GpStringFormat : gdip::Object, gdip::FormatSettings {
    bool permanent = false;  // the generic formats: never deleted
};

namespace gdip {

GpFontFamily* newFamily(const std::string& family, std::u16string name, bool permanent);

// The em size of a font in the world units of a graphics.
float emInWorld(const GpFont& font, const GpGraphics& g);

gfx::text::GlyphMode glyphMode(Gdiplus::TextRenderingHint hint);

// The boxes of the measurable character ranges of `format` in a string laid out as drawing lays
// it out: one list per range, one box per run of adjacent characters of a line, in world units.
Status measureRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const RectF& layoutRect,
                     const GpStringFormat* format, std::vector<std::vector<gfx::RectF>>& out);

// Makes `region` the union of the rectangles (in the region code); InvalidParameter for an object
// that is not a live region.
Status regionFromRects(GpRegion* region, const gfx::RectF* rects, size_t count);

// The face of a family for a style: the family's own private faces, or what fontconfig has.
std::optional<gfx::text::FaceChoice> chooseFace(const GpFontFamily& family, bool bold, bool italic);

// A font of a family: its face chosen for the style, or null (FontStyleNotFound) when the family
// has none. The font's em size and unit are left to the caller.
GpFont* newFont(const GpFontFamily& family, INT style);

// How a string format lays text out; no format lays it out as the default one does.
gfx::text::LayoutFormat layoutFormat(const GpStringFormat* format);
// The same with the format's tab stops, which are in world units, for text of that em size.
gfx::text::LayoutFormat layoutFormat(const GpStringFormat* format, float emSize);

}  // namespace gdip
