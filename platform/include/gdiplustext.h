// Font families, font collections, fonts and string formats.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

class Graphics;
class Font;
class FontCollection;

class FontFamily : public GdiplusWrapper {
public:
    FontFamily() = default;
    FontFamily(const WCHAR* name, const FontCollection* fontCollection = nullptr);
    ~FontFamily() { GdipDeleteFontFamily(nativeFamily); }
    FontFamily(const FontFamily&) = delete;
    FontFamily& operator=(const FontFamily&) = delete;

    // The generic families are made once and kept for the life of the process.
    // One object for the process, as the platform keeps it; asked for again while it is still
    // empty (before GdiplusStartup, say), so that a failed first call is not kept for good.
    static const FontFamily* GenericSansSerif() {
        static FontFamily* family = new FontFamily();
        if (!family->nativeFamily) family->lastResult = GdipGetGenericFontFamilySansSerif(&family->nativeFamily);
        return family;
    }

    Status GetFamilyName(WCHAR name[LF_FACESIZE], LANGID language = 0) const {
        return SetStatus(GdipGetFamilyName(nativeFamily, name, language));
    }
    BOOL IsStyleAvailable(INT style) const {
        BOOL available = FALSE;
        SetStatus(GdipIsStyleAvailable(nativeFamily, style, &available));
        return available;
    }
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
        if (numSought <= 0 || !families || !numFound) return SetStatus(InvalidParameter);
        *numFound = 0;
        auto** list = static_cast<GpFontFamily**>(GdipAlloc(sizeof(GpFontFamily*) * size_t(numSought)));
        if (!list) return SetStatus(OutOfMemory);
        Status s = SetStatus(GdipGetFontCollectionFamilyList(nativeFontCollection, numSought, list, numFound));
        if (s == Ok) {
            for (INT i = 0; i < *numFound; ++i) {
                GdipDeleteFontFamily(families[i].nativeFamily);
                families[i].nativeFamily = nullptr;
                families[i].lastResult = GdipCloneFontFamily(list[i], &families[i].nativeFamily);
            }
        }
        GdipFree(list);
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

inline FontFamily::FontFamily(const WCHAR* name, const FontCollection* fontCollection) {
    lastResult = GdipCreateFontFamilyFromName(name, fontCollection ? fontCollection->nativeFontCollection : nullptr,
                                              &nativeFamily);
}

class Font : public GdiplusWrapper {
public:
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
        if (lastResult != Ok) {
            const FontFamily* generic = FontFamily::GenericSansSerif();
            family = nullptr;
            if (generic) lastResult = GdipCloneFontFamily(generic->nativeFamily, &family);
        }
        lastResult = GdipCreateFont(family, emSize, style, unit, &nativeFont);
        if (lastResult != Ok) {
            const FontFamily* generic = FontFamily::GenericSansSerif();
            if (generic) lastResult = GdipCreateFont(generic->nativeFamily, emSize, style, unit, &nativeFont);
        }
        GdipDeleteFontFamily(family);
    }
    ~Font() { GdipDeleteFont(nativeFont); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    BOOL IsAvailable() const { return nativeFont != nullptr; }
    REAL GetSize() const {
        REAL size = 0;
        SetStatus(GdipGetFontSize(nativeFont, &size));
        return size;
    }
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
    Status GetFamily(FontFamily* family) const {
        if (!family) return SetStatus(InvalidParameter);
        GdipDeleteFontFamily(family->nativeFamily);
        family->nativeFamily = nullptr;
        return SetStatus(GdipGetFamily(nativeFont, &family->nativeFamily));
    }

protected:
    GpFont* nativeFont = nullptr;

    friend class Graphics;
};

class StringFormat : public GdiplusWrapper {
public:
    StringFormat(INT formatFlags = 0, LANGID language = 0) {
        lastResult = GdipCreateStringFormat(formatFlags, language, &nativeFormat);
    }
    ~StringFormat() { GdipDeleteStringFormat(nativeFormat); }
    StringFormat(const StringFormat&) = delete;
    StringFormat& operator=(const StringFormat&) = delete;

    Status SetFormatFlags(INT flags) { return SetStatus(GdipSetStringFormatFlags(nativeFormat, flags)); }
    INT GetFormatFlags() const {
        INT flags = 0;
        SetStatus(GdipGetStringFormatFlags(nativeFormat, &flags));
        return flags;
    }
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
    GpStringFormat* nativeFormat = nullptr;

    friend class Graphics;
    friend class GraphicsPath;
};

}  // namespace Gdiplus
