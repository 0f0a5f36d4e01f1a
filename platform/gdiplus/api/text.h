// The text objects behind the flat interface: font families, fonts, the installed collection
// and string formats.
#pragma once

#include <string>
#include <vector>

#include "api/objects.h"
#include "text/layout.h"
#include "text/shape.h"

struct GpFontFamily : gdip::Object {
    std::string family;      // the name fontconfig knows it by (UTF-8)
    std::u16string name;     // the name it reports
    bool permanent = false;  // the generic family and the collection's own: never deleted
};

struct GpFont : gdip::Object {
    std::string family;
    std::u16string familyName;
    float emSize = 0;
    INT style = 0;
    Gdiplus::Unit unit = Gdiplus::UnitPoint;
    gfx::text::FontSpec spec;
};

struct GpFontCollection : gdip::Object {
    std::vector<GpFontFamily*> families;  // owned, one per installed family
};

struct GpStringFormat : gdip::Object {
    INT flags = 0;
    LANGID language = 0;
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
};

namespace gdip {

// How a string format lays text out; no format lays it out as the default one does.
gfx::text::LayoutFormat layoutFormat(const GpStringFormat* format);

}  // namespace gdip
