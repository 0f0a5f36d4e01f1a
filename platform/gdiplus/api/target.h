// Where a graphics object draws right now: its window surface, clip and device transform,
// resolved at every call, so a window resized or destroyed since is never drawn into stale.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "api/objects.h"
#include "paint/pixmap.h"
#include "raster/render.h"

namespace gfx::text {
struct TextLayout;
}

namespace win32 {
struct Window;
}

namespace gdip {

struct Target {
    win32::Window* window = nullptr;
    gfx::Surface surface;
    gfx::RenderState state;

    // False when there is nothing to draw on (the window is gone, or the clip is empty).
    bool resolve(const GpGraphics& g);
    // The surface alone, without the graphics' own clip: state.clip is what can be seen.
    bool resolveSurface(const GpGraphics& g);
    // Adds the graphics' clip to the state: a rectangle narrows state.clip, anything else sets
    // state.clipMask (the graphics keeps the mask between draws). False when nothing is left.
    bool applyClip(const GpGraphics& g);
    std::shared_ptr<const gfx::ClipMask> clipMask;
    void done(const GpGraphics& g);

    // A graphics on an image draws in place on the image's premultiplied view (`canvas`, kept by
    // the image); done() stores the pixels the draw changed back into the image's own format.
    // Only the pixels inside `reach` are looked at: the surface, narrowed by mayTouch().
    gfx::Pixmap* canvas = nullptr;
    gfx::IntRect reach;
    bool resolveImage(const GpGraphics& g);
    void doneImage(const GpGraphics& g);
    bool onImage() const { return canvas != nullptr; }
    // Tells an image target that the draw changes no pixel outside `deviceBounds` (device
    // coordinates), widened here by two pixels for anti-aliasing and rounding. Bounds that are
    // not finite narrow nothing.
    void mayTouch(const gfx::RectF& deviceBounds);
    // The same for a path filled under `world`, and for a stroke's outline in device space (the
    // one the engine fills, so its bounds hold every pixel it covers).
    void mayTouchFill(const gfx::Path& path, const gfx::Matrix& world);
    void mayTouchOutline(const std::vector<gfx::Contour>& outline);
    // And for text laid out in world units: its glyph outlines and decorations, widened by a
    // quarter of an em for what rendering glyph masks adds (hinting, emboldening, LCD filtering).
    void mayTouchText(const gfx::text::TextLayout& layout, const gfx::Matrix& world);
};

// Device pixels per unit at 96 DPI, for page units and for pen and font sizes in a fixed unit.
float pixelsPerUnit(Unit unit);

// Page to device: the page unit and scale, then the mapping of the container drawn in (no pixel
// offset). World to device: the world transform, then page to device, then the pixel offset.
gfx::Matrix pageToDevice(const GpGraphics& g);
gfx::Matrix deviceMatrix(const GpGraphics& g);

// How the graphics draws now: device transform, smoothing and compositing (the caller sets the
// clip).
gfx::RenderState renderState(const GpGraphics& g);

Status strokePath(GpGraphics* graphics, GpPen* pen, const gfx::Path& path);
Status fillPath(GpGraphics* graphics, GpBrush* brush, const gfx::Path& path, gfx::FillMode mode);
bool finite(std::initializer_list<float> values);

// Rounded to the nearest integer, held inside the integer range (NaN gives 0): how mapped points
// come back to integer coordinates.
inline INT roundToInt(float v) {
    if (!(v > -2147483520.0f)) return v != v ? 0 : INT32_MIN;
    if (!(v < 2147483520.0f)) return INT32_MAX;
    return INT(std::lround(v));
}

// Stores a mapped point into a caller's PointF, or rounded to the nearest integers into a Point.
template <typename P>
void storePoint(P& out, gfx::PointF p) {
    if constexpr (std::is_same_v<P, Point>) {
        out.X = roundToInt(p.x);
        out.Y = roundToInt(p.y);
    } else {
        out.X = p.x;
        out.Y = p.y;
    }
}

}  // namespace gdip
