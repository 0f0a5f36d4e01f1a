// Images.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

// Wraps GDI+'s flat image functions in two classes that each own one native image. A constructor
// creates the native object and records the outcome in lastResult, so callers check the status
// before relying on a new object. Later calls hand nativeImage to a flat function and pass its
// status through SetStatus. Bitmap adds pixel access and keeps its native bitmap in the base
// class's pointer, so the one destructor disposes of either kind. The codec queries at the end
// supply the class ids that Save needs. Objects from the static factories, Clone and
// GetThumbnailImage are made with new and are the caller's to delete.
class Brush;
class TextureBrush;
class Graphics;

class Image : public GdiplusWrapper {
public:
    // The colour management flag is unnamed and has no effect here: TRUE and FALSE lead to the
    // same load call. The stream constructor does act on its flag.
    explicit Image(const WCHAR* filename, BOOL /*useEmbeddedColorManagement*/ = FALSE) {
        lastResult = GdipLoadImageFromFile(filename, &nativeImage);
    }
    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE) {
        return new Image(filename, useEmbeddedColorManagement);
    }
    // The image in the rest of the stream, from its position; decoded at once, so the stream
    // need not outlive the image.
    explicit Image(IStream* stream, BOOL useEmbeddedColorManagement = FALSE) {
        lastResult = useEmbeddedColorManagement ? GdipLoadImageFromStreamICM(stream, &nativeImage)
                                                : GdipLoadImageFromStream(stream, &nativeImage);
    }
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE) {
        return new Image(stream, useEmbeddedColorManagement);
    }
    // Virtual, so that deleting a Bitmap through an Image pointer is well defined.
    virtual ~Image() { GdipDisposeImage(nativeImage); }
    // A copy would hold the same native pointer, and both destructors would dispose of it. Clone
    // is the way to get a second image.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // The local starts at 0 and is returned whatever the status, so a 0 here can mean that the
    // call failed. The other getters follow the same pattern with their own starting values.
    UINT GetWidth() {
        UINT width = 0;
        SetStatus(GdipGetImageWidth(nativeImage, &width));
        return width;
    }
    UINT GetHeight() {
        UINT height = 0;
        SetStatus(GdipGetImageHeight(nativeImage, &height));
        return height;
    }
    PixelFormat GetPixelFormat() {
        PixelFormat format = PixelFormatUndefined;
        SetStatus(GdipGetImagePixelFormat(nativeImage, &format));
        return format;
    }
    Status RotateFlip(RotateFlipType rotateFlipType) { return SetStatus(GdipImageRotateFlip(nativeImage, rotateFlipType)); }

    // Returns a wrapper even when the native clone fails; the status is handed to the new object
    // as well as recorded on this one. The result is a plain Image even for a bitmap, and Bitmap's
    // own Clone overloads hide this one by name.
    Image* Clone() {
        GpImage* clone = nullptr;
        Status s = SetStatus(GdipCloneImage(nativeImage, &clone));
        return new Image(clone, s);
    }
    REAL GetHorizontalResolution() {
        REAL dpi = 0;
        SetStatus(GdipGetImageHorizontalResolution(nativeImage, &dpi));
        return dpi;
    }
    REAL GetVerticalResolution() {
        REAL dpi = 0;
        SetStatus(GdipGetImageVerticalResolution(nativeImage, &dpi));
        return dpi;
    }
    Status GetPhysicalDimension(SizeF* size) {
        // The check has to come first, because the next line forms the addresses of two members
        // through the pointer.
        if (!size) return SetStatus(InvalidParameter);
        return SetStatus(GdipGetImageDimension(nativeImage, &size->Width, &size->Height));
    }
    Status GetBounds(RectF* srcRect, Unit* srcUnit) { return SetStatus(GdipGetImageBounds(nativeImage, srcRect, srcUnit)); }
    ImageType GetType() const {
        ImageType type = ImageTypeUnknown;
        SetStatus(GdipGetImageType(nativeImage, &type));
        return type;
    }
    UINT GetFlags() {
        UINT flags = 0;
        SetStatus(GdipGetImageFlags(nativeImage, &flags));
        return flags;
    }
    Status GetRawFormat(GUID* format) { return SetStatus(GdipGetImageRawFormat(nativeImage, format)); }
    // The size is in bytes, header included, and is what GetPalette expects as its size. A palette
    // of 256 entries takes 4 + 4 + 256 * 4 = 1032 bytes.
    INT GetPaletteSize() {
        INT size = 0;
        SetStatus(GdipGetImagePaletteSize(nativeImage, &size));
        return size;
    }
    Status GetPalette(ColorPalette* palette, INT size) { return SetStatus(GdipGetImagePalette(nativeImage, palette, size)); }
    Status SetPalette(const ColorPalette* palette) { return SetStatus(GdipSetImagePalette(nativeImage, palette)); }
    Image* GetThumbnailImage(UINT thumbWidth, UINT thumbHeight, GetThumbnailImageAbort callback = nullptr,
                             void* callbackData = nullptr) {
        GpImage* thumb = nullptr;
        Status s = SetStatus(GdipGetImageThumbnail(nativeImage, thumbWidth, thumbHeight, &thumb, callback, callbackData));
        return new Image(thumb, s);
    }
    // Takes the class id of an encoder (ImageCodecInfo::Clsid), not one of the ImageFormat GUIDs.
    Status Save(const WCHAR* filename, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr) {
        return SetStatus(GdipSaveImageToFile(nativeImage, filename, clsidEncoder, encoderParams));
    }
    Status Save(IStream* stream, const CLSID* clsidEncoder, const EncoderParameters* encoderParams = nullptr) {
        return SetStatus(GdipSaveImageToStream(nativeImage, stream, clsidEncoder, encoderParams));
    }
    // A size in bytes: allocate that much, then pass the same size and encoder to
    // GetEncoderParameterList.
    UINT GetEncoderParameterListSize(const CLSID* clsidEncoder) {
        UINT size = 0;
        SetStatus(GdipGetEncoderParameterListSize(nativeImage, clsidEncoder, &size));
        return size;
    }
    Status GetEncoderParameterList(const CLSID* clsidEncoder, UINT size, EncoderParameters* buffer) {
        return SetStatus(GdipGetEncoderParameterList(nativeImage, clsidEncoder, size, buffer));
    }

protected:
    // Takes ownership of a native image that already exists, together with the status of the call
    // that made it.
    Image(GpImage* image, Status status) : nativeImage(image) { lastResult = status; }
    // Overwrites the pointer without disposing of the old one, so it is only fit for an object
    // whose nativeImage is still null, as in the Bitmap constructors.
    void SetNativeImage(GpImage* image) { nativeImage = image; }

    GpImage* nativeImage = nullptr;

    friend class Brush;
    friend class TextureBrush;
    friend class Graphics;
};

// A bitmap made in memory: an image whose pixels can be read and set one by one.
class Bitmap : public Image {
public:
    // The Status argument Ok selects the protected base constructor over the filename and stream
    // ones, so the base starts with a null image. Stride 0 and a null scan0 leave GDI+ to allocate
    // the pixels itself.
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB) : Image(nullptr, Ok) {
        GpBitmap* bitmap = nullptr;
        lastResult = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap);
        SetNativeImage(bitmap);
    }
    // Uses the caller's pixel memory, which must outlive the bitmap and is not freed by it. The
    // stride is the byte distance between rows and a multiple of 4: a row of 5 pixels at 24 bits
    // takes 15 bytes, so its stride is 16.
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) : Image(nullptr, Ok) {
        GpBitmap* bitmap = nullptr;
        lastResult = GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &bitmap);
        SetNativeImage(bitmap);
    }
    Status GetPixel(INT x, INT y, Color* color) {
        ARGB argb = 0;
        // The downcast relies on the Bitmap constructors having stored a GpBitmap in the base
        // pointer.
        Status s = SetStatus(GdipBitmapGetPixel(static_cast<GpBitmap*>(nativeImage), x, y, &argb));
        // On failure the caller's colour is left as it was.
        if (s == Ok && color) color->SetValue(argb);
        return s;
    }
    Status SetPixel(INT x, INT y, const Color& color) {
        return SetStatus(GdipBitmapSetPixel(static_cast<GpBitmap*>(nativeImage), x, y, color.GetValue()));
    }

    explicit Bitmap(const WCHAR* filename, BOOL /*useIcm*/ = FALSE) : Image(nullptr, Ok) {
        GpBitmap* bitmap = nullptr;
        lastResult = GdipCreateBitmapFromFile(filename, &bitmap);
        SetNativeImage(bitmap);
    }
    Bitmap(INT width, INT height, Graphics* target);
    Bitmap(HBITMAP hbm, HPALETTE hpal) : Image(nullptr, Ok) {
        GpBitmap* bitmap = nullptr;
        lastResult = GdipCreateBitmapFromHBITMAP(hbm, hpal, &bitmap);
        SetNativeImage(bitmap);
    }
    explicit Bitmap(IStream* stream, BOOL useIcm = FALSE) : Image(nullptr, Ok) {
        GpBitmap* bitmap = nullptr;
        lastResult = useIcm ? GdipCreateBitmapFromStreamICM(stream, &bitmap) : GdipCreateBitmapFromStream(stream, &bitmap);
        SetNativeImage(bitmap);
    }
    static Bitmap* FromFile(const WCHAR* filename, BOOL useIcm = FALSE) { return new Bitmap(filename, useIcm); }
    static Bitmap* FromStream(IStream* stream, BOOL useIcm = FALSE) { return new Bitmap(stream, useIcm); }
    static Bitmap* FromHBITMAP(HBITMAP hbm, HPALETTE hpal) { return new Bitmap(hbm, hpal); }
    // The returned HBITMAP is a separate GDI object that the caller releases with DeleteObject.
    Status GetHBITMAP(const Color& colorBackground, HBITMAP* hbmReturn) {
        return SetStatus(GdipCreateHBITMAPFromBitmap(static_cast<GpBitmap*>(nativeImage), hbmReturn,
                                                     colorBackground.GetValue()));
    }
    // Each successful lock needs an UnlockBits with the same BitmapData. With
    // ImageLockModeUserInputBuf the caller fills in Scan0 and Stride beforehand.
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* lockedBitmapData) {
        return SetStatus(GdipBitmapLockBits(static_cast<GpBitmap*>(nativeImage), rect, flags, format, lockedBitmapData));
    }
    // When the lock handed out a converted copy, written pixels reach the bitmap only here, and
    // Scan0 must not be used afterwards.
    Status UnlockBits(BitmapData* lockedBitmapData) {
        return SetStatus(GdipBitmapUnlockBits(static_cast<GpBitmap*>(nativeImage), lockedBitmapData));
    }
    // Changes the stated density, not the pixels: 300 pixels at 300 dpi measure one inch, at 150
    // dpi two.
    Status SetResolution(REAL xdpi, REAL ydpi) {
        return SetStatus(GdipBitmapSetResolution(static_cast<GpBitmap*>(nativeImage), xdpi, ydpi));
    }
    Bitmap* Clone(const Rect& rect, PixelFormat format) { return Clone(rect.X, rect.Y, rect.Width, rect.Height, format); }
    Bitmap* Clone(const RectF& rect, PixelFormat format) { return Clone(rect.X, rect.Y, rect.Width, rect.Height, format); }
    // Rect's integer members pick this overload and RectF's the REAL one. A direct call that mixes
    // INT and REAL coordinates is ambiguous and does not compile.
    Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) {
        GpBitmap* clone = nullptr;
        Status s = SetStatus(GdipCloneBitmapAreaI(x, y, width, height, format, static_cast<GpBitmap*>(nativeImage), &clone));
        return new Bitmap(clone, s);
    }
    Bitmap* Clone(REAL x, REAL y, REAL width, REAL height, PixelFormat format) {
        GpBitmap* clone = nullptr;
        Status s = SetStatus(GdipCloneBitmapArea(x, y, width, height, format, static_cast<GpBitmap*>(nativeImage), &clone));
        return new Bitmap(clone, s);
    }

protected:
    Bitmap(GpBitmap* bitmap, Status status) : Image(bitmap, status) {}
};

// Every encoder's description, in a buffer the caller frees; the class id of the one for a MIME
// type (as textbooks write GetEncoderClsid) is found by searching it.
inline Status GetImageEncodersSize(UINT* numEncoders, UINT* size) { return GdipGetImageEncodersSize(numEncoders, size); }
// Both arguments come from GetImageEncodersSize. The size is in bytes and exceeds numEncoders *
// sizeof(ImageCodecInfo), since the strings the entries point to lie in the same buffer; free it
// only after the last use of them.
inline Status GetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo* encoders) {
    return GdipGetImageEncoders(numEncoders, size, encoders);
}
inline Status GetImageDecodersSize(UINT* numDecoders, UINT* size) { return GdipGetImageDecodersSize(numDecoders, size); }
inline Status GetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo* decoders) {
    return GdipGetImageDecoders(numDecoders, size, decoders);
}

}  // namespace Gdiplus
