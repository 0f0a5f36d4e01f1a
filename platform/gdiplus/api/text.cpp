// Font families, fonts, the installed collection, string formats, and drawing text.
#include "api/text.h"

#include <algorithm>
#include <cmath>

#include "api/brushes.h"
#include "api/region.h"
#include "api/target.h"
#include "core/text.h"
#include "text/draw.h"
#include "text/fonts.h"
#include "text/layout.h"

using namespace Gdiplus;
using gdip::emInWorld;
using gdip::glyphMode;
using gdip::lookup;
using gdip::newFamily;

namespace {

// Strings longer than this are refused before they are shaped.
constexpr INT kMaxStringLength = 1 << 20;

// Lets calls that take const handles use lookup, which wants a non-const pointer; the cast changes
// nothing in the object. Callers test the result for null to refuse a handle that lookup does not
// accept.
template <typename T>
T* find(const T* object) {
    return lookup<T>(const_cast<T*>(object));
}

// Folds A to Z and leaves other bytes alone. That keeps UTF-8 intact, since the bytes of a
// multi-byte character lie outside the ASCII range, but accented letters must then match in their
// exact case.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The face of a family that a style draws with, for its design-unit queries.
const gfx::text::Face* styleFace(const GpFontFamily& family, INT style) {
    // Underline and strikeout do not influence the face. The synthetic flags of the choice are
    // dropped here, so a synthesised bold reports the design metrics of the face it is made from.
    auto choice = gdip::chooseFace(family, style & FontStyleBold, style & FontStyleItalic);
    return choice ? gfx::text::loadFace(choice->file) : nullptr;
}

// One routine serves the four metric queries: `field` selects the metric, and null asks for the em
// height itself. Styles 0 to 15 are the combinations of bold 1, italic 2, underline 4 and
// strikeout 8.
GpStatus designMetric(const GpFontFamily* family, INT style, UINT16* out, float gfx::text::FaceMetrics::*field) {
    const GpFontFamily* f = find(family);
    if (!f || !out || style < 0 || style > 15) return InvalidParameter;
    const gfx::text::Face* face = styleFace(*f, style);
    if (!face) return FontStyleNotFound;
    // Face metrics are fractions of an em, so they are scaled back to design units: an ascent of
    // 0.9 on a 2048-unit em gives 1843.2, stored as 1843. The clamp keeps the result within
    // UINT16.
    const float units = field ? face->metrics.*field * float(face->unitsPerEm) : float(face->unitsPerEm);
    *out = UINT16(std::clamp(std::lround(units), 0L, 65535L));
    return Ok;
}

// The checks and the layout shared by drawing and measuring.
struct TextRequest {
    // These pointers are the looked-up objects, filled in by checkRequest; use them after it
    // returns Ok rather than the raw arguments.
    GpGraphics* graphics = nullptr;
    const GpFont* font = nullptr;
    // Stays null when the caller gave no format, which layoutFormat takes as the default layout.
    const GpStringFormat* format = nullptr;
    // A view of the caller's string, not a copy, so the request must not outlive the call. It need
    // not end in a zero.
    std::u16string_view text;
    gfx::RectF box;
};

// Drawing, measuring and range measuring begin here, so they refuse the same input with the same
// status. On failure `r` may be partly filled and must not be used.
GpStatus checkRequest(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const RectF* layoutRect,
                      const GpStringFormat* format, TextRequest& r) {
    if (!gdip::started()) return GdiplusNotInitialized;
    r.graphics = lookup<GpGraphics>(graphics);
    r.font = find(font);
    if (!r.graphics || !r.font || !string || !layoutRect || length < -1) return InvalidParameter;
    // No format is fine, but a format that is given and not accepted by lookup is an error. The
    // assignment inside the condition does both the storing and the test.
    if (format && !(r.format = find(format))) return InvalidParameter;
    if (!gdip::finite({layoutRect->X, layoutRect->Y, layoutRect->Width, layoutRect->Height})) return InvalidParameter;
    size_t n = 0;
    // A length of -1 means zero-terminated. The scan gives up one unit past the limit, at 1048577,
    // which is enough for the check below to refuse the string without walking the rest of it.
    if (length == -1) {
        while (string[n] && n <= size_t(kMaxStringLength)) ++n;
    } else {
        // An explicit length is taken as it is, so zeros inside the string are part of the text.
        n = size_t(length);
    }
    if (n > size_t(kMaxStringLength)) return InvalidParameter;
    r.text = std::u16string_view(string, n);
    // Negative sizes become zero. A box without an area still gives the text its position, but
    // drawing does not clip to it.
    r.box = gfx::RectF{layoutRect->X, layoutRect->Y, std::max(layoutRect->Width, 0.0f), std::max(layoutRect->Height, 0.0f)};
    return Ok;
}

// The device pixels a layout rectangle clips to, when it is upright on the device.
bool deviceClip(const gfx::RectF& box, const gfx::Matrix& m, gfx::IntRect* clip) {
    // A rotated or sheared box is not an upright pixel rectangle, so no clip is produced and
    // `clip` is left unset. A quarter turn counts as rotated too.
    if (m.m12 != 0 || m.m21 != 0) return false;
    // Two opposite corners are enough for an upright box. A negative scale swaps them, which is
    // why the edges are sorted with min and max afterwards.
    const gfx::PointF a = m.map({box.x, box.y}), b = m.map({box.x + box.width, box.y + box.height});
    // Rounds to whole pixels and limits them to plus or minus 2^28, so that the difference of two
    // edges still fits an int. At scale 1.5, a box from 1 to 4 maps to 1.5 and 6 and becomes the
    // pixel edges 2 and 6.
    auto edge = [](float v) { return int(std::clamp(std::lround(v), -(1L << 28), 1L << 28)); };
    *clip = gfx::IntRect{edge(std::min(a.x, b.x)), edge(std::min(a.y, b.y)), edge(std::max(a.x, b.x)), edge(std::max(a.y, b.y))};
    return true;
}

}  // namespace

namespace gdip {

// The caller owns the result unless `permanent` is set, in which case GdipDeleteFontFamily leaves
// it alone. Private faces are not a parameter: a caller copying a private family must set them
// afterwards, or the copy would be searched for among the installed fonts.
GpFontFamily* newFamily(const std::string& family, std::u16string name, bool permanent) {
    auto* f = new GpFontFamily();
    f->family = family;
    f->name = std::move(name);
    f->permanent = permanent;
    return f;
}

// The em size of a font in the world units of a graphics: world units are taken as they are;
// the fixed units are device lengths, undone by the page transform.
float emInWorld(const GpFont& font, const GpGraphics& g) {
    if (font.unit == UnitWorld) return font.emSize;
    // A 12-point font is 12 * 96 / 72 = 16 device pixels. With a pixel page unit and a page scale
    // of 2, that gives 8 world units, which the page transform doubles back to 16. The world
    // transform is not undone, so it still scales the text.
    const float page = gdip::pixelsPerUnit(g.pageUnit) * g.pageScale;
    return font.emSize * gdip::pixelsPerUnit(font.unit) / page;
}

// The hint decides both the kind of mask and whether glyphs are hinted. Hints without a case of
// their own, among them the anti-aliased grid-fit one, take the default, so an unknown value is
// not an error.
gfx::text::GlyphMode glyphMode(TextRenderingHint hint) {
    switch (hint) {
        case TextRenderingHintSingleBitPerPixelGridFit: return gfx::text::GlyphMode::MonoHinted;
        case TextRenderingHintSingleBitPerPixel: return gfx::text::GlyphMode::Mono;
        case TextRenderingHintAntiAlias: return gfx::text::GlyphMode::Gray;
        case TextRenderingHintClearTypeGridFit: return gfx::text::GlyphMode::Lcd;
        default: return gfx::text::GlyphMode::GrayHinted;  // the system default is anti-aliased, fitted
    }
}

}  // namespace gdip

gfx::text::LayoutFormat gdip::layoutFormat(const GpStringFormat* format) {
    gfx::text::LayoutFormat f;
    // No format lays text out as the generic default format does, trimming at a character.
    f.trimming = gfx::text::Trimming::Character;
    if (!format) return f;
    // The alignment, trimming and hotkey values are cast straight across, so the layout's enums
    // must keep the same numbering as the GDI+ ones. Reordering either side would change the
    // layout with no compile error.
    f.align = gfx::text::Align(format->align);
    f.lineAlign = gfx::text::Align(format->lineAlign);
    f.vertical = (format->flags & StringFormatFlagsDirectionVertical) != 0;
    f.noWrap = (format->flags & StringFormatFlagsNoWrap) != 0;
    f.rightToLeft = (format->flags & StringFormatFlagsDirectionRightToLeft) != 0;
    f.lineLimit = (format->flags & StringFormatFlagsLineLimit) != 0;
    f.noClip = (format->flags & StringFormatFlagsNoClip) != 0;
    f.measureTrailingSpaces = (format->flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
    f.displayFormatControl = (format->flags & StringFormatFlagsDisplayFormatControl) != 0;
    f.noFitBlackBox = (format->flags & StringFormatFlagsNoFitBlackBox) != 0;
    // Replaces the Character default set above, since a given format brings its own trimming.
    f.trimming = gfx::text::Trimming(format->trimming);
    f.hotkey = gfx::text::Hotkey(format->hotkeyPrefix);
    f.typographic = format->typographic;
    return f;
}

// The form that drawing and measuring use: it adds the tab stops, which need the em size. `emSize`
// must be in world units, as emInWorld returns it.
gfx::text::LayoutFormat gdip::layoutFormat(const GpStringFormat* format, float emSize) {
    gfx::text::LayoutFormat f = layoutFormat(format);
    // Tab stops are given in world units; the layout counts them in ems.
    if (format && !format->tabStops.empty() && emSize > 0) {
        // A stop of 48 with an em of 16 becomes 3 ems. The offset matters just with stops, so
        // without any it keeps the layout's default.
        f.firstTabOffset = format->firstTabOffset / emSize;
        for (REAL stop : format->tabStops) f.tabStops.push_back(stop / emSize);
    }
    return f;
}

// Installed families are resolved by name in the text engine, private ones among their own faces
// here. The result may be empty, so callers must test it before using the file.
std::optional<gfx::text::FaceChoice> gdip::chooseFace(const GpFontFamily& family, bool bold, bool italic) {
    if (!family.privateFaces) return gfx::text::chooseFace(family.family, bold, italic);
    // The face of the style asked for; else the nearest one, with what it lacks synthesised.
    const PrivateFace* best = nullptr;
    // Starting at -1 admits any face that lacks a style, since lacking scores 0 at worst, but
    // shuts out one with an unwanted style, which scores -2 at best. Boldness and slant can be
    // added to a face but not taken away.
    int bestScore = -1;
    for (const PrivateFace& face : *family.privateFaces) {
        // Asked for bold italic, a bold face scores 2, an italic one 1 and a regular one 0, so
        // bold wins and the slant is synthesised. Asked for regular, a bold face scores 0 + 1 - 4
        // = -3 and is not used.
        const int score = (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0) - (face.bold && !bold ? 4 : 0) -
                          (face.italic && !italic ? 4 : 0);
        // The strict comparison keeps the first of equally good faces, so the order of the list
        // decides ties.
        if (score > bestScore) best = &face, bestScore = score;
    }
    // Reached with no faces, or when the faces all carry a style that was not asked for.
    if (!best) return std::nullopt;
    return gfx::text::FaceChoice{best->file, bold && !best->bold, italic && !best->italic};
}

// Builds a font from a family and style, leaving the em size and unit for the caller to set. Null
// means that no face could be chosen or loaded; otherwise the caller owns the font.
GpFont* gdip::newFont(const GpFontFamily& family, INT style) {
    const bool bold = style & FontStyleBold, italic = style & FontStyleItalic;
    auto choice = chooseFace(family, bold, italic);
    gfx::text::Face* face = choice ? gfx::text::loadFace(choice->file) : nullptr;
    if (!face) return nullptr;
    auto* result = new GpFont();
    result->family = family.family;
    result->familyName = family.name;
    // Kept with the font so that GdipGetFamily can recreate a private family from it.
    result->privateFaces = family.privateFaces;
    result->style = style;
    // The primary face is not null in a font made here; GdipGetFontHeight relies on that and reads
    // its metrics without a test.
    result->spec.primary = gfx::text::StyledFace{face, choice->syntheticBold, choice->syntheticItalic};
    result->spec.bold = bold;
    result->spec.italic = italic;
    result->spec.underline = style & FontStyleUnderline;
    result->spec.strikeout = style & FontStyleStrikeout;
    return result;
}

// The collection owns its families and deletes them directly, whatever their `permanent` flag.
// Pointers obtained through GdipGetFontCollectionFamilyList become invalid with it.
GpFontCollection::~GpFontCollection() {
    for (GpFontFamily* f : families) delete f;
}

extern "C" {

GpStatus WINGDIPAPI GdipCreateFontFamilyFromName(const WCHAR* name, GpFontCollection* collection, GpFontFamily** family) {
    if (!family) return InvalidParameter;
    *family = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // A null collection means the installed fonts; a non-null one that lookup rejects is refused
    // just below instead of being treated as null.
    GpFontCollection* c = collection ? lookup<GpFontCollection>(collection) : nullptr;
    if (!name || (collection && !c)) return InvalidParameter;
    std::u16string_view view = win32::wideView(name);
    // An empty or overlong name is reported as a family that does not exist, not as a bad
    // parameter, and is not searched for.
    if (view.empty() || view.size() >= 256) return FontFamilyNotFound;
    // Just private collections restrict the search. The installed collection continues to the
    // system lookup, the same as passing none.
    if (c && c->isPrivate) {
        // A private collection knows only its own families, by their names in any case.
        const std::string wanted = lowerAscii(win32::toUtf8(view));
        for (const GpFontFamily* f : c->families) {
            if (lowerAscii(f->family) != wanted) continue;
            // The caller gets a separate object, so deleting it does not disturb the collection's
            // own family.
            GpFontFamily* result = newFamily(f->family, f->name, false);
            result->privateFaces = f->privateFaces;
            *family = result;
            return Ok;
        }
        return FontFamilyNotFound;
    }
    // The name found may differ from the one asked for. The new family draws with the found name
    // but keeps the requested one for GdipGetFamilyName.
    auto found = gfx::text::findFamily(win32::toUtf8(view));
    if (!found) return FontFamilyNotFound;
    *family = newFamily(*found, std::u16string(view), false);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
    if (!family) return InvalidParameter;
    *family = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // Made once and kept for the life of the process.
    static GpFontFamily* generic = [] {
        const std::string& name = gfx::text::sansSerifFamily();
        return name.empty() ? nullptr : newFamily(name, win32::fromUtf8(name), true);
    }();
    // The static is initialised once, so a missing sans-serif family is remembered as null and
    // later calls fail the same way. When there is one, callers share the same pointer, and
    // deleting it is a harmless no-op because it is permanent.
    if (!generic) return FontFamilyNotFound;
    *family = generic;
    return Ok;
}

// The clone is not permanent even when its source is, so it has to be deleted by the caller.
GpStatus WINGDIPAPI GdipCloneFontFamily(GpFontFamily* family, GpFontFamily** clone) {
    if (!clone) return InvalidParameter;
    *clone = nullptr;  // a failed clone leaves a null object
    GpFontFamily* f = lookup<GpFontFamily>(family);
    if (!f) return InvalidParameter;
    *clone = newFamily(f->family, f->name, false);
    (*clone)->privateFaces = f->privateFaces;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteFontFamily(GpFontFamily* family) {
    GpFontFamily* f = lookup<GpFontFamily>(family);
    if (!f) return InvalidParameter;
    // A shared family reports Ok without being freed, so callers can delete any family they were
    // given in the same way.
    if (!f->permanent) delete f;
    return Ok;
}

// The language is ignored: the one stored name is returned whatever is asked for. The caller's
// buffer must hold LF_FACESIZE units.
GpStatus WINGDIPAPI GdipGetFamilyName(const GpFontFamily* family, WCHAR name[LF_FACESIZE], LANGID /*language*/) {
    const GpFontFamily* f = find(family);
    if (!f || !name) return InvalidParameter;
    // At most LF_FACESIZE - 1 units and the terminating zero; a cut never splits a surrogate pair.
    size_t n = std::min(f->name.size(), size_t(LF_FACESIZE - 1));
    // This applies just when the name was shortened. A high surrogate as the last kept unit has
    // lost its partner, so it is dropped too and 31 units become 30.
    if (n < f->name.size() && n > 0 && f->name[n - 1] >= 0xD800 && f->name[n - 1] < 0xDC00) --n;
    std::copy(f->name.begin(), f->name.begin() + ptrdiff_t(n), name);
    name[n] = 0;
    return Ok;
}

GpStatus WINGDIPAPI GdipIsStyleAvailable(const GpFontFamily* family, INT style, BOOL* available) {
    // A style outside 0 to 15 answers FALSE with Ok, where the metric queries call it an error.
    // FALSE also comes back when no face can be chosen, as for a private family with just a bold
    // face when regular is asked for.
    const GpFontFamily* f = find(family);
    if (!f || !available) return InvalidParameter;
    // Every style is available: what a family lacks is synthesised.
    *available = style >= 0 && style <= 15 && styleFace(*f, style) ? TRUE : FALSE;
    return Ok;
}

// The em height is the unit of the other three metrics; divide them by it to get fractions of the
// font size.
GpStatus WINGDIPAPI GdipGetEmHeight(const GpFontFamily* family, INT style, UINT16* emHeight) {
    return designMetric(family, style, emHeight, nullptr);
}

GpStatus WINGDIPAPI GdipGetCellAscent(const GpFontFamily* family, INT style, UINT16* cellAscent) {
    return designMetric(family, style, cellAscent, &gfx::text::FaceMetrics::ascent);
}

GpStatus WINGDIPAPI GdipGetCellDescent(const GpFontFamily* family, INT style, UINT16* cellDescent) {
    return designMetric(family, style, cellDescent, &gfx::text::FaceMetrics::descent);
}

// For a 16-pixel font with a spacing of 2355 on an em of 2048, lines are 16 * 2355 / 2048, about
// 18.4 pixels apart.
GpStatus WINGDIPAPI GdipGetLineSpacing(const GpFontFamily* family, INT style, UINT16* lineSpacing) {
    return designMetric(family, style, lineSpacing, &gfx::text::FaceMetrics::lineSpacing);
}

GpStatus WINGDIPAPI GdipNewInstalledFontCollection(GpFontCollection** collection) {
    if (!collection) return InvalidParameter;
    *collection = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // One collection for the process, as the platform hands out; it is never deleted.
    static GpFontCollection* installed = [] {
        auto* c = new GpFontCollection();
        // The list is a snapshot from the first successful call, so fonts installed later do not
        // appear in it. Its families are permanent because callers receive pointers to them
        // directly.
        for (const std::string& name : gfx::text::installedFamilies())
            c->families.push_back(newFamily(name, win32::fromUtf8(name), true));
        return c;
    }();
    *collection = installed;
    return Ok;
}

// Call this first to size the array for GdipGetFontCollectionFamilyList.
GpStatus WINGDIPAPI GdipGetFontCollectionFamilyCount(GpFontCollection* collection, INT* count) {
    GpFontCollection* c = lookup<GpFontCollection>(collection);
    if (!c || !count) return InvalidParameter;
    *count = INT(c->families.size());
    return Ok;
}

GpStatus WINGDIPAPI GdipGetFontCollectionFamilyList(GpFontCollection* collection, INT wanted, GpFontFamily** families,
                                                    INT* found) {
    GpFontCollection* c = lookup<GpFontCollection>(collection);
    if (!c || !families || !found || wanted <= 0) return InvalidParameter;
    // Copies as many pointers as fit or exist, whichever is smaller: room for 10 with 3 families
    // sets `found` to 3 and leaves the other slots untouched. The pointers are the collection's
    // own, not clones.
    const size_t n = std::min(size_t(wanted), c->families.size());
    std::copy(c->families.begin(), c->families.begin() + ptrdiff_t(n), families);
    *found = INT(n);
    return Ok;
}

GpStatus WINGDIPAPI GdipCreateFont(const GpFontFamily* family, REAL emSize, INT style, Unit unit, GpFont** font) {
    if (!font) return InvalidParameter;
    *font = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    const GpFontFamily* f = find(family);
    // Writing the test as !(emSize > 0) refuses zero and negative sizes together.
    if (!f || !std::isfinite(emSize) || !(emSize > 0) || style < 0 || style > 15) return InvalidParameter;
    // World units and the range from pixel to millimetre are allowed. UnitDisplay lies between the
    // two and is refused as a font unit.
    if (unit != UnitWorld && (unit < UnitPixel || unit > UnitMillimeter)) return InvalidParameter;
    GpFont* result = gdip::newFont(*f, style);
    if (!result) return FontStyleNotFound;
    // newFont leaves size and unit open, so both are set before the font is handed out.
    result->emSize = emSize;
    result->unit = unit;
    *font = result;
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneFont(GpFont* font, GpFont** clone) {
    if (!clone) return InvalidParameter;
    *clone = nullptr;  // a failed clone leaves a null object
    GpFont* f = lookup<GpFont>(font);
    if (!f) return InvalidParameter;
    // Fields are copied one by one, so a field added to GpFont must be added here as well or
    // clones will lose it. The spec brings the chosen face along, so no face is chosen or loaded
    // again.
    auto* c = new GpFont();
    c->family = f->family;
    c->familyName = f->familyName;
    c->emSize = f->emSize;
    c->style = f->style;
    c->unit = f->unit;
    c->spec = f->spec;
    c->privateFaces = f->privateFaces;
    *clone = c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteFont(GpFont* font) {
    GpFont* f = lookup<GpFont>(font);
    if (!f) return InvalidParameter;
    delete f;
    return Ok;
}

// Rebuilds a family from what the font stored about it, so this works after the original family
// was deleted. The caller must delete the result.
GpStatus WINGDIPAPI GdipGetFamily(GpFont* font, GpFontFamily** family) {
    if (!family) return InvalidParameter;
    *family = nullptr;  // the family is a new object: a failure leaves null
    GpFont* f = lookup<GpFont>(font);
    if (!f) return InvalidParameter;
    *family = newFamily(f->family, f->familyName, false);
    (*family)->privateFaces = f->privateFaces;
    return Ok;
}

// Returns the style as requested at creation, including parts that are synthesised.
GpStatus WINGDIPAPI GdipGetFontStyle(GpFont* font, INT* style) {
    GpFont* f = lookup<GpFont>(font);
    if (!f || !style) return InvalidParameter;
    *style = f->style;
    return Ok;
}

// The size is in the font's own unit, so it means little without GdipGetFontUnit.
GpStatus WINGDIPAPI GdipGetFontSize(GpFont* font, REAL* size) {
    GpFont* f = lookup<GpFont>(font);
    if (!f || !size) return InvalidParameter;
    *size = f->emSize;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetFontUnit(GpFont* font, Unit* unit) {
    GpFont* f = lookup<GpFont>(font);
    if (!f || !unit) return InvalidParameter;
    *unit = f->unit;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetFontHeight(const GpFont* font, const GpGraphics* graphics, REAL* height) {
    const GpFont* f = find(font);
    if (!f || !height) return InvalidParameter;
    // The graphics is optional, but one that is given must be valid. For a 12-point font with a
    // line spacing of 1.15, a plain pixel graphics gives 16 * 1.15 = 18.4, and no graphics gives
    // 12 * 1.15 = 13.8 points.
    const GpGraphics* g = graphics ? find(graphics) : nullptr;
    if (graphics && !g) return InvalidParameter;
    // In the graphics' world units, or without one in the font's own unit.
    const float em = g ? emInWorld(*f, *g) : f->emSize;
    *height = em * f->spec.primary.face->metrics.lineSpacing;
    return Ok;
}

GpStatus WINGDIPAPI GdipCreateStringFormat(INT formatAttributes, LANGID language, GpStringFormat** format) {
    if (!format) return InvalidParameter;
    *format = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    auto* f = new GpStringFormat();
    // The flags are stored unchecked; layoutFormat tests the bits it knows and ignores the rest.
    f->flags = formatAttributes;
    f->language = language;
    *format = f;
    return Ok;
}

GpStatus WINGDIPAPI GdipCloneStringFormat(const GpStringFormat* format, GpStringFormat** clone) {
    if (!clone) return InvalidParameter;
    *clone = nullptr;  // a failed clone leaves a null object
    const GpStringFormat* f = find(format);
    if (!f) return InvalidParameter;
    auto* c = new GpStringFormat();
    // Assigns just the FormatSettings part, which leaves the new object's own identity alone. A
    // setting declared outside that base would not be cloned.
    static_cast<gdip::FormatSettings&>(*c) = *f;
    *clone = c;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeleteStringFormat(GpStringFormat* format) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    if (!f) return InvalidParameter;
    // Shared formats stay alive and still report Ok, as with permanent families.
    if (!f->permanent) delete f;
    return Ok;
}

// Replaces the whole set of flags. To change one bit, read them with GdipGetStringFormatFlags
// first.
GpStatus WINGDIPAPI GdipSetStringFormatFlags(GpStringFormat* format, INT flags) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    if (!f) return InvalidParameter;
    f->flags = flags;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatFlags(const GpStringFormat* format, INT* flags) {
    const GpStringFormat* f = find(format);
    if (!f || !flags) return InvalidParameter;
    *flags = f->flags;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatAlign(GpStringFormat* format, StringAlignment align) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    // The range check matters later: layoutFormat casts the stored value to the layout's enum
    // without testing it.
    if (!f || align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
    f->align = align;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatAlign(const GpStringFormat* format, StringAlignment* align) {
    const GpStringFormat* f = find(format);
    if (!f || !align) return InvalidParameter;
    *align = f->align;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatLineAlign(GpStringFormat* format, StringAlignment align) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    // Checked for the same reason as the other alignment, since both are cast unchecked.
    if (!f || align < StringAlignmentNear || align > StringAlignmentFar) return InvalidParameter;
    f->lineAlign = align;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatLineAlign(const GpStringFormat* format, StringAlignment* align) {
    const GpStringFormat* f = find(format);
    if (!f || !align) return InvalidParameter;
    *align = f->lineAlign;
    return Ok;
}

// Draws a string: check the arguments, size the font, resolve the target, lay out, clip, paint,
// then store back. Bad arguments are reported even when nothing would be visible, because the
// checks precede the target.
GpStatus WINGDIPAPI GdipTypeslate(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                  const RectF* layoutRect, const GpStringFormat* format, const GpBrush* brush) {
    TextRequest r;
    if (GpStatus s = checkRequest(graphics, string, length, font, layoutRect, format, r); s != Ok) return s;
    const GpBrush* b = find(brush);
    if (!b) return InvalidParameter;
    const float em = emInWorld(*r.font, *r.graphics);
    // The page scale divides the size, so extreme page settings can push it to infinity or down to
    // zero, and layout needs a positive finite em.
    if (!std::isfinite(em) || !(em > 0)) return ValueOverflow;
    gdip::Target t;
    // Empty text and a target with nothing to draw on count as success, and they skip the cost of
    // layout.
    if (r.text.empty() || !t.resolve(*r.graphics)) return Ok;
    const gfx::text::LayoutFormat lf = gdip::layoutFormat(r.format, em);
    const gfx::text::TextLayout layout = gfx::text::layoutText(r.text, r.font->spec, em, r.box, lf);
    // A layout rectangle with an area clips what is drawn to it.
    gfx::RenderState state = t.state;
    gfx::IntRect box;
    const bool noClip = r.format && (r.format->flags & StringFormatFlagsNoClip);
    // The box can just narrow the clip already resolved, not widen it. It is skipped for a box
    // without area, the NoClip flag, or a rotated transform, for which deviceClip gives no
    // rectangle.
    if (r.box.width > 0 && r.box.height > 0 && !noClip && deviceClip(r.box, t.state.world, &box))
        state.clip = state.clip.intersect(box);
    // Must come before done(): on an image, this limits the pixels that done() looks at when
    // storing the result back.
    t.mayTouchText(layout, t.state.world);
    auto paint = gdip::brushPaint(*b, t.state.world, *r.graphics);
    const bool drawn = gfx::text::drawText(t.surface, layout, state, glyphMode(r.graphics->textHint), *paint,
                                           r.graphics->textContrast);
    // Runs even when drawing failed, so that the target is finished before the status is returned.
    t.done(*r.graphics);
    return drawn ? Ok : OutOfMemory;
}

// Uses the same checks, em size and layout as drawing, so the measured and drawn lines agree. No
// target is resolved, so text can be measured when the clip is empty.
GpStatus WINGDIPAPI GdipMeasureString(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                      const RectF* layoutRect, const GpStringFormat* format, RectF* boundingBox,
                                      INT* codepointsFitted, INT* linesFilled) {
    TextRequest r;
    if (GpStatus s = checkRequest(graphics, string, length, font, layoutRect, format, r); s != Ok) return s;
    if (!boundingBox) return InvalidParameter;
    const float em = emInWorld(*r.font, *r.graphics);
    if (!std::isfinite(em) || !(em > 0)) return ValueOverflow;
    const gfx::text::TextLayout layout = gfx::text::layoutText(r.text, r.font->spec, em, r.box, gdip::layoutFormat(r.format, em));
    *boundingBox = RectF(layout.extent.x, layout.extent.y, layout.extent.width, layout.extent.height);
    // A last line cut by the box's edge is measured to that edge.
    const bool noClip = r.format && (r.format->flags & StringFormatFlagsNoClip);
    const bool vertical = r.format && (r.format->flags & StringFormatFlagsDirectionVertical);
    const float boxBottom = r.box.y + r.box.height;
    // With a box from 10 to 30 and text from 10 to 34, the height is cut from 24 to 20. If the
    // text starts below the box's edge, the max turns the negative height into 0. Vertical text is
    // not cut.
    if (!vertical && r.box.height > 0 && !noClip && boundingBox->GetBottom() > boxBottom)
        boundingBox->Height = std::max(0.0f, boxBottom - boundingBox->Y);
    // Both counts are optional outputs; null skips them.
    if (codepointsFitted) *codepointsFitted = INT(layout.charsFitted);
    if (linesFilled) *linesFilled = layout.lineCount;
    return Ok;
}

}  // extern "C"

// Measuring character ranges: the boxes of the characters of each range of the format, one box
// per run of adjacent characters on a line, in world units.

Status gdip::measureRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                           const RectF& layoutRect, const GpStringFormat* format,
                           std::vector<std::vector<gfx::RectF>>& out) {
    // Cleared before the checks, so a failed call leaves an empty result and not the previous one.
    out.clear();
    TextRequest r;
    if (GpStatus s = checkRequest(graphics, string, length, font, &layoutRect, format, r); s != Ok) return s;
    // The ranges live in the format, so unlike drawing and measuring this call cannot do without
    // one.
    if (!r.format) return InvalidParameter;
    // A range reaching outside the string is refused; a negative length runs backwards from First.
    std::vector<std::pair<size_t, size_t>> ranges;
    for (const CharacterRange& range : r.format->ranges) {
        // The sum is taken in 64 bits, because First + Length could overflow an INT. First 5 with
        // Length -3 gives 5 and 2, sorted to the half-open range 2 to 5.
        const int64_t a = range.First, b = int64_t(range.First) + range.Length;
        const int64_t lo = std::min(a, b), hi = std::max(a, b);
        if (lo < 0 || hi > int64_t(r.text.size())) return InvalidParameter;
        ranges.emplace_back(size_t(lo), size_t(hi));
    }
    const float em = emInWorld(*r.font, *r.graphics);
    if (!std::isfinite(em) || !(em > 0)) return ValueOverflow;
    gfx::text::LayoutFormat lf = gdip::layoutFormat(r.format, em);
    // Asks the layout for the character boxes that are read below.
    lf.wantBoxes = true;
    const gfx::text::TextLayout layout = gfx::text::layoutText(r.text, r.font->spec, em, r.box, lf);
    for (const auto& [lo, hi] : ranges) {
        std::vector<gfx::RectF> rects;
        for (const gfx::text::CharBox& c : layout.boxes) {
            // Keeps boxes that overlap the half-open range: for 2 to 5, a box covering 1 to 2 is
            // out and one covering 4 to 6 is in, with its full width. Boxes with no extent at all
            // are dropped.
            if (c.textEnd <= lo || c.textBegin >= hi || !(c.box.width > 0 || c.box.height > 0)) continue;
            // A box that continues the last one on the same line joins it.
            if (!rects.empty()) {
                gfx::RectF& last = rects.back();
                // Positions are float sums, so touching edges are compared within a thousandth of
                // an em, which is 0.016 for an em of 16.
                const float eps = 1e-3f * em;
                const bool sameRow = std::fabs(last.y - c.box.y) < eps && std::fabs(last.height - c.box.height) < eps;
                // Vertical text stacks its characters downwards, so boxes there share a column and
                // are joined by height.
                const bool sameColumn = std::fabs(last.x - c.box.x) < eps && std::fabs(last.width - c.box.width) < eps;
                if (sameRow && std::fabs(last.x + last.width - c.box.x) < eps) {
                    last.width += c.box.width;
                    continue;
                }
                if (sameColumn && std::fabs(last.y + last.height - c.box.y) < eps) {
                    last.height += c.box.height;
                    continue;
                }
            }
            rects.push_back(c.box);
        }
        // Added even when no box matched, so that entry i of `out` belongs to range i of the
        // format.
        out.push_back(std::move(rects));
    }
    return Ok;
}

extern "C" {

GpStatus WINGDIPAPI GdipMeasureCharacterRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font,
                                               const RectF& layoutRect, const GpStringFormat* format, INT regionCount,
                                               GpRegion** regions) {
    std::vector<std::vector<gfx::RectF>> boxes;
    if (GpStatus s = gdip::measureRanges(graphics, string, length, font, layoutRect, format, boxes); s != Ok) return s;
    // The regions array may be longer than the number of ranges, and the extra ones are left
    // untouched; a shorter one is refused. A null array is accepted just with a count of zero.
    if (regionCount < INT(boxes.size()) || (regionCount > 0 && !regions)) return InvalidParameter;
    if (boxes.empty()) return Ok;
    // Every region is checked before any is changed.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (!gdip::lookup<GpRegion>(regions[i])) return InvalidParameter;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (GpStatus s = gdip::regionFromRects(regions[i], boxes[i].data(), boxes[i].size()); s != Ok) return s;
    return Ok;
}

}  // extern "C"
