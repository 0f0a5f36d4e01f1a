// Font families, font collections, fonts and string formats.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

// Wraps the native GDI+ handles for families, collections, fonts and string formats. A family is
// looked up by name, optionally in one collection, and a font is made from a family, a size, a
// style and a unit; string formats stand apart and hold layout settings. Constructors leave their
// outcome in lastResult, and most getters return a preset value when the native call writes
// nothing, so the status is needed to tell that from a real answer. The generic families and
// formats are shared objects that callers must not delete.
class Graphics;
class Font;
class FontCollection;

class FontFamily : public GdiplusWrapper {
public:
    FontFamily() = default;
    // Defined further down, after FontCollection, because it reads a member of that class, which
    // is still incomplete here.
    FontFamily(const WCHAR* name, const FontCollection* fontCollection = nullptr);
    ~FontFamily() { GdipDeleteFontFamily(nativeFamily); }
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    // The generic families are made once and kept for the life of the process.
    // One object for the process, as the platform keeps it; asked for again while it is still
    // empty (before GdiplusStartup, say), so that a failed first call is not kept for good.
    static const FontFamily* GenericSansSerif() {
        // The object is allocated once and never deleted, so the returned pointer stays valid. It
        // comes back non-null even when the native call failed; IsAvailable tells whether there is
        // a family behind it.
        static FontFamily* family = new FontFamily();
        if (!family->nativeFamily) family->lastResult = GdipGetGenericFontFamilySansSerif(&family->nativeFamily);
        return family;
    }
    static const FontFamily* GenericSerif() {
        static FontFamily* family = new FontFamily();
        if (!family->nativeFamily) family->lastResult = GdipGetGenericFontFamilySerif(&family->nativeFamily);
        return family;
    }
    static const FontFamily* GenericMonospace() {
        static FontFamily* family = new FontFamily();
        if (!family->nativeFamily) family->lastResult = GdipGetGenericFontFamilyMonospace(&family->nativeFamily);
        return family;
    }

    // The array size in the parameter is not enforced by the language, so the caller must really
    // supply LF_FACESIZE units: with 32, that is 31 and the terminating zero.
    Status GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language = 0) const {
        return SetStatus(GdipGetFamilyName(nativeFamily, name, language));
    }
    // FALSE can mean that the style is missing or that the query failed; the status tells them
    // apart.
    BOOL IsStyleAvailable(INT style) const {
        BOOL available = FALSE;
        SetStatus(GdipIsStyleAvailable(nativeFamily, style, &available));
        return available;
    }
    // This and the three metrics below are in the font's design units, not pixels. Scale them by
    // size over em height: with an em height of 2048 and an ascent of 1854, a 16 pixel font has an
    // ascent of 16 * 1854 / 2048, about 14.5 pixels.
    UINT16 GetEmHeight(INT style) const {
        UINT16 value = 0;
        SetStatus(GdipGetEmHeight(nativeFamily, style, &value));
        return value;
    }
    UINT16 GetCellAscent(INT style) const {
        UINT16 value = 0;
        SetStatus(GdipGetCellAscent(nativeFamily, style, &value));
        return value;
    }
    UINT16 GetCellDescent(INT style) const {
        UINT16 value = 0;
        SetStatus(GdipGetCellDescent(nativeFamily, style, &value));
        return value;
    }
    UINT16 GetLineSpacing(INT style) const {
        UINT16 value = 0;
        SetStatus(GdipGetLineSpacing(nativeFamily, style, &value));
        return value;
    }
    // Failure is recorded on the copy, not on this object, and the copy is then an empty family
    // rather than a null pointer. The caller deletes it.
    FontFamily* Clone() const {
        auto* clone = new FontFamily();
        if (clone) clone->lastResult = GdipCloneFontFamily(nativeFamily, &clone->nativeFamily);
        return clone;
    }
    BOOL IsAvailable() const { return nativeFamily != nullptr; }

protected:
    GpFontFamily* nativeFamily = nullptr;

    friend class Font;
    friend class FontCollection;
    friend class GraphicsPath;
};

// Base for both kinds of collection. It holds the handle but does not release it; the derived
// class does so where that is needed.
class FontCollection : public GdiplusWrapper {
public:
    FontCollection() = default;
    virtual ~FontCollection() = default;
    FontCollection(const FontCollection&) = delete;
    FontCollection& operator=(const FontCollection&) = delete;

    INT GetFamilyCount() const {
        INT count = 0;
        SetStatus(GdipGetFontCollectionFamilyCount(nativeFontCollection, &count));
        return count;
    }
    // Copies the first families of the collection into `families`, an array of at least
    // `numSought` family objects, and reports how many were found.
    Status GetFamilies(INT numSought, FontFamily* families, INT* numFound) const {
        // Rejected arguments leave *numFound untouched; past this check it is zeroed, so a failed
        // allocation reports no families. The check also keeps a negative count from becoming a
        // huge size_t below.
        if (numSought <= 0 || !families || !numFound) return SetStatus(InvalidParameter);
        *numFound = 0;
        // A temporary array of raw handles is needed because the native call fills handles, not
        // FontFamily objects.
        auto** list = static_cast<GpFontFamily**>(GdipAlloc(sizeof(GpFontFamily*) * size_t(numSought)));
        if (!list) return SetStatus(OutOfMemory);
        Status s = SetStatus(GdipGetFontCollectionFamilyList(nativeFontCollection, numSought, list, numFound));
        if (s == Ok) {
            for (INT i = 0; i < *numFound; ++i) {
                // The old handle is released first, since overwriting it would leak it. Each
                // object gets its own clone because its destructor will delete what it holds. If
                // 10 are sought and 3 found, entries 0 to 2 are replaced and 3 to 9 keep what they
                // had.
                GdipDeleteFontFamily(families[i].nativeFamily);
                families[i].nativeFamily = nullptr;
                families[i].lastResult = GdipCloneFontFamily(list[i], &families[i].nativeFamily);
            }
        }
        GdipFree(list);
        // This is the status of the list call alone; a clone that failed shows only in the
        // lastResult of its own family object.
        return s;
    }

protected:
    GpFontCollection* nativeFontCollection = nullptr;

    friend class FontFamily;
    friend class Font;
};

class InstalledFontCollection : public FontCollection {
public:
    InstalledFontCollection() { lastResult = GdipNewInstalledFontCollection(&nativeFontCollection); }
};

// Fonts of the program's own, from files or from memory, that only this collection knows.
class PrivateFontCollection : public FontCollection {
public:
    PrivateFontCollection() { lastResult = GdipNewPrivateFontCollection(&nativeFontCollection); }
    // The native call takes the address of the handle, unlike the other delete calls here, which
    // take the handle itself.
    ~PrivateFontCollection() override { GdipDeletePrivateFontCollection(&nativeFontCollection); }
    Status AddFontFile(const WCHAR* filename) { return SetStatus(GdipPrivateAddFontFile(nativeFontCollection, filename)); }
    Status AddMemoryFont(const void* memory, INT length) {
        return SetStatus(GdipPrivateAddMemoryFont(nativeFontCollection, memory, length));
    }
};

// Without a collection a null handle is passed, which makes GDI+ search the installed fonts.
inline FontFamily::FontFamily(const WCHAR* name, const FontCollection* fontCollection) {
    lastResult = GdipCreateFontFamilyFromName(name, fontCollection ? fontCollection->nativeFontCollection : nullptr,
                                              &nativeFamily);
}

class Font : public GdiplusWrapper {
public:
    // Unlike the constructor that takes a name, this one has no fallback: a null or empty family
    // passes a null handle, and the failure stays in lastResult.
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint) {
        lastResult = GdipCreateFont(family ? family->nativeFamily : nullptr, emSize, style, unit, &nativeFont);
    }
    // A family that is not installed, or a font that cannot be made from it, gives way to the
    // generic sans-serif family.
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
         const FontCollection* fontCollection = nullptr) {
        GpFontFamily* family = nullptr;
        lastResult = GdipCreateFontFamilyFromName(
            familyName, fontCollection ? fontCollection->nativeFontCollection : nullptr, &family);
        // First fallback, for a name that was not found. The generic family is cloned rather than
        // borrowed, so that the delete at the end applies to a handle this constructor owns in
        // either case.
        if (lastResult != Ok) {
            const FontFamily* generic = FontFamily::GenericSansSerif();
            family = nullptr;
            if (generic) lastResult = GdipCloneFontFamily(generic->nativeFamily, &family);
        }
        // Overwrites the lookup status, so a font made from the substitute family reports Ok. A
        // caller who must know whether the named family exists should construct a FontFamily and
        // check that.
        lastResult = GdipCreateFont(family, emSize, style, unit, &nativeFont);
        // Second fallback, for a family that exists but cannot give this font, for example because
        // it lacks the style. Size, style and unit stay as requested. The generic handle is only
        // borrowed here and must not be deleted.
        if (lastResult != Ok) {
            const FontFamily* generic = FontFamily::GenericSansSerif();
            if (generic) lastResult = GdipCreateFont(generic->nativeFamily, emSize, style, unit, &nativeFont);
        }
        GdipDeleteFontFamily(family);
    }
    // The font selected into a device context, and a GDI logical font.
    explicit Font(HDC hdc) { lastResult = GdipCreateFontFromDC(hdc, &nativeFont); }
    Font(HDC hdc, const LOGFONTW* logfont) { lastResult = GdipCreateFontFromLogfontW(hdc, logfont, &nativeFont); }
    ~Font() { GdipDeleteFont(nativeFont); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Starts from an empty font and fills in its handle, so the result is non-null even if cloning
    // fails; check its IsAvailable or status. The caller deletes it.
    Font* Clone() const {
        auto* clone = new Font(static_cast<GpFont*>(nullptr), Ok);
        clone->lastResult = GdipCloneFont(nativeFont, &clone->nativeFont);
        return clone;
    }
    // Gives the line spacing in pixels at the stated resolution, which matters for sizes in
    // physical units: 12 points are 16 pixels at 96 dpi and 24 at 144.
    REAL GetHeight(REAL dpi) const {
        REAL height = 0;
        SetStatus(GdipGetFontHeightGivenDPI(nativeFont, dpi, &height));
        return height;
    }
    Status GetLogFontW(const Graphics* graphics, LOGFONTW* logfont) const;

    BOOL IsAvailable() const { return nativeFont != nullptr; }
    // The size is in the font's own unit, so read it together with GetUnit: 12 may mean points or
    // pixels.
    REAL GetSize() const {
        REAL size = 0;
        SetStatus(GdipGetFontSize(nativeFont, &size));
        return size;
    }
    // A set of FontStyle bits, not a single value: bold and underlined is 1 | 4 = 5. Test it with
    // a mask rather than by equality.
    INT GetStyle() const {
        INT style = 0;
        SetStatus(GdipGetFontStyle(nativeFont, &style));
        return style;
    }
    Unit GetUnit() const {
        Unit unit = UnitWorld;
        SetStatus(GdipGetFontUnit(nativeFont, &unit));
        return unit;
    }
    REAL GetHeight(const Graphics* graphics) const;
    // Replaces whatever the given family held. Its handle is cleared before the call, so a failure
    // leaves it empty instead of pointing at a deleted family. The status goes to this font, not
    // to the family object.
    Status GetFamily(FontFamily* family) const {
        if (!family) return SetStatus(InvalidParameter);
        GdipDeleteFontFamily(family->nativeFamily);
        family->nativeFamily = nullptr;
        return SetStatus(GdipGetFamily(nativeFont, &family->nativeFamily));
    }

protected:
    Font(GpFont* font, Status status) : nativeFont(font) { lastResult = status; }
    GpFont* nativeFont = nullptr;

    friend class Graphics;
};

class StringFormat : public GdiplusWrapper {
public:
    // Flags combine by bitwise or: no wrapping and no clipping is 0x1000 | 0x4000 = 0x5000.
    StringFormat(INT formatFlags = 0, LANGID language = 0) {
        lastResult = GdipCreateStringFormat(formatFlags, language, &nativeFormat);
    }
    // A copy of another format.
    StringFormat(const StringFormat* format) {
        lastResult = GdipCloneStringFormat(format ? format->nativeFormat : nullptr, &nativeFormat);
    }
    ~StringFormat() { GdipDeleteStringFormat(nativeFormat); }
    StringFormat(const StringFormat&) = delete;
    StringFormat& operator=(const StringFormat&) = delete;

    // The generic formats: made once, kept for the life of the process.
    static const StringFormat* GenericDefault() {
        // The cast selects the protected constructor that adopts a handle; a plain nullptr would
        // fit the copying constructor equally well and be ambiguous. The object starts empty and
        // the next line fills it, trying again on later calls while it is still empty.
        static StringFormat* format = new StringFormat(static_cast<GpStringFormat*>(nullptr));
        if (!format->nativeFormat) format->lastResult = GdipStringFormatGetGenericDefault(&format->nativeFormat);
        return format;
    }
    static const StringFormat* GenericTypographic() {
        static StringFormat* format = new StringFormat(static_cast<GpStringFormat*>(nullptr));
        if (!format->nativeFormat) format->lastResult = GdipStringFormatGetGenericTypographic(&format->nativeFormat);
        return format;
    }
    // Goes through the copying constructor, so a failed copy is still a non-null object with the
    // error in its own lastResult. It is also the way to get a changeable version of a shared
    // generic format.
    StringFormat* Clone() const { return new StringFormat(this); }

    Status SetTrimming(StringTrimming trimming) { return SetStatus(GdipSetStringFormatTrimming(nativeFormat, trimming)); }
    StringTrimming GetTrimming() const {
        StringTrimming trimming = StringTrimmingNone;
        SetStatus(GdipGetStringFormatTrimming(nativeFormat, &trimming));
        return trimming;
    }
    Status SetHotkeyPrefix(HotkeyPrefix prefix) {
        return SetStatus(GdipSetStringFormatHotkeyPrefix(nativeFormat, INT(prefix)));
    }
    HotkeyPrefix GetHotkeyPrefix() const {
        // The native call writes an INT, so the value is received as one and converted afterwards
        // instead of passing a pointer to the enum.
        INT prefix = HotkeyPrefixNone;
        SetStatus(GdipGetStringFormatHotkeyPrefix(nativeFormat, &prefix));
        return HotkeyPrefix(prefix);
    }
    Status SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops) {
        return SetStatus(GdipSetStringFormatTabStops(nativeFormat, firstTabOffset, count, tabStops));
    }
    INT GetTabStopCount() const {
        INT count = 0;
        SetStatus(GdipGetStringFormatTabStopCount(nativeFormat, &count));
        return count;
    }
    // Size tabStops from GetTabStopCount first and pass that same count; the first tab offset
    // comes back separately through its own pointer.
    Status GetTabStops(INT count, REAL* firstTabOffset, REAL* tabStops) const {
        return SetStatus(GdipGetStringFormatTabStops(nativeFormat, count, firstTabOffset, tabStops));
    }
    Status SetDigitSubstitution(LANGID language, StringDigitSubstitute substitute) {
        return SetStatus(GdipSetStringFormatDigitSubstitution(nativeFormat, language, substitute));
    }
    LANGID GetDigitSubstitutionLanguage() const {
        LANGID language = 0;
        // One native call reports both language and method; this getter and the next each pass
        // null for the half they do not want.
        SetStatus(GdipGetStringFormatDigitSubstitution(nativeFormat, &language, nullptr));
        return language;
    }
    StringDigitSubstitute GetDigitSubstitutionMethod() const {
        StringDigitSubstitute substitute = StringDigitSubstituteUser;
        SetStatus(GdipGetStringFormatDigitSubstitution(nativeFormat, nullptr, &substitute));
        return substitute;
    }
    Status SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges) {
        return SetStatus(GdipSetStringFormatMeasurableCharacterRanges(nativeFormat, rangeCount, ranges));
    }
    INT GetMeasurableCharacterRangeCount() const {
        INT count = 0;
        SetStatus(GdipGetStringFormatMeasurableCharacterRangeCount(nativeFormat, &count));
        return count;
    }

    // Replaces the whole set of flags. To add one, combine it with the result of GetFormatFlags,
    // or the others are lost.
    Status SetFormatFlags(INT flags) { return SetStatus(GdipSetStringFormatFlags(nativeFormat, flags)); }
    INT GetFormatFlags() const {
        INT flags = 0;
        SetStatus(GdipGetStringFormatFlags(nativeFormat, &flags));
        return flags;
    }
    // Places text along the line, while SetLineAlignment places the lines across the layout
    // rectangle. Near is the left edge for left-to-right text and the right edge for
    // right-to-left.
    Status SetAlignment(StringAlignment align) { return SetStatus(GdipSetStringFormatAlign(nativeFormat, align)); }
    StringAlignment GetAlignment() const {
        StringAlignment align = StringAlignmentNear;
        SetStatus(GdipGetStringFormatAlign(nativeFormat, &align));
        return align;
    }
    Status SetLineAlignment(StringAlignment align) { return SetStatus(GdipSetStringFormatLineAlign(nativeFormat, align)); }
    StringAlignment GetLineAlignment() const {
        StringAlignment align = StringAlignmentNear;
        SetStatus(GdipGetStringFormatLineAlign(nativeFormat, &align));
        return align;
    }

protected:
    // Adopts the handle without copying it, and the destructor will delete it. lastResult is not
    // set here, so the caller has to record the status.
    explicit StringFormat(GpStringFormat* format) : nativeFormat(format) {}
    GpStringFormat* nativeFormat = nullptr;

    friend class Graphics;
    friend class GraphicsPath;
};

}  // namespace Gdiplus
