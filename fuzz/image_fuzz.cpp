// Image files through the public loading call, then every use of the image: its size and
// format, turning and mirroring, drawing it through image attributes, a texture brush of it,
// and a graphics on it. The input is the file; its last byte chooses the turn.
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "fuzz_support.h"

using namespace Gdiplus;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startGdiplus();
    // The file lives in memory: a memfd is a regular file to the loader, named through /proc.
    const int fd = memfd_create("fuzz-image", MFD_CLOEXEC);
    if (fd < 0) return 0;
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    const std::u16string name(path.begin(), path.end());
    GpImage* image = nullptr;
    const Status loaded = GdipLoadImageFromFile(name.c_str(), &image);
    close(fd);
    if (loaded != Ok) {
        if (image) __builtin_trap();  // a failed load leaves a null image
        return 0;
    }
    UINT width = 0, height = 0;
    PixelFormat format = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    GdipGetImagePixelFormat(image, &format);
    ARGB pixel = 0;
    GdipBitmapGetPixel(image, INT(width) - 1, INT(height) - 1, &pixel);

    fuzz::Canvas canvas;
    GpImageAttributes* attributes = nullptr;
    GdipCreateImageAttributes(&attributes);
    const ColorMatrix invert = {{{-1, 0, 0, 0, 0}, {0, -1, 0, 0, 0}, {0, 0, -1, 0, 0}, {0, 0, 0, 1, 0}, {1, 1, 1, 0, 1}}};
    GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, TRUE, &invert, nullptr, ColorMatrixFlagsDefault);
    GdipSetImageAttributesGamma(attributes, ColorAdjustTypeBitmap, TRUE, 0.5f);
    GdipSetImageAttributesThreshold(attributes, ColorAdjustTypeBitmap, TRUE, 0.4f);
    GdipDrawImageI(canvas.graphics, image, -3, 2);
    GdipDrawImageRectRectI(canvas.graphics, image, 0, 0, 32, 32, 1, 1, INT(width), INT(height), UnitPixel, attributes,
                           nullptr, nullptr);
    GdipImageRotateFlip(image, RotateFlipType(size ? data[size - 1] & 7 : 0));
    GpBrush* texture = nullptr;
    for (WrapMode wrap : {WrapModeTile, WrapModeTileFlipXY, WrapModeClamp})
        if (GdipCreateTexture(image, wrap, &texture) == Ok) {
            GdipFillEllipseI(canvas.graphics, texture, 1, 1, 30, 29);
            GdipDeleteBrush(texture);
        }
    GpGraphics* onImage = nullptr;
    if (GdipGetImageGraphicsContext(image, &onImage) == Ok) {
        GpPen* pen = nullptr;
        GdipCreatePen1(0xFF00FF00, 3, UnitPixel, &pen);
        GdipDrawLineI(onImage, pen, 0, 0, INT(width), INT(height));
        GdipDrawImageI(onImage, image, 1, 1);  // an image drawn into itself
        GdipDeletePen(pen);
        GdipDeleteGraphics(onImage);
    }
    GdipDisposeImageAttributes(attributes);
    GdipDisposeImage(image);
    return 0;
}
