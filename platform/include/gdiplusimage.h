// Images.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

class Brush;
class TextureBrush;
class Graphics;

class Image : public GdiplusWrapper {
public:
    explicit Image(const WCHAR* filename, BOOL /*useEmbeddedColorManagement*/ = FALSE) {
        lastResult = GdipLoadImageFromFile(filename, &nativeImage);
    }
    static Image* FromFile(const WCHAR* filename, BOOL useEmbeddedColorManagement = FALSE) {
        return new Image(filename, useEmbeddedColorManagement);
    }
    virtual ~Image() { GdipDisposeImage(nativeImage); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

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

protected:
    Image(GpImage* image, Status status) : nativeImage(image) { lastResult = status; }
    void SetNativeImage(GpImage* image) { nativeImage = image; }

    GpImage* nativeImage = nullptr;

    friend class Brush;
    friend class TextureBrush;
    friend class Graphics;
};

// A bitmap made in memory: an image whose pixels can be read and set one by one.
class Bitmap : public Image {
public:
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB) : Image(nullptr, Ok) {
        GpBitmap* bitmap = nullptr;
        lastResult = GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap);
        SetNativeImage(bitmap);
    }
    Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) : Image(nullptr, Ok) {
        GpBitmap* bitmap = nullptr;
        lastResult = GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &bitmap);
        SetNativeImage(bitmap);
    }
    Status GetPixel(INT x, INT y, Color* color) {
        ARGB argb = 0;
        Status s = SetStatus(GdipBitmapGetPixel(static_cast<GpBitmap*>(nativeImage), x, y, &argb));
        if (s == Ok && color) color->SetValue(argb);
        return s;
    }
    Status SetPixel(INT x, INT y, const Color& color) {
        return SetStatus(GdipBitmapSetPixel(static_cast<GpBitmap*>(nativeImage), x, y, color.GetValue()));
    }
};

}  // namespace Gdiplus
