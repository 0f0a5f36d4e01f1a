// Misuse rows for the image functions: drawing at a point rectangle and on three points,
// bitmaps from files, graphics and GDI bitmaps, locked bits, resolution, clones, palettes,
// thumbnails, what an image says of itself, the encoder table and saving.
#include "flat_misuse.h"

using namespace misuse;

namespace {

constexpr CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// A bitmap made from a GDI bitmap; the GDI bitmap is deleted after the call.
void fromHbitmap(F& f) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateCompatibleBitmap(dc, 4, 3);
    // Creating the bitmap needed the DC, but the bitmap was never selected into it, so the DC can
    // go now and no earlier.
    DeleteDC(dc);
    f.check(GdipCreateBitmapFromHBITMAP, hbm, HPALETTE(nullptr), f.out<GpImage>());
    // The fixture tracks GDI+ objects only, so the handle is deleted here. That works for the null
    // misuse too: check replaces the argument in its own tuple, and hbm keeps the real handle.
    DeleteObject(hbm);
}

void unlock(F& f) {
    // Lock and unlock must get the same bitmap, and f.bitmap() makes a new one each time, hence
    // the variable. After a refused unlock the bitmap is still locked when cleanUp deletes it.
    GpImage* b = f.bitmap();
    static BitmapData data;
    EXPECT_EQ(GdipBitmapLockBits(b, nullptr, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    f.check(GdipBitmapUnlockBits, b, &data);
}

void toHbitmap(F& f) {
    // Storage from f.out() would not fit: cleanUp hands its slots to the GDI+ delete calls,
    // whereas this handle needs DeleteObject.
    static HBITMAP hbm;
    f.check(GdipCreateHBITMAPFromBitmap, f.bitmap(), &hbm, ARGB(0xFFFFFFFF));
    // The variable outlives the run, so it goes back to null. Otherwise a later call that fails
    // without touching it would get the old handle deleted again.
    if (hbm) DeleteObject(hbm), hbm = nullptr;
}

// Rectangles given by their corners: an extreme value always puts them outside the image.
const std::map<std::string, std::map<M, int>> outsideWhenExtreme = {{"x", {{M::Extreme, InvalidParameter}}},
                                                                    {"y", {{M::Extreme, InvalidParameter}}},
                                                                    {"width", {{M::Extreme, InvalidParameter}}},
                                                                    {"height", {{M::Extreme, InvalidParameter}}},
                                                                    {"format", {{M::Extreme, InvalidParameter}}}};

__attribute__((no_sanitize_address, no_sanitize_undefined)) std::vector<Row> imageRows() {
    // Static data can be used by the lambdas without a capture and is still there when they run,
    // after this function has returned.
    static const Rect lockRect(1, 1, 2, 2);
    // These are the targets of the image's upper-left, upper-right and lower-left corners. The top
    // edge runs down from (10, 5) to (10, 8) and the left edge runs left to (8, 5), a quarter turn
    // clockwise. The lengths 3 and 2 match the 3 by 2 source of the PointsRect rows, which
    // therefore draw unscaled.
    static const PointF corners[3] = {PointF(10, 5), PointF(10, 8), PointF(8, 5)};
    static const Point cornersI[3] = {Point(10, 5), Point(10, 8), Point(8, 5)};
    // The file row expects FileNotFound even with valid arguments, but a null name must still give
    // InvalidParameter. The valid area of GdipCloneBitmapAreaI ends at 1 + 2 = 3 and 1 + 3 = 4,
    // inside the 4 by 4 bitmap, while INT_MIN, INT_MAX and -1 must be refused. The float row
    // demands this of the format alone, since an x of 1e-40 does not leave the bitmap.
    return {
        {"GdipDrawImagePointRect",
         [](F& f) { f.check(GdipDrawImagePointRect, f.graphics(), f.bitmap(), 2.f, 3.f, 0.f, 1.f, 3.f, 2.f, UnitPixel); }},
        {"GdipDrawImagePointRectI",
         [](F& f) { f.check(GdipDrawImagePointRectI, f.graphics(), f.bitmap(), 2, 3, 0, 1, 3, 2, UnitPixel); }},
        {"GdipDrawImagePoints", [](F& f) { f.check(GdipDrawImagePoints, f.graphics(), f.bitmap(), corners, 3); }},
        {"GdipDrawImagePointsI", [](F& f) { f.check(GdipDrawImagePointsI, f.graphics(), f.bitmap(), cornersI, 3); }},
        {"GdipDrawImagePointsRect",
         [](F& f) {
             // The attributes are a live object although null is allowed: null is skipped, but
             // foreign, wrong-kind and deleted pointers are still tried.
             f.check(GdipDrawImagePointsRect, f.graphics(), f.bitmap(), corners, 3, 0.f, 1.f, 3.f, 2.f, UnitPixel,
                     f.attributes(), DrawImageAbort(nullptr), static_cast<void*>(nullptr));
         },
         {{"imageAttributes", nullable}, {"callback", nullable}, {"callbackData", nullable}}},
        {"GdipDrawImagePointsRectI",
         [](F& f) {
             f.check(GdipDrawImagePointsRectI, f.graphics(), f.bitmap(), cornersI, 3, 0, 1, 3, 2, UnitPixel,
                     f.attributes(), DrawImageAbort(nullptr), static_cast<void*>(nullptr));
         },
         {{"imageAttributes", nullable}, {"callback", nullable}, {"callbackData", nullable}}},
        {"GdipCreateBitmapFromFile",
         [](F& f) { f.check(GdipCreateBitmapFromFile, u"/nonexistent/picture.png", f.out<GpImage>()); }, {}, FileNotFound},
        {"GdipCreateBitmapFromGraphics",
         [](F& f) { f.check(GdipCreateBitmapFromGraphics, 5, 4, f.graphics(), f.out<GpImage>()); }},
        {"GdipCreateBitmapFromHBITMAP", fromHbitmap, {{"hpal", nullable}}},
        {"GdipCreateHBITMAPFromBitmap", toHbitmap},
        {"GdipBitmapLockBits",
         [](F& f) {
             static BitmapData data;
             // The requested 24-bit format differs from the bitmap's 32-bit one, so the valid lock
             // has to convert pixels.
             f.check(GdipBitmapLockBits, f.bitmap(), &lockRect, UINT(ImageLockModeRead), PixelFormat24bppRGB, &data);
         },
         {{"rect", nullable}, {"format", {{M::Extreme, InvalidParameter}}}}},
        {"GdipBitmapUnlockBits", unlock},
        {"GdipBitmapSetResolution", [](F& f) { f.check(GdipBitmapSetResolution, f.bitmap(), 150.f, 72.f); },
         {{"xdpi", {{M::Extreme, Any}}}, {"ydpi", {{M::Extreme, Any}}}}},
        {"GdipGetImageHorizontalResolution",
         [](F& f) { f.check(GdipGetImageHorizontalResolution, f.bitmap(), scratch<REAL>()); }},
        {"GdipGetImageVerticalResolution", [](F& f) { f.check(GdipGetImageVerticalResolution, f.bitmap(), scratch<REAL>()); }},
        {"GdipCloneBitmapArea",
         [](F& f) { f.check(GdipCloneBitmapArea, 1.f, 1.f, 2.f, 3.f, PixelFormat24bppRGB, f.bitmap(), f.out<GpImage>()); },
         {{"format", {{M::Extreme, InvalidParameter}}}}},
        {"GdipCloneBitmapAreaI",
         [](F& f) { f.check(GdipCloneBitmapAreaI, 1, 1, 2, 3, PixelFormat8bppIndexed, f.bitmap(), f.out<GpImage>()); },
         outsideWhenExtreme},
        {"GdipCloneImage", [](F& f) { f.check(GdipCloneImage, f.bitmap(), f.out<GpImage>()); }},
        {"GdipGetImagePaletteSize",
         [](F& f) { f.check(GdipGetImagePaletteSize, f.bitmap(PixelFormat4bppIndexed), scratch<INT>()); }},
        {"GdipGetImagePalette",
         [](F& f) {
             // A 4-bit image has up to 16 colours: two 4-byte fields and 16 entries of 4 bytes
             // make 72 bytes, within the 64 * 4 = 256 of the scratch array. The size argument must
             // follow that array.
             f.check(GdipGetImagePalette, f.bitmap(PixelFormat4bppIndexed), reinterpret_cast<ColorPalette*>(scratch<ARGB>()),
                     INT(64 * sizeof(ARGB)));
         }},
        {"GdipSetImagePalette",
         [](F& f) {
             // ColorPalette ends in an array of one entry, so this struct repeats its leading
             // fields and makes room for the two colours of a 1-bit image. The cast below depends
             // on the same field order.
             static const struct {
                 UINT flags = 0, count = 2;
                 ARGB entries[2] = {0xFF000000, 0xFFFF0000};
             } palette;
             f.check(GdipSetImagePalette, f.bitmap(PixelFormat1bppIndexed), reinterpret_cast<const ColorPalette*>(&palette));
         }},
        {"GdipGetImageThumbnail",
         [](F& f) {
             f.check(GdipGetImageThumbnail, f.bitmap(), UINT(8), UINT(6), f.out<GpImage>(), GetThumbnailImageAbort(nullptr),
                     static_cast<void*>(nullptr));
         },
         {{"callback", nullable}, {"callbackData", nullable}}},
        {"GdipGetImageDimension",
         [](F& f) { f.check(GdipGetImageDimension, f.bitmap(), scratch<REAL>(), scratch<REAL>() + 1); }},
        {"GdipGetImageBounds", [](F& f) { f.check(GdipGetImageBounds, f.bitmap(), scratch<RectF>(), scratch<Unit>()); }},
        {"GdipGetImageType", [](F& f) { f.check(GdipGetImageType, f.bitmap(), scratch<ImageType>()); }},
        {"GdipGetImageFlags", [](F& f) { f.check(GdipGetImageFlags, f.bitmap(), scratch<UINT>()); }},
        {"GdipGetImageRawFormat", [](F& f) { f.check(GdipGetImageRawFormat, f.bitmap(), scratch<GUID>()); }},
        {"GdipGetImageEncodersSize", [](F& f) { f.check(GdipGetImageEncodersSize, scratch<UINT>(), scratch<UINT>() + 1); }},
        {"GdipGetImageEncoders",
         [](F& f) {
             // The count 4 is written in, not asked of GdipGetImageEncodersSize, so the valid call
             // passes only while the function accepts it. The byte size matches the 64 elements of
             // the scratch array.
             f.check(GdipGetImageEncoders, UINT(4), UINT(64 * sizeof(ImageCodecInfo)), scratch<ImageCodecInfo>());
         }},
        {"GdipGetImageDecodersSize", [](F& f) { f.check(GdipGetImageDecodersSize, scratch<UINT>(), scratch<UINT>() + 1); }},
        {"GdipGetImageDecoders",
         [](F& f) {
             f.check(GdipGetImageDecoders, UINT(4), UINT(64 * sizeof(ImageCodecInfo)), scratch<ImageCodecInfo>());
         }},
        {"GdipGetEncoderParameterListSize",
         [](F& f) { f.check(GdipGetEncoderParameterListSize, f.bitmap(), &kPngEncoder, scratch<UINT>()); }},
        {"GdipGetEncoderParameterList",
         [](F& f) {
             f.check(GdipGetEncoderParameterList, f.bitmap(), &kPngEncoder, UINT(64 * sizeof(EncoderParameters)),
                     scratch<EncoderParameters>());
         }},
        {"GdipSaveImageToFile",
         [](F& f) {
             f.check(GdipSaveImageToFile, f.bitmap(), u"/tmp/flat_misuse_images_save.png", &kPngEncoder,
                     static_cast<const EncoderParameters*>(nullptr));
             // The valid call writes a real file, so it is removed after each run. The result is
             // ignored because a refused call may leave nothing to remove.
             std::remove("/tmp/flat_misuse_images_save.png");
         },
         {{"encoderParams", nullable}}},
    };
}

// No code refers to this object by name; its constructor does the work. In a static library the
// linker could leave the whole file out, and its rows with it.
static RowTable table(imageRows);

}  // namespace
