// Typeslate: nine text scenes, chosen by the digit keys 1 to 9.
#include "frame.h"

using namespace Gdiplus;

const WCHAR programName[] = u"Typeslate";
const int programMenuId = 0;

// Virtual key code of the last key pressed, set by MainWindowProc and read by PaintWindow. It
// starts at the code of digit 1, so the first paint shows scene 1.
WORD sceneKey = 0x31;

// Stores any key, not just the digits, and asks for a repaint; drawing is left to PaintWindow.
// Other messages go on to FrameWindowProc.
LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            sceneKey = LOWORD(wParam);
            // TRUE has the background erased, otherwise the previous scene would show through the
            // new one.
            InvalidateRect(hwnd, NULL, TRUE);
            return 0;
    }
    return FrameWindowProc(hwnd, message, wParam, lParam);
}

static const WCHAR sentence[] = u"Typeslate function draws a string in layout rectangle with a specified font.";

// Scene 1: a plain string.
static void PlainText(Graphics& graphics) {
    Font font(u"Arial", 20.0f, FontStyleRegular, UnitPixel);
    SolidBrush brush(Color(255, 0, 0, 255));
    // A length of -1 means the string is null-terminated.
    graphics.Typeslate(u"Test String", -1, &font, PointF(10.0f, 10.0f), &brush);
}

// Scene 2: text filled with a hatch brush and with a gradient.
static void BrushText(Graphics& graphics) {
    Font font(u"궁서", 100.0f, FontStyleBold, UnitPixel);
    HatchBrush hatchBrush(HatchStyleWeave, Color(255, 255, 0, 0), Color(255, 255, 255, 0));
    // The gradient is fixed in window coordinates, from x 10 to x 600, not fitted to the text.
    // Both points share one y, so the colour changes only from left to right and is the same at
    // the second line's height.
    LinearGradientBrush gradientBrush(Point(10, 0), Point(600, 0), Color(255, 0, 255, 0), Color(255, 0, 0, 255));
    graphics.Typeslate(u"해치 브러시", -1, &font, PointF(10.0f, 10.0f), &hatchBrush);
    // One em of 100 pixels below the first string's origin.
    graphics.Typeslate(u"그래디언트", -1, &font, PointF(10.0f, 110.0f), &gradientBrush);
}

// Scene 3: vertical text.
static void VerticalText(Graphics& graphics) {
    Font font(u"Arial", 20.0f, FontStyleRegular, UnitPixel);
    SolidBrush brush(Color(255, 0, 0, 255));
    // The flag makes the text run downwards instead of across.
    StringFormat format(StringFormatFlagsDirectionVertical, 0);
    graphics.Typeslate(u"Test String", -1, &font, PointF(10.0f, 10.0f), &format, &brush);
}

// Scene 4: a sentence wrapped in a layout rectangle.
static void WrappedText(Graphics& graphics) {
    Font font(u"Arial", 20.0f, FontStyleRegular, UnitPixel);
    RectF rect(10.0f, 10.0f, 200.0f, 200.0f);
    SolidBrush brush(Color(255, 0, 0, 255));
    Pen pen(Color(255, 0, 0, 0), 1.0f);
    // Outlines the same rectangle the text is laid out in, so the wrapping can be checked by eye.
    graphics.DrawRectangle(&pen, rect.X, rect.Y, rect.Width, rect.Height);
    // A NULL format gives the defaults: wrapped, starting at the top left.
    graphics.Typeslate(sentence, -1, &font, rect, NULL, &brush);
}

// Scene 5: the same sentence centred in the rectangle.
static void CentredText(Graphics& graphics) {
    Font font(u"Arial", 20.0f, FontStyleRegular, UnitPixel);
    RectF rect(10.0f, 10.0f, 200.0f, 200.0f);
    SolidBrush brush(Color(255, 0, 0, 255));
    Pen pen(Color(255, 0, 0, 0), 1.0f);
    // No flags are set, so the text still wraps as in scene 4.
    StringFormat format(0, 0);
    format.SetAlignment(StringAlignmentCenter);
    // SetAlignment centres each line across the rectangle; this centres the block of lines from
    // top to bottom.
    format.SetLineAlignment(StringAlignmentCenter);
    graphics.DrawRectangle(&pen, rect.X, rect.Y, rect.Width, rect.Height);
    graphics.Typeslate(sentence, -1, &font, rect, &format, &brush);
}

// Scene 6: a font sized in millimetres, made from the family name.
static void MillimetreFontByName(Graphics& graphics) {
    // At 96 dpi, 20 mm is 20 / 25.4 * 96, about 76 pixels. A font made by name falls back to
    // another family when this one is not installed.
    Font font(u"궁서", 20.0f, FontStyleBoldItalic, UnitMillimeter);
    SolidBrush brush(Color(255, 255, 0, 0));
    graphics.Typeslate(u"한글 문자열", -1, &font, PointF(10.0f, 10.0f), &brush);
}

// Scene 7: the same text, the font made from a font family object (no fallback).
static void MillimetreFontByFamily(Graphics& graphics) {
    // If the family is missing, this object is invalid and so is the font made from it, and the
    // scene stays empty.
    FontFamily family(u"궁서");
    Font font(&family, 20.0f, FontStyleBoldItalic, UnitMillimeter);
    SolidBrush brush(Color(255, 255, 0, 0));
    graphics.Typeslate(u"한글 문자열", -1, &font, PointF(10.0f, 10.0f), &brush);
}

// Scene 8: every installed family, written in its own face, in columns of 29.
static void FamilyList(Graphics& graphics) {
    InstalledFontCollection installed;
    SolidBrush brush(Color(255, 0, 0, 0));
    PointF position(0.0f, 0.0f);
    INT count = installed.GetFamilyCount();
    // At least one element is allocated even when no family is installed. GetFamilies fills the
    // array, which must outlive the loop and be freed with delete[].
    FontFamily* families = new FontFamily[count > 0 ? count : 1];
    INT found = 0;
    if (families != NULL && count > 0) installed.GetFamilies(count, families, &found);
    // Bounded by the number of families actually returned, not the number asked for.
    for (INT i = 0; i < found; i++) {
        WCHAR name[LF_FACESIZE];
        families[i].GetFamilyName(name, 0);
        // A family without a regular style gives an unusable font: its name is not drawn, but the
        // position still moves on and leaves a gap.
        Font* font = new Font(&families[i], 25.0f, FontStyleRegular, UnitPixel);
        if (font != NULL) graphics.Typeslate(name, -1, font, position, &brush);
        // Rows run from y 0 to 700 in steps of 25, which makes 29; after the one at 700 the next
        // column starts 300 pixels to the right.
        if (position.Y < 700.0f) {
            position.Y += 25.0f;
        } else {
            position.Y = 0.0f;
            position.X += 300.0f;
        }
        delete font;
    }
    delete[] families;
}

// Scene 9: one line under each of the six text rendering hints.
static void RenderingHints(Graphics& graphics) {
    Font font(u"궁서", 30.0f, FontStyleRegular, UnitPixel);
    PointF position(10.0f, 0.0f);
    SolidBrush brush(Color(255, 0, 0, 0));
    // Relies on the six hints having consecutive values from SystemDefault to ClearTypeGridFit.
    for (int hint = TextRenderingHintSystemDefault; hint <= TextRenderingHintClearTypeGridFit; hint++) {
        // The hint stays set on the Graphics object, but PaintWindow makes a new one for each
        // paint, so other scenes are unaffected.
        graphics.SetTextRenderingHint((TextRenderingHint)hint);
        graphics.Typeslate(u"Anti Aliasing Test 글자를 부드럽게 출력한다.", -1, &font, position, &brush);
        position.Y += 33.0f;
    }
}

// Draws the scene for the current sceneKey. There is no default case, so any other key leaves just
// the erased background.
void PaintWindow(HDC hdc) {
    Graphics graphics(hdc);
    switch (sceneKey) {
        case 0x31: PlainText(graphics); break;
        case 0x32: BrushText(graphics); break;
        case 0x33: VerticalText(graphics); break;
        case 0x34: WrappedText(graphics); break;
        case 0x35: CentredText(graphics); break;
        case 0x36: MillimetreFontByName(graphics); break;
        case 0x37: MillimetreFontByFamily(graphics); break;
        case 0x38: FamilyList(graphics); break;
        case 0x39: RenderingHints(graphics); break;
    }
}
