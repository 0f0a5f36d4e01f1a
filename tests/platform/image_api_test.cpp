// Images through the flat interface and the wrappers: bitmaps in memory, turning and mirroring,
// graphics on images, drawing images with image attributes, and the statuses of bad calls.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <cmath>
#include <string>

#include "core/window.h"

using namespace Gdiplus;

namespace {

// Checks statuses and exact pixel values of the flat Gdip calls and the C++ wrappers. Before a
// test the fixture starts GDI+, makes a 60 by 40 window and clears it to white through a graphics;
// afterwards it takes these down in reverse. Results are read back in two ways: from the window's
// own surface for drawing on the window, and through GdipBitmapGetPixel for drawing into a bitmap.
// All tests but the wrapper one start from a 3 by 2 bitmap whose colours encode their coordinates,
// so a misplaced pixel shows where it came from.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ImageTest : public ::testing::Test {
protected:
    // A failed ASSERT returns from here at once; gtest then skips the test body but still calls
    // TearDown. Later steps depend on earlier ones: the graphics needs the window, and the window
    // needs its class.
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
        // A static local runs its initialiser once per process. Registering the same class name a
        // second time would fail, so later tests reuse the first result.
        static bool registered = [] {
            WNDCLASSW wc{};
            wc.lpfnWndProc = PlainProc;
            // Win32 takes a system colour index plus one in place of a brush handle; the plus one
            // keeps index 0 apart from a null brush.
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
            wc.lpszClassName = u"ImageTest";
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        // A plain popup has no caption or border, so its client area is the full 60 by 40 and
        // drawing coordinates match surface coordinates.
        hwnd = CreateWindowExW(0, u"ImageTest", u"", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_EQ(GdipCreateFromHWND(hwnd, &window), Ok);
        // The tests count on this opaque white: untouched neighbours are compared with it and
        // half-transparent pixels blend against it.
        ASSERT_EQ(GdipGraphicsClear(window, 0xFFFFFFFF), Ok);
    }
    void TearDown() override {
        // The graphics refers to the window, so it goes first. GDI+ objects must be gone before
        // GdiplusShutdown, which therefore comes last.
        GdipDeleteGraphics(window);
        DestroyWindow(hwnd);
        GdiplusShutdown(token);
    }
    // Reads what the window really holds without going through GDI+. The row is picked first, then
    // the column, and nothing here checks the range, so x must stay below 60 and y below 40.
    uint32_t surface(int x, int y) { return win32::findWindow(hwnd)->surface.row(y)[x]; }

    // A 3 by 2 bitmap, pixel (x, y) = 0xFF000000 | x << 16 | y << 8 | 0x40, in the given format.
    GpBitmap* sample(PixelFormat format = PixelFormat32bppARGB) {
        // With a stride of 0 and no memory passed in, the library allocates the pixels itself. The
        // checks in here are EXPECTs because gtest's ASSERT macros work only in functions
        // returning void. The caller disposes of the result.
        GpBitmap* bitmap = nullptr;
        EXPECT_EQ(GdipCreateBitmapFromScan0(3, 2, 0, format, nullptr, &bitmap), Ok);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(GdipBitmapSetPixel(bitmap, x, y, colour(x, y)), Ok);
        return bitmap;
    }
    // Pixel (2, 1) is 0xFF020140. Full alpha matters: a premultiplied format or one without alpha
    // then gives back the same value, so one expected colour serves for the different formats.
    static ARGB colour(int x, int y) { return 0xFF000040u | ARGB(x) << 16 | ARGB(y) << 8; }
    // A failed read is reported and gives 0, which can't be mistaken for a sample colour since
    // those are opaque.
    static ARGB pixel(GpBitmap* bitmap, int x, int y) {
        ARGB c = 0;
        EXPECT_EQ(GdipBitmapGetPixel(bitmap, x, y, &c), Ok);
        return c;
    }

    // These start out empty because TearDown also runs when SetUp stopped half way.
    ULONG_PTR token = 0;
    HWND hwnd = nullptr;
    GpGraphics* window = nullptr;
};

// GDI+ asks this callback during a draw whether to stop; TRUE makes the draw end with Aborted.
BOOL CALLBACK abortAlways(void*) { return TRUE; }

// Rows stand for the incoming red, green, blue, alpha and constant 1, columns for the outgoing
// channels. Ones on the diagonal over zeros elsewhere pass a colour through unchanged.
ColorMatrix identity() {
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i) m.m[i][i] = 1;
    return m;
}

// Red, green and blue become 1 - value: -1 on the diagonal, plus 1 from the constant row. 0x40 is
// 64/255, which gives 191/255 or 0xBF, the same as flipping its bits, so tests can expect colour ^
// 0x00FFFFFF. Alpha keeps its 1.
ColorMatrix negative() {
    ColorMatrix m = identity();
    for (int i = 0; i < 3; ++i) m.m[i][i] = -1, m.m[4][i] = 1;
    return m;
}

}  // namespace

TEST_F(ImageTest, BadCallsAreRefusedWithTheirStatus) {
    GpBitmap* bitmap = sample();
    GpBitmap* indexed = nullptr;
    // A palette image stores indices instead of colours; it serves the cases that refuse a
    // graphics or a colour on such an image.
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat8bppIndexed, nullptr, &indexed), Ok);
    GpImageAttributes* attributes = nullptr;
    ASSERT_EQ(GdipCreateImageAttributes(&attributes), Ok);
    // Disposed before the table is built, while the handle is kept: later calls must recognise it
    // as dead and answer InvalidParameter, a second disposal included.
    GpImageAttributes* gone = nullptr;
    ASSERT_EQ(GdipCreateImageAttributes(&gone), Ok);
    ASSERT_EQ(GdipDisposeImageAttributes(gone), Ok);
    const ColorMatrix m = identity();
    const float nan = std::nanf("");
    // Neither null nor a usable pointer, so the null checks at the end show that a refused call
    // wrote to its result.
    GpGraphics* g = reinterpret_cast<GpGraphics*>(0x1);
    GpBitmap* made = reinterpret_cast<GpBitmap*>(0x1);
    // Backs the two cases with caller memory. Four 32-bit pixels need 16 bytes a row, so a stride
    // of 8 is too short; one 24-bit pixel needs 3, so 6 is long enough but not a multiple of 4.
    BYTE rows[16] = {};

    // The calls run while the array is initialised, from top to bottom, so their order counts and
    // the loop below merely compares stored results. Bad arguments and excessive sizes are told
    // apart: 60000 by 60000 is a well-formed request but needs 14.4 thousand million bytes, hence
    // OutOfMemory, while a width of 0 is InvalidParameter.
    struct Case {
        const char* what;
        Status got, expected;
    } cases[] = {
        {"turn a null image", GdipImageRotateFlip(nullptr, Rotate90FlipNone), InvalidParameter},
        {"turn type 8", GdipImageRotateFlip(bitmap, RotateFlipType(8)), InvalidParameter},
        {"turn type -1", GdipImageRotateFlip(bitmap, RotateFlipType(-1)), InvalidParameter},
        {"graphics on a null image", GdipGetImageGraphicsContext(nullptr, &g), InvalidParameter},
        {"graphics into nowhere", GdipGetImageGraphicsContext(bitmap, nullptr), InvalidParameter},
        {"graphics on an indexed image", GdipGetImageGraphicsContext(indexed, &g), OutOfMemory},
        {"bitmap 0 wide", GdipCreateBitmapFromScan0(0, 4, 0, PixelFormat32bppARGB, nullptr, &made), InvalidParameter},
        {"bitmap -1 high", GdipCreateBitmapFromScan0(4, -1, 0, PixelFormat32bppARGB, nullptr, &made), InvalidParameter},
        {"bitmap 60000 square", GdipCreateBitmapFromScan0(60000, 60000, 0, PixelFormat32bppARGB, nullptr, &made), OutOfMemory},
        {"bitmap of no format", GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat(0x12345), nullptr, &made), InvalidParameter},
        {"bitmap rows shorter than a row", GdipCreateBitmapFromScan0(4, 1, 8, PixelFormat32bppARGB, rows, &made), InvalidParameter},
        {"bitmap rows not a multiple of 4", GdipCreateBitmapFromScan0(1, 2, 6, PixelFormat24bppRGB, rows, &made), InvalidParameter},
        {"pixel left of the bitmap", GdipBitmapGetPixel(bitmap, -1, 0, nullptr), InvalidParameter},
        {"pixel below the bitmap", GdipBitmapSetPixel(bitmap, 0, 2, 0), InvalidParameter},
        {"colour into a palette image", GdipBitmapSetPixel(indexed, 0, 0, 0xFF000000), InvalidParameter},
        {"draw a null image", GdipDrawImageRectI(window, nullptr, 0, 0, 3, 2), InvalidParameter},
        {"draw on a null graphics", GdipDrawImageRectI(nullptr, bitmap, 0, 0, 3, 2), InvalidParameter},
        {"draw at NaN", GdipDrawImageRect(window, bitmap, nan, 0, 3, 2), InvalidParameter},
        {"source in inches", GdipDrawImageRectRectI(window, bitmap, 0, 0, 3, 2, 0, 0, 3, 2, UnitInch, nullptr, nullptr, nullptr), Ok},  // converted through the image's resolution
        {"source 0 wide", GdipDrawImageRectRectI(window, bitmap, 0, 0, 3, 2, 0, 0, 0, 2, UnitPixel, nullptr, nullptr, nullptr), InvalidParameter},
        {"attributes disposed", GdipDrawImageRectRectI(window, bitmap, 0, 0, 3, 2, 0, 0, 3, 2, UnitPixel, gone, nullptr, nullptr), InvalidParameter},
        {"aborted at once", GdipDrawImageRectRectI(window, bitmap, 0, 0, 3, 2, 0, 0, 3, 2, UnitPixel, nullptr, abortAlways, nullptr), Aborted},
        {"attributes disposed twice", GdipDisposeImageAttributes(gone), InvalidParameter},
        {"a category that is none", GdipSetImageAttributesGamma(attributes, ColorAdjustTypeAny, TRUE, 1.0f), InvalidParameter},
        {"the category count", GdipSetImageAttributesNoOp(attributes, ColorAdjustTypeCount, TRUE), InvalidParameter},
        {"a matrix that is not there", GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, nullptr, nullptr, ColorMatrixFlagsDefault), InvalidParameter},
        {"alternate greys without their matrix", GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &m, nullptr, ColorMatrixFlagsAltGray), InvalidParameter},
        {"matrix flags 7", GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &m, nullptr, ColorMatrixFlags(7)), InvalidParameter},
        {"gamma 0", GdipSetImageAttributesGamma(attributes, ColorAdjustTypeDefault, TRUE, 0.0f), InvalidParameter},
        {"gamma NaN", GdipSetImageAttributesGamma(attributes, ColorAdjustTypeDefault, TRUE, nan), InvalidParameter},
        {"threshold infinite", GdipSetImageAttributesThreshold(attributes, ColorAdjustTypeDefault, TRUE, INFINITY), InvalidParameter},
        {"clearing needs no value", GdipSetImageAttributesGamma(attributes, ColorAdjustTypeDefault, FALSE, nan), Ok},
    };
    // EXPECT lets the loop go on, so one run names each case that differs.
    for (auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(g, nullptr) << "a refused graphics is null";
    EXPECT_EQ(made, nullptr) << "a refused bitmap is null";
    // What is still alive is released here; `gone` was disposed above, and the refused results own
    // nothing.
    GdipDisposeImageAttributes(attributes);
    GdipDisposeImage(indexed);
    GdipDisposeImage(bitmap);
}

TEST_F(ImageTest, TurnsAndMirrorsMoveEveryPixel) {
    // The turn comes first and the flip second. Turned clockwise, the top-left pixel comes from
    // the bottom left, (0, 1), and its right neighbour from (0, 0). Rotate90FlipX then swaps the
    // two pixels of each row, so its fromY starts 0, 1 where the plain turn has 1, 0.
    struct Case {
        RotateFlipType type;
        int width, height;
        int fromX[6], fromY[6];  // where each pixel of the result, row by row, comes from
    } cases[] = {
        {RotateNoneFlipX, 3, 2, {2, 1, 0, 2, 1, 0}, {0, 0, 0, 1, 1, 1}},
        {RotateNoneFlipY, 3, 2, {0, 1, 2, 0, 1, 2}, {1, 1, 1, 0, 0, 0}},
        {Rotate180FlipNone, 3, 2, {2, 1, 0, 2, 1, 0}, {1, 1, 1, 0, 0, 0}},
        {Rotate90FlipNone, 2, 3, {0, 0, 1, 1, 2, 2}, {1, 0, 1, 0, 1, 0}},   // clockwise
        {Rotate270FlipNone, 2, 3, {2, 2, 1, 1, 0, 0}, {0, 1, 0, 1, 0, 1}},  // counter-clockwise
        {Rotate90FlipX, 2, 3, {0, 0, 1, 1, 2, 2}, {0, 1, 0, 1, 0, 1}},
    };
    // The formats differ in row layout: a 24-bit row of 3 pixels takes 9 bytes padded to 12, one
    // of 2 pixels 6 padded to 8. A quarter turn therefore has to lay the rows out anew.
    for (PixelFormat format : {PixelFormat32bppARGB, PixelFormat24bppRGB, PixelFormat32bppPARGB})
        for (auto& c : cases) {
            // The turn changes the bitmap in place, so a case can't reuse the previous one's.
            GpBitmap* bitmap = sample(format);
            ASSERT_EQ(GdipImageRotateFlip(bitmap, c.type), Ok);
            UINT width = 0, height = 0;
            GdipGetImageWidth(bitmap, &width);
            GdipGetImageHeight(bitmap, &height);
            // The size must be right before the loop below, which walks the result with the
            // table's width and would otherwise read outside it.
            ASSERT_EQ(int(width), c.width);
            ASSERT_EQ(int(height), c.height);
            // Index i becomes column i % width and row i / width. For the clockwise turn, i = 3 is
            // pixel (1, 1) of the result, which holds source pixel (1, 0).
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(pixel(bitmap, i % c.width, i / c.width), colour(c.fromX[i], c.fromY[i]))
                    << "type " << c.type << ", format " << std::hex << format << ", pixel " << i;
            GdipDisposeImage(bitmap);
        }
}

TEST_F(ImageTest, DrawnOntoAWindowAtItsPlaceAndSize) {
    GpBitmap* bitmap = sample();
    ASSERT_EQ(GdipDrawImageRectI(window, bitmap, 10, 5, 3, 2), Ok);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(surface(10 + x, 5 + y), colour(x, y));
    // Right and bottom edges are exclusive: 3 columns from 10 end at 12 and 2 rows from 5 end at
    // 6, so columns 9 and 13 and row 7 stay white.
    EXPECT_EQ(surface(9, 5), 0xFFFFFFFFu);
    EXPECT_EQ(surface(13, 5), 0xFFFFFFFFu);
    EXPECT_EQ(surface(10, 7), 0xFFFFFFFFu);

    // Twice the size: every pixel a 2 by 2 block. Then a source rectangle: its right column only.
    ASSERT_EQ(GdipDrawImageRectI(window, bitmap, 20, 0, 6, 4), Ok);
    // Halving with integer division finds the source pixel: (5, 3) shows (2, 1). Exact colours are
    // expected up to the block edges, so the enlargement mustn't blend neighbours.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(surface(20 + x, y), colour(x / 2, y / 2)) << x << "," << y;
    ASSERT_EQ(GdipDrawImageRectRectI(window, bitmap, 30, 0, 1, 2, 2, 0, 1, 2, UnitPixel, nullptr, nullptr, nullptr), Ok);
    EXPECT_EQ(surface(30, 0), colour(2, 0));
    EXPECT_EQ(surface(30, 1), colour(2, 1));
    EXPECT_EQ(surface(31, 0), 0xFFFFFFFFu);

    // A negative width mirrors, one to one and enlarged.
    ASSERT_EQ(GdipDrawImageRectI(window, bitmap, 13, 10, -3, 2), Ok);
    // With a negative width, x names the right edge: 13 with -3 covers columns 10 to 12, and 26
    // with -6 covers 20 to 25.
    ASSERT_EQ(GdipDrawImageRectI(window, bitmap, 26, 10, -6, 4), Ok);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // The loop spans the 6 by 4 enlarged copy; the small one fills just the first 3
            // columns and 2 rows of that range.
            if (x < 3 && y < 2) {
                EXPECT_EQ(surface(10 + x, 10 + y), colour(2 - x, y)) << x << "," << y;
            }
            EXPECT_EQ(surface(20 + x, 10 + y), colour(2 - x / 2, y / 2)) << x << "," << y;
        }
    EXPECT_EQ(surface(9, 10), 0xFFFFFFFFu);
    EXPECT_EQ(surface(13, 10), 0xFFFFFFFFu);

    // Transparent pixels leave the window as it was; half-transparent ones blend.
    GdipBitmapSetPixel(bitmap, 0, 0, 0x00FF0000);
    // Black at alpha 128 over white leaves 255 * (255 - 128) / 255 = 127, or 0x7F, in each colour
    // channel, and the window pixel stays opaque.
    GdipBitmapSetPixel(bitmap, 1, 0, 0x80000000);
    ASSERT_EQ(GdipDrawImageI(window, bitmap, 40, 0), Ok);
    EXPECT_EQ(surface(40, 0), 0xFFFFFFFFu);
    EXPECT_EQ(surface(41, 0), 0xFF7F7F7Fu);
    GdipDisposeImage(bitmap);
}

TEST_F(ImageTest, AttributesApplyByCategory) {
    // The bitmap category applies to images when anything is set in it, a no-op included;
    // otherwise the default category does.
    struct Case {
        const char* what;
        // The first two put the negative matrix into a category, the last two switch a category to
        // no-op. `inverted` below is the outcome expected of the combination.
        bool defaultNegative, bitmapNegative, bitmapNoOp, defaultNoOp;
        bool inverted;
    } cases[] = {
        {"nothing set", false, false, false, false, false},
        {"default only", true, false, false, false, true},
        {"bitmap only", false, true, false, false, true},
        {"bitmap no-op hides the default", true, false, true, false, false},
        {"default no-op", true, false, false, true, false},
    };
    GpBitmap* bitmap = sample();
    const ColorMatrix m = negative();
    for (auto& c : cases) {
        GpImageAttributes* attributes = nullptr;
        ASSERT_EQ(GdipCreateImageAttributes(&attributes), Ok);
        if (c.defaultNegative)
            GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &m, nullptr, ColorMatrixFlagsDefault);
        if (c.bitmapNegative)
            GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, TRUE, &m, nullptr, ColorMatrixFlagsDefault);
        if (c.bitmapNoOp) GdipSetImageAttributesNoOp(attributes, ColorAdjustTypeBitmap, TRUE);
        // Set after the matrix of the same category, the no-op must win over it.
        if (c.defaultNoOp) GdipSetImageAttributesNoOp(attributes, ColorAdjustTypeDefault, TRUE);
        // The original is disposed before the draw, so the clone must hold its own copy of the
        // settings.
        GpImageAttributes* clone = nullptr;
        ASSERT_EQ(GdipCloneImageAttributes(attributes, &clone), Ok);
        ASSERT_EQ(GdipDisposeImageAttributes(attributes), Ok);
        ASSERT_EQ(GdipDrawImageRectRectI(window, bitmap, 0, 0, 3, 2, 0, 0, 3, 2, UnitPixel, clone, nullptr, nullptr), Ok);
        // One pixel is enough to tell the outcomes apart: 0xFF020140 as it was, or 0xFFFDFEBF
        // inverted. Both are opaque, so a draw fully covers what the previous case left in the
        // window.
        const ARGB expected = c.inverted ? (colour(2, 1) ^ 0x00FFFFFF) : colour(2, 1);
        EXPECT_EQ(surface(2, 1), expected) << c.what;
        GdipDisposeImageAttributes(clone);
    }
    GdipDisposeImage(bitmap);
}

TEST_F(ImageTest, GraphicsOnAnImageDrawsIntoItsPixels) {
    for (PixelFormat format : {PixelFormat32bppARGB, PixelFormat24bppRGB, PixelFormat32bppRGB, PixelFormat32bppPARGB}) {
        GpBitmap* bitmap = sample(format);
        GpGraphics* g = nullptr;
        ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &g), Ok);
        GpSolidFill* red = nullptr;
        GdipCreateSolidFill(0xFFFF0000, &red);
        // Fills column 1 in both rows; column 0 next to it must keep its sample colour.
        ASSERT_EQ(GdipFillRectangleI(g, red, 1, 0, 1, 2), Ok);
        EXPECT_EQ(pixel(bitmap, 1, 1), 0xFFFF0000u) << std::hex << format;
        EXPECT_EQ(pixel(bitmap, 0, 1), colour(0, 1)) << std::hex << format;

        // The image drawn into itself through a negative: every pixel inverted once.
        GpImageAttributes* attributes = nullptr;
        GdipCreateImageAttributes(&attributes);
        const ColorMatrix m = negative();
        GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, TRUE, &m, nullptr, ColorMatrixFlagsDefault);
        // Source and destination are the same pixels, so each must be read before it is
        // overwritten. A second inversion would bring back the old colour and show up in the
        // checks below.
        ASSERT_EQ(GdipDrawImageRectRectI(g, bitmap, 0, 0, 3, 2, 0, 0, 3, 2, UnitPixel, attributes, nullptr, nullptr), Ok);
        EXPECT_EQ(pixel(bitmap, 1, 1), 0xFF00FFFFu) << std::hex << format;
        EXPECT_EQ(pixel(bitmap, 2, 0), colour(2, 0) ^ 0x00FFFFFF) << std::hex << format;
        GdipDisposeImageAttributes(attributes);
        GdipDeleteBrush(red);
        // The graphics goes before the image it draws into; the next test covers the opposite
        // order.
        GdipDeleteGraphics(g);
        GdipDisposeImage(bitmap);
    }
}

TEST_F(ImageTest, AGraphicsOutlivingItsImageDrawsNothing) {
    GpBitmap* bitmap = sample();
    GpGraphics* g = nullptr;
    ASSERT_EQ(GdipGetImageGraphicsContext(bitmap, &g), Ok);
    // Disposal must succeed although a graphics still refers to the image. From here on g has no
    // pixels behind it, yet its calls must report Ok and touch no freed memory.
    ASSERT_EQ(GdipDisposeImage(bitmap), Ok);
    GpSolidFill* red = nullptr;
    GdipCreateSolidFill(0xFFFF0000, &red);
    EXPECT_EQ(GdipFillRectangleI(g, red, 0, 0, 3, 2), Ok);
    EXPECT_EQ(GdipGraphicsClear(g, 0xFF000000), Ok);
    GdipDeleteBrush(red);
    // Disposing of the image didn't release the graphics, so it still has to be deleted.
    GdipDeleteGraphics(g);
}

TEST_F(ImageTest, WrappersForwardAndKeepTheirStatus) {
    Bitmap bitmap(4, 2, PixelFormat24bppRGB);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.SetPixel(0, 0, Color(0xFF123456)), Ok);
    // Turning 4 by 2 gives 2 by 4, and the pixel at (0, 0) moves to column 1, the last one, of row
    // 0.
    EXPECT_EQ(bitmap.RotateFlip(Rotate90FlipNone), Ok);
    EXPECT_EQ(bitmap.GetWidth(), 2u);
    Color c;
    EXPECT_EQ(bitmap.GetPixel(1, 0, &c), Ok) << "the top-left pixel went to the top right";
    EXPECT_EQ(c.GetValue(), 0xFF123456u);
    // FromImage returns a heap object that the caller deletes, here while the bitmap is still
    // alive.
    Graphics* graphics = Graphics::FromImage(&bitmap);
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(graphics->GetLastStatus(), Ok);
    ImageAttributes attributes;
    // Channels below 0.5 become 0 and the others full. The gamma refused next must not disturb
    // this setting, since the draw further down relies on it.
    EXPECT_EQ(attributes.SetThreshold(0.5f), Ok);
    EXPECT_EQ(attributes.SetGamma(-1.0f), InvalidParameter);
    EXPECT_EQ(attributes.GetLastStatus(), InvalidParameter);
    // The bitmap is drawn over itself at the same place and size, so the thresholded colours
    // replace the originals.
    EXPECT_EQ(graphics->DrawImage(&bitmap, Rect(0, 0, 2, 4), 0, 0, 2, 4, UnitPixel, &attributes), Ok);
    EXPECT_EQ(bitmap.GetPixel(1, 0, &c), Ok);
    EXPECT_EQ(c.GetValue(), 0xFF000000u) << "0x12, 0x34, 0x56 are all below half";
    delete graphics;

    Bitmap palette(4, 4, PixelFormat4bppIndexed);
    // A constructor can't return a status, so the wrapper holds it for GetLastStatus. Drawing on
    // it afterwards reports InvalidParameter, as there is no graphics behind it.
    Graphics onPalette(&palette);
    EXPECT_EQ(onPalette.GetLastStatus(), OutOfMemory);
    EXPECT_EQ(onPalette.DrawImage(&bitmap, 0, 0), InvalidParameter);
    Image missing(u"/nonexistent/picture.png");
    EXPECT_EQ(missing.GetLastStatus(), FileNotFound);
    // With no image loaded, calls on the wrapper fail as bad parameters instead of repeating
    // FileNotFound, and the width below comes back as 0.
    EXPECT_EQ(missing.RotateFlip(RotateNoneFlipX), InvalidParameter);
    EXPECT_EQ(missing.GetWidth(), 0u);
}
