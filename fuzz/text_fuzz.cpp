// Text: any family name, em size, style, unit, format and layout rectangle, and any UTF-16
// string (unpaired surrogates, controls, huge lengths), drawn, measured and added to a path.
#include <string>

#include "fuzz_support.h"

using namespace Gdiplus;

// Settings are decoded first, in a fixed order, and whatever is left becomes the text. Adding or
// moving a read shifts everything after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startGdiplus();
    fuzz::Reader in(data, size);
    fuzz::Canvas canvas;
    // The family: the generic one, or a name of up to 40 units from the input.
    GpFontFamily* family = nullptr;
    const int nameLength = in.byte() % 41;
    if (nameLength == 0) {
        GdipGetGenericFontFamilySansSerif(&family);
    } else {
        std::u16string name;
        for (int i = 0; i < nameLength; ++i) {
            // The low byte gets its own statement because the operands of | have no fixed order;
            // bytes 0x41, 0x00 give the letter A.
            const uint8_t low = in.byte();
            name += char16_t(low | in.byte() << 8);
        }
        GdipCreateFontFamilyFromName(name.c_str(), nullptr, &family);
    }
    const REAL emSize = in.real();
    // The four style bits make 0 to 15; 16 to 19 add a bit that no style defines.
    const INT style = in.byte() % 20;
    const Unit unit = Unit(in.byte() % 8);
    GpStringFormat* format = nullptr;
    const INT high = in.byte();
    GdipCreateStringFormat(high << 8 | in.byte(), 0, &format);
    GdipSetStringFormatAlign(format, StringAlignment(in.byte() % 3));
    GdipSetStringFormatLineAlign(format, StringAlignment(in.byte() % 3));
    GdipSetTextRenderingHint(canvas.graphics, TextRenderingHint(in.byte() % 6));
    // Starts at 1 to skip UnitWorld, which is not a valid page unit.
    GdipSetPageUnit(canvas.graphics, Unit(1 + in.byte() % 6));
    GdipSetPageScale(canvas.graphics, in.real());
    const auto box = in.reals<4>();
    const RectF rect(box[0], box[1], box[2], box[3]);
    const bool terminated = in.byte() & 1;
    size_t rest = 0;
    const uint8_t* text = in.rest(&rest);
    // Two bytes make a unit and an odd last byte is dropped: 5 bytes give 2 units.
    std::u16string string(rest / 2, u'\0');
    for (size_t i = 0; i < string.size(); ++i) string[i] = char16_t(text[2 * i] | text[2 * i + 1] << 8);
    // With -1 the calls stop at the first zero unit; with a count, zeros inside the text are part
    // of it.
    const INT length = terminated ? -1 : INT(string.size());

    GpFont* font = nullptr;
    GpBrush* brush = nullptr;
    GdipCreateSolidFill(0xFF102030, &brush);
    if (GdipCreateFont(family, emSize, style, unit, &font) == Ok) {
        GdipTypeslate(canvas.graphics, string.c_str(), length, font, &rect, format, brush);
        RectF box;
        INT fitted = 0, lines = 0;
        GdipMeasureString(canvas.graphics, string.c_str(), length, font, &rect, format, &box, &fitted, &lines);
        GdipDeleteFont(font);
    }
    GpPath* path = nullptr;
    GdipCreatePath(FillModeWinding, &path);
    // Takes the family and em size directly, so it is tried even when no font could be created.
    if (GdipAddPathString(path, string.c_str(), length, family, style, emSize, &rect, format) == Ok)
        GdipFillPath(canvas.graphics, brush, path);
    GdipDeletePath(path);
    GdipDeleteBrush(brush);
    GdipDeleteStringFormat(format);
    GdipDeleteFontFamily(family);
    return 0;
}
