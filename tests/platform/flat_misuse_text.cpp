// Misuse rows for the text calls beyond drawing and measuring strings: generic families, private
// collections, fonts from GDI, string format settings, character ranges and driver strings.
#include <fstream>
#include <iterator>

#include "flat_misuse.h"
#include "text/fonts.h"

using namespace misuse;

namespace {

// A private collection for the calls that add to one; kept for the whole test process.
GpFontCollection* privateCollection() {
    // The lambda runs on the first call only, so the rows that add a font file and a memory font
    // share one collection, and fonts added by one call stay in it for the next. A failed creation
    // is recorded as a test failure, and c, which starts as null, is still returned and kept.
    static GpFontCollection* collection = [] {
        GpFontCollection* c = nullptr;
        EXPECT_EQ(GdipNewPrivateFontCollection(&c), Ok);
        return c;
    }();
    return collection;
}

// A font file: Liberation Sans, as fontconfig finds it.
const std::string& fontFile() {
    // The lookup runs once. When the family is not found, or it has no face for the two false
    // style flags, the path is an empty string rather than an error.
    static const std::string path = [] {
        auto family = gfx::text::findFamily("Liberation Sans");
        auto choice = family ? gfx::text::chooseFace(*family, false, false) : std::nullopt;
        return choice ? choice->file.path : std::string();
    }();
    return path;
}

// Each byte of the path becomes one UTF-16 unit, so the path has to be ASCII. The string is static
// because rows take c_str() from it, and that pointer has to outlive the lambda that passes it on.
const std::u16string& fontFileW() {
    static const std::u16string name(fontFile().begin(), fontFile().end());
    return name;
}

// Holds the whole file, read in binary mode so that no byte is translated. If the file cannot be
// opened the vector is empty and the memory font row passes a size of 0. It stays alive for the
// process, so the pointer a row hands to GDI+ stays valid.
const std::vector<char>& fontBytes() {
    static const std::vector<char> bytes = [] {
        std::ifstream in(fontFile(), std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// Shared by the LOGFONT row and the DC row. A negative lfHeight asks for a character height of 20
// units rather than a cell height. std::end(name) lies past the terminating zero, so six units are
// copied for the five letters.
const LOGFONTW logfont = [] {
    LOGFONTW lf{};
    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    const char16_t name[] = u"Arial";
    std::copy(std::begin(name), std::end(name), lf.lfFaceName);
    return lf;
}();

// The tab stop row passes the count 3 by hand, so it must change together with this array.
const REAL tabs[3] = {40, 20, 30};
// The two ranges overlap: the first covers characters 0 and 1, the second 1 and 2.
const CharacterRange ranges[2] = {CharacterRange(0, 2), CharacterRange(1, 2)};
// There is no terminating zero, so the driver string rows pass the length 3 explicitly.
const UINT16 glyphText[3] = {u'A', u'b', u'c'};
// One position for each entry of glyphText; a single count of 3 covers both arrays.
const PointF glyphPositions[3] = {PointF(1, 20), PointF(12, 20), PointF(22, 20)};

// The character ranges call takes its rectangle by reference, which the table cannot make
// hostile: the row goes through this forwarder, which takes it by pointer.
Status measureRanges(GpGraphics* graphics, const WCHAR* string, INT length, const GpFont* font, const RectF* layoutRect,
                     const GpStringFormat* format, INT regionCount, GpRegion** regions) {
    // Dereferencing a null pointer to bind the reference would be undefined behaviour, so null is
    // answered here with the status a refused argument gets, before GDI+ is called.
    if (!layoutRect) return InvalidParameter;
    return GdipMeasureCharacterRanges(graphics, string, length, font, *layoutRect, format, regionCount, regions);
}

// Each row pairs a call's name with a lambda that hands the function and its arguments to f.check.
// Some rows add a list, keyed by parameter name, of arguments with expectations of their own. The
// attribute keeps address and undefined-behaviour checks out of this function's own code.
__attribute__((no_sanitize_address, no_sanitize_undefined)) std::vector<Row> textRows() {
    return {
        {"GdipGetGenericFontFamilySerif", [](F& f) { f.check(GdipGetGenericFontFamilySerif, f.out<GpFontFamily>()); }},
        {"GdipGetGenericFontFamilyMonospace",
         [](F& f) { f.check(GdipGetGenericFontFamilyMonospace, f.out<GpFontFamily>()); }},
        {"GdipNewPrivateFontCollection",
         [](F& f) {
             // Deleted at once after the call (the fixture does not know private collections).
             static GpFontCollection* made = nullptr;
             // made keeps its value between runs of the lambda, so this releases the collection of
             // the previous run before the pointer is overwritten. On the first run it is still
             // null.
             GdipDeletePrivateFontCollection(&made);
             f.check(GdipNewPrivateFontCollection, &made);
         }},
        {"GdipDeletePrivateFontCollection",
         [](F& f) {
             // The call under test needs a live collection each time. One left over from an
             // earlier run is released first, since creating another would overwrite the only
             // pointer to it.
             static GpFontCollection* fresh = nullptr;
             GdipDeletePrivateFontCollection(&fresh);
             EXPECT_EQ(GdipNewPrivateFontCollection(&fresh), Ok);
             f.check(GdipDeletePrivateFontCollection, &fresh);
         }},
        {"GdipPrivateAddFontFile",
         [](F& f) { f.check(GdipPrivateAddFontFile, privateCollection(), fontFileW().c_str()); }},
        {"GdipPrivateAddMemoryFont",
         [](F& f) {
             // The size travels apart from the pointer and must be that of the same vector.
             f.check(GdipPrivateAddMemoryFont, privateCollection(), static_cast<const void*>(fontBytes().data()),
                     INT(fontBytes().size()));
         }},
        {"GdipCreateFontFromLogfontW",
         [](F& f) { f.check(GdipCreateFontFromLogfontW, GetDC(f.hwnd), &logfont, f.out<GpFont>()); }},
        {"GdipCreateFontFromDC",
         [](F& f) {
             HDC hdc = GetDC(f.hwnd);
             // Created once and reused by later runs. It is left selected in the DC, so it must
             // not be deleted here.
             static HFONT font = CreateFontIndirectW(&logfont);
             // GdipCreateFontFromDC reads the font currently selected, so the selection has to
             // come before the call.
             SelectObject(hdc, font);
             f.check(GdipCreateFontFromDC, hdc, f.out<GpFont>());
         }},
        {"GdipGetLogFontW",
         [](F& f) {
             static LOGFONTW out;
             f.check(GdipGetLogFontW, f.font(), f.graphics(), &out);
         }},
        {"GdipGetFontHeightGivenDPI", [](F& f) { f.check(GdipGetFontHeightGivenDPI, f.font(), 96.f, scratch<REAL>()); },
         // Any finite resolution has an answer.
         {{"dpi", anyNumber}}},
        {"GdipStringFormatGetGenericDefault",
         [](F& f) { f.check(GdipStringFormatGetGenericDefault, f.out<GpStringFormat>()); }},
        {"GdipStringFormatGetGenericTypographic",
         [](F& f) { f.check(GdipStringFormatGetGenericTypographic, f.out<GpStringFormat>()); }},
        {"GdipSetStringFormatTrimming",
         [](F& f) { f.check(GdipSetStringFormatTrimming, f.format(), StringTrimmingEllipsisPath); }},
        {"GdipGetStringFormatTrimming",
         [](F& f) { f.check(GdipGetStringFormatTrimming, f.format(), scratch<StringTrimming>()); }},
        {"GdipSetStringFormatHotkeyPrefix",
         [](F& f) { f.check(GdipSetStringFormatHotkeyPrefix, f.format(), INT(HotkeyPrefixShow)); },
         {{"hotkeyPrefix", {{M::Extreme, InvalidParameter}}}}},
        {"GdipGetStringFormatHotkeyPrefix",
         [](F& f) { f.check(GdipGetStringFormatHotkeyPrefix, f.format(), scratch<INT>()); }},
        {"GdipSetStringFormatTabStops", [](F& f) { f.check(GdipSetStringFormatTabStops, f.format(), 5.f, 3, tabs); },
         {{"firstTabOffset", anyNumber}}},
        {"GdipGetStringFormatTabStops",
         [](F& f) { f.check(GdipGetStringFormatTabStops, f.format(), 3, scratch<REAL>(), scratch<REAL>()); }},
        {"GdipGetStringFormatTabStopCount",
         [](F& f) { f.check(GdipGetStringFormatTabStopCount, f.format(), scratch<INT>()); }},
        {"GdipSetStringFormatDigitSubstitution",
         [](F& f) {
             f.check(GdipSetStringFormatDigitSubstitution, f.format(), LANGID(0x0412), StringDigitSubstituteNational);
         }},
        {"GdipGetStringFormatDigitSubstitution",
         [](F& f) {
             f.check(GdipGetStringFormatDigitSubstitution, f.format(), scratch<LANGID>(),
                     scratch<StringDigitSubstitute>());
         },
         // Either answer may be left out.
         {{"language", nullable}, {"substitute", nullable}}},
        {"GdipSetStringFormatMeasurableCharacterRanges",
         [](F& f) { f.check(GdipSetStringFormatMeasurableCharacterRanges, f.format(), 2, ranges); },
         // More than 32 ranges overflow what a format measures.
         {{"rangeCount", {{M::Extreme, Any}}}}},
        {"GdipGetStringFormatMeasurableCharacterRangeCount",
         [](F& f) { f.check(GdipGetStringFormatMeasurableCharacterRangeCount, f.format(), scratch<INT>()); }},
        {"GdipMeasureCharacterRanges",
         [](F& f) {
             // A format without ranges: nothing to fill, whatever the regions are.
             static GpRegion* regions[2] = {};
             // The count 2 must match the length of regions, whose entries start as null.
             f.check(measureRanges, f.graphics(), text, 4, f.font(), &rectF, f.format(), 2, regions);
         }},
        {"GdipDrawDriverString",
         [](F& f) {
             // With the cmap lookup flag the values are characters to be mapped to glyphs, which
             // is why glyphText can hold plain letters.
             f.check(GdipDrawDriverString, f.graphics(), glyphText, 3, f.font(), f.solid(), glyphPositions,
                     INT(DriverStringOptionsCmapLookup), f.matrix());
         },
         {{"matrix", nullable}}},
        {"GdipMeasureDriverString",
         [](F& f) {
             // With realized advances only the first position places the string; the later ones
             // follow from the glyphs' advances.
             f.check(GdipMeasureDriverString, f.graphics(), glyphText, 3, f.font(), glyphPositions,
                     INT(DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance), f.matrix(),
                     scratch<RectF>());
         },
         {{"matrix", nullable}}},
    };
}

// Defined last so that logfont, declared above it in the same file, is already filled when this
// object is constructed.
static RowTable table(textRows);

}  // namespace
