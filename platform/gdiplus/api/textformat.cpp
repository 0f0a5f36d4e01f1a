// String formats beyond flags and alignment: the generic formats, trimming, hotkey prefixes, tab
// stops, digit substitution and the measurable character ranges.
#include <cmath>

#include "api/text.h"

using namespace Gdiplus;
using gdip::lookup;

namespace {

// Tab stops beyond this many are refused before they are copied (a line of text has use for a
// few dozen).
constexpr INT kMaxTabStops = 1 << 16;
// The number of ranges one format can measure at a time.
constexpr INT kMaxCharacterRanges = 32;

const GpStringFormat* find(const GpStringFormat* format) { return lookup<GpStringFormat>(const_cast<GpStringFormat*>(format)); }

// The generic formats are made once and kept for the life of the process; deleting them does
// nothing.
GpStringFormat* genericFormat(bool typographic) {
    auto* f = new GpStringFormat();
    f->permanent = true;
    if (typographic) {
        f->flags = StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip;
        f->trimming = StringTrimmingNone;
        f->typographic = true;
    }
    return f;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipStringFormatGetGenericDefault(GpStringFormat** format) {
    if (!format) return InvalidParameter;
    *format = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    static GpStringFormat* generic = genericFormat(false);
    *format = generic;
    return Ok;
}

GpStatus WINGDIPAPI GdipStringFormatGetGenericTypographic(GpStringFormat** format) {
    if (!format) return InvalidParameter;
    *format = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    static GpStringFormat* generic = genericFormat(true);
    *format = generic;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatTrimming(GpStringFormat* format, StringTrimming trimming) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    if (!f || trimming < StringTrimmingNone || trimming > StringTrimmingEllipsisPath) return InvalidParameter;
    f->trimming = trimming;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatTrimming(const GpStringFormat* format, StringTrimming* trimming) {
    const GpStringFormat* f = find(format);
    if (!f || !trimming) return InvalidParameter;
    *trimming = f->trimming;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatHotkeyPrefix(GpStringFormat* format, INT hotkeyPrefix) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    if (!f || hotkeyPrefix < HotkeyPrefixNone || hotkeyPrefix > HotkeyPrefixHide) return InvalidParameter;
    f->hotkeyPrefix = HotkeyPrefix(hotkeyPrefix);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatHotkeyPrefix(const GpStringFormat* format, INT* hotkeyPrefix) {
    const GpStringFormat* f = find(format);
    if (!f || !hotkeyPrefix) return InvalidParameter;
    *hotkeyPrefix = f->hotkeyPrefix;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatTabStops(GpStringFormat* format, REAL firstTabOffset, INT count, const REAL* tabStops) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    if (!f || count < 0 || count > kMaxTabStops || (count > 0 && !tabStops) || !std::isfinite(firstTabOffset))
        return InvalidParameter;
    for (INT i = 0; i < count; ++i)
        if (!std::isfinite(tabStops[i])) return InvalidParameter;
    f->firstTabOffset = firstTabOffset;
    f->tabStops.assign(tabStops, tabStops + count);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatTabStopCount(const GpStringFormat* format, INT* count) {
    const GpStringFormat* f = find(format);
    if (!f || !count) return InvalidParameter;
    *count = INT(f->tabStops.size());
    return Ok;
}

// Copies the first `count` stops (or all there are, when fewer).
GpStatus WINGDIPAPI GdipGetStringFormatTabStops(const GpStringFormat* format, INT count, REAL* firstTabOffset, REAL* tabStops) {
    const GpStringFormat* f = find(format);
    if (!f || !firstTabOffset || count < 0 || (count > 0 && !tabStops)) return InvalidParameter;
    *firstTabOffset = f->firstTabOffset;
    const size_t n = std::min(size_t(count), f->tabStops.size());
    std::copy(f->tabStops.begin(), f->tabStops.begin() + ptrdiff_t(n), tabStops);
    return Ok;
}

// Digits are drawn as they are in the text whatever the substitution; the setting is kept and
// reported as given.
GpStatus WINGDIPAPI GdipSetStringFormatDigitSubstitution(GpStringFormat* format, LANGID language,
                                                         StringDigitSubstitute substitute) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    if (!f || substitute < StringDigitSubstituteUser || substitute > StringDigitSubstituteTraditional) return InvalidParameter;
    f->digitLanguage = language;
    f->digitSubstitute = substitute;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatDigitSubstitution(const GpStringFormat* format, LANGID* language,
                                                         StringDigitSubstitute* substitute) {
    const GpStringFormat* f = find(format);
    if (!f) return InvalidParameter;
    // Either output may be left out.
    if (language) *language = f->digitLanguage;
    if (substitute) *substitute = f->digitSubstitute;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetStringFormatMeasurableCharacterRanges(GpStringFormat* format, INT rangeCount,
                                                                 const CharacterRange* ranges) {
    GpStringFormat* f = lookup<GpStringFormat>(format);
    if (!f || rangeCount < 0 || (rangeCount > 0 && !ranges)) return InvalidParameter;
    if (rangeCount > kMaxCharacterRanges) return ValueOverflow;
    f->ranges.assign(ranges, ranges + rangeCount);
    return Ok;
}

GpStatus WINGDIPAPI GdipGetStringFormatMeasurableCharacterRangeCount(const GpStringFormat* format, INT* count) {
    const GpStringFormat* f = find(format);
    if (!f || !count) return InvalidParameter;
    *count = INT(f->ranges.size());
    return Ok;
}

}  // extern "C"
