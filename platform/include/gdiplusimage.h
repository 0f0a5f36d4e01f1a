// Images.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

class Brush;
class TextureBrush;
class Graphics;

class Image : public GdiplusBase {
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
    Status GetLastStatus() const {
        Status s = lastResult;
        lastResult = Ok;
        return s;
    }

protected:
    Image(GpImage* image, Status status) : nativeImage(image), lastResult(status) {}
    Status SetStatus(Status s) const { return s == Ok ? s : (lastResult = s); }
    void SetNativeImage(GpImage* image) { nativeImage = image; }

    GpImage* nativeImage = nullptr;
    mutable Status lastResult = Ok;

    friend class Brush;
    friend class TextureBrush;
    friend class Graphics;
};

}  // namespace Gdiplus
