// The objects behind the flat interface's opaque pointers. Every live object is registered, so a
// null, deleted or foreign pointer is refused with InvalidParameter instead of being used.
#pragma once

#include <gdiplus.h>

#include <memory>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/path.h"
#include "geometry/stroker.h"
#include "paint/paint.h"
#include "raster/surface.h"

namespace gdip {

using namespace Gdiplus;

struct Object {
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
};

bool isLive(const void* object);

// The object behind an opaque pointer if it is live and of type T, else null.
template <typename T, typename P>
T* lookup(P* pointer) {
    if (!pointer || !isLive(pointer)) return nullptr;
    return dynamic_cast<T*>(static_cast<Object*>(static_cast<void*>(pointer)));
}

// True between a successful GdiplusStartup and GdiplusShutdown.
bool started();

}  // namespace gdip

struct GpBrush : gdip::Object {
    virtual Gdiplus::BrushType type() const = 0;
    virtual std::unique_ptr<GpBrush> clone() const = 0;
    // The paint that fills with this brush on a surface whose device transform is `world`.
    virtual std::unique_ptr<gfx::Paint> makePaint(const gfx::Matrix& world) const = 0;
    // The same on a graphics whose rendering origin (device pixels) is at (originX, originY):
    // only brushes anchored in device space (hatches) start from it.
    virtual std::unique_ptr<gfx::Paint> makePaintWithOrigin(const gfx::Matrix& world, int originX, int originY) const {
        (void)originX, (void)originY;
        return makePaint(world);
    }
};

namespace gdip {

struct SolidFill final : GpBrush {
    explicit SolidFill(ARGB c) : color(c) {}
    BrushType type() const override { return BrushTypeSolidColor; }
    std::unique_ptr<GpBrush> clone() const override { return std::make_unique<SolidFill>(color); }
    std::unique_ptr<gfx::Paint> makePaint(const gfx::Matrix& world) const override;
    ARGB color;
};

}  // namespace gdip

struct GpCustomLineCap;

struct GpPen : gdip::Object {
    float width = 1;
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
    std::unique_ptr<GpBrush> brush;  // what the stroke is filled with
    gfx::StrokeStyle style;
    Gdiplus::DashStyle dashStyle = Gdiplus::DashStyleSolid;
    // Shapes the nib: its linear part maps the round pen to an ellipse (the translation is not
    // used). Always invertible.
    gfx::Matrix transform;
    // The custom caps the pen was given (copies), whose shapes are in style.customStartCap and
    // style.customEndCap; null where the end has a plain cap.
    std::shared_ptr<const GpCustomLineCap> customStartCap, customEndCap;
};

struct GpPath : gdip::Object {
    gfx::Path path;
};

struct GpMatrix : gdip::Object {
    gfx::Matrix matrix;
};

namespace gfx {
struct Region;
}

namespace gdip {

// Everything a graphics object's Save and BeginContainer keep and Restore and EndContainer give
// back: transforms, clip and quality settings.
struct GraphicsState {
    gfx::Matrix world;
    Gdiplus::Unit pageUnit = Gdiplus::UnitDisplay;
    float pageScale = 1;
    Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeDefault;
    Gdiplus::PixelOffsetMode pixelOffset = Gdiplus::PixelOffsetModeDefault;
    Gdiplus::TextRenderingHint textHint = Gdiplus::TextRenderingHintSystemDefault;
    Gdiplus::CompositingMode compositingMode = Gdiplus::CompositingModeSourceOver;
    Gdiplus::CompositingQuality compositingQuality = Gdiplus::CompositingQualityDefault;
    Gdiplus::InterpolationMode interpolation = Gdiplus::InterpolationModeBilinear;
    unsigned textContrast = 4;
    int renderingOriginX = 0, renderingOriginY = 0;  // where hatch patterns start, in device pixels
    // Inside a container: the container's space (after the page unit and scale) to device pixels,
    // that is the mapping of its source rectangle onto its destination rectangle through the
    // transforms in force when it began. Identity outside every container.
    gfx::Matrix container;
    // The clip in device pixels (already through the transform in force when it was set); null
    // when the graphics is not clipped.
    std::shared_ptr<const gfx::Region> clip;
};

}  // namespace gdip

namespace gfx {
struct ClipMask;
}

namespace gdip {

// The coverage of a graphics' clip over its surface, made at the first draw after the clip, the
// surface size or the smoothing changed, and reused by every draw until then.
struct ClipMaskCache {
    std::shared_ptr<const gfx::Region> clip;
    int width = 0, height = 0;
    bool antialias = false;
    // A clip whose pixels make one rectangle is that rectangle, with no mask.
    bool rectangular = false;
    gfx::IntRect rect;
    std::shared_ptr<const gfx::ClipMask> mask;
};

}  // namespace gdip

struct GpGraphics : gdip::Object, gdip::GraphicsState {
    mutable gdip::ClipMaskCache clipCache;
    HDC hdc = nullptr;    // a graphics made on a device context
    HWND hwnd = nullptr;  // or on a window
    GpImage* image = nullptr;  // or on an image (never an indexed one)

    // Saved states and open containers, oldest first, each with the token its caller holds.
    // Restoring or ending one gives back its state and drops it and everything saved after it.
    struct Saved {
        unsigned token;
        gdip::GraphicsState state;
    };
    std::vector<Saved> saved;
    unsigned lastToken = 0;  // tokens count up from 1 and are never reused by one graphics
};
