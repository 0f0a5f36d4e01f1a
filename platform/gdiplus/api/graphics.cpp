// Graphics objects: where they draw (a device context or a window), their state, and the drawing
// calls, which build a path and hand it with a pen or brush to the engine.
#include <cmath>

#include "api/brushes.h"
#include "api/objects.h"
#include "paint/color.h"
#include "api/target.h"
#include "core/gdi.h"
#include "core/window.h"
#include "paint/solid.h"
#include "raster/clip_mask.h"
#include "raster/render.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

float pixelsPerUnit(Unit unit) {
    switch (unit) {
        case UnitPoint: return 96.0f / 72.0f;
        case UnitInch: return 96.0f;
        case UnitDocument: return 96.0f / 300.0f;
        case UnitMillimeter: return 96.0f / 25.4f;
        default: return 1.0f;  // world, display and pixel units count as pixels on a screen
    }
}

gfx::Matrix pageToDevice(const GpGraphics& g) {
    gfx::Matrix m = g.container;
    const float s = pixelsPerUnit(g.pageUnit) * g.pageScale;
    m.scale(s, s, gfx::MatrixOrder::Prepend);
    return m;
}

gfx::Matrix deviceMatrix(const GpGraphics& g) {
    gfx::Matrix m = gfx::Matrix::product(g.world, pageToDevice(g));
    // Under the half-pixel offset modes a pixel's centre is at (i + 0.5, j + 0.5).
    if (g.pixelOffset == PixelOffsetModeHalf || g.pixelOffset == PixelOffsetModeHighQuality)
        m.translate(-0.5f, -0.5f, gfx::MatrixOrder::Append);
    return m;
}

gfx::RenderState renderState(const GpGraphics& g) {
    gfx::RenderState state;
    state.world = deviceMatrix(g);
    state.antialias = g.smoothing == SmoothingModeAntiAlias || g.smoothing == SmoothingModeAntiAlias8x8 ||
                      g.smoothing == SmoothingModeHighQuality;
    state.composite = g.compositingMode == CompositingModeSourceCopy ? gfx::Composite::SourceCopy
                                                                     : gfx::Composite::SourceOver;
    // High quality compositing is the gamma-corrected kind.
    state.gammaCorrect = g.compositingQuality == CompositingQualityGammaCorrected ||
                         g.compositingQuality == CompositingQualityHighQuality;
    return state;
}

bool Target::resolve(const GpGraphics& g) { return resolveSurface(g) && applyClip(g); }

bool Target::resolveSurface(const GpGraphics& g) {
    if (g.image) return resolveImage(g);
    RECT clipRect;
    win32::PixelBuffer* buffer = nullptr;
    win32::Window* w = nullptr;
    if (g.hdc) {
        // A window's DC or a memory DC's bitmap (double buffering through GDI+).
        win32::DrawTarget target;
        if (win32::dcTarget(g.hdc, target)) buffer = target.surface, w = target.window, clipRect = target.clip;
    } else if (g.hwnd) {
        w = win32::findWindow(g.hwnd);
        if (w) buffer = &w->surface, clipRect = RECT{0, 0, w->surface.width, w->surface.height};
    }
    if (!buffer || buffer->pixels.empty()) return false;
    window = w;
    surface = gfx::Surface{buffer->top(), buffer->width, buffer->height, int(buffer->stride())};
    state = renderState(g);
    state.clip = gfx::IntRect{clipRect.left, clipRect.top, clipRect.right, clipRect.bottom}.intersect(surface.bounds());
    return !state.clip.empty();
}

void Target::done(const GpGraphics& g) {
    if (g.image) return doneImage(g);
    // Drawing on a window outside a paint shows at once, as it does on the platform.
    if (g.hwnd && window) win32::surfaceChanged(*window);
    if (g.hdc && !window) win32::dcDrawn(g.hdc);  // a DIB section's own bits are written out
}

Status strokePath(GpGraphics* graphics, GpPen* pen, const gfx::Path& path) {
    if (!started()) return GdiplusNotInitialized;
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GpPen* p = lookup<GpPen>(pen);
    if (!g || !p || !p->brush) return InvalidParameter;
    Target t;
    if (!t.resolve(*g)) return Ok;
    gfx::StrokeStyle style = p->style;
    style.width = p->width;
    // The pen's transform shapes the nib: the path is stroked with a round nib in the space the
    // transform maps onto the pen's own, and the outline is mapped back through it.
    gfx::Matrix nib = p->transform, unshape;
    nib.dx = nib.dy = 0;
    const bool shaped = !nib.isIdentity();
    if (shaped) {
        unshape = nib;
        if (!unshape.invert()) return Ok;  // never so: the setters keep the transform invertible
    }
    const gfx::Matrix brushWorld = t.state.world;
    gfx::Path shapedPath;
    const gfx::Path* strokeWhat = &path;
    if (p->unit != UnitWorld) {
        // A width in a fixed unit does not follow the world transform: stroke in device space.
        style.width = p->width * pixelsPerUnit(p->unit);
        shapedPath = path;
        shapedPath.transform(t.state.world);
        t.state.world = gfx::Matrix();
        strokeWhat = &shapedPath;
    }
    if (shaped) {
        if (strokeWhat != &shapedPath) shapedPath = path;
        shapedPath.transform(unshape);
        strokeWhat = &shapedPath;
        t.state.world = gfx::Matrix::product(nib, t.state.world);
    }
    auto paint = brushPaint(*p->brush, brushWorld, *g);
    bool drawn;
    if (t.onImage()) {
        // The outline bounds the pixels an image takes back as well: it is made once for both.
        bool refused = false;
        const std::vector<gfx::Contour> outline =
            gfx::strokePathToDevice(*strokeWhat, style, t.state.world, gfx::kFillTolerance, &refused);
        if (!refused) t.mayTouchOutline(outline);
        const bool visible = !t.state.clip.intersect(t.surface.bounds()).empty() && t.surface.pixels;
        drawn = !refused || !visible;  // as gfx::strokePath, which makes no outline when nothing shows
        if (!refused) gfx::fillContours(t.surface, outline, gfx::FillMode::Winding, t.state, *paint);
    } else {
        drawn = gfx::strokePath(t.surface, *strokeWhat, style, t.state, *paint);
    }
    t.done(*g);
    // Past the flattening bound nothing is drawn, and the caller hears why, as for fills.
    return drawn ? Ok : OutOfMemory;
}

Status fillPath(GpGraphics* graphics, GpBrush* brush, const gfx::Path& path, gfx::FillMode mode) {
    if (!started()) return GdiplusNotInitialized;
    GpGraphics* g = lookup<GpGraphics>(graphics);
    GpBrush* b = lookup<GpBrush>(brush);
    if (!g || !b) return InvalidParameter;
    Target t;
    if (!t.resolve(*g)) return Ok;
    t.mayTouchFill(path, t.state.world);
    bool drawn;
    if (const auto* solid = dynamic_cast<const SolidFill*>(b)) {
        // The commonest fill, without a paint on the heap.
        gfx::SolidPaint paint(solid->color);
        drawn = gfx::fillPath(t.surface, path, mode, t.state, paint);
    } else {
        auto paint = brushPaint(*b, t.state.world, *g);
        drawn = gfx::fillPath(t.surface, path, mode, t.state, *paint);
    }
    t.done(*g);
    // Past the flattening bound nothing is drawn, and the caller hears why.
    return drawn ? Ok : OutOfMemory;
}

bool finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace gdip

namespace {

Status createGraphics(HDC hdc, HWND hwnd, GpGraphics** graphics) {
    if (!graphics) return InvalidParameter;
    *graphics = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    if (hdc && !win32::findDC(hdc)) return OutOfMemory;  // what the platform answers for a bad DC
    if (hwnd && !win32::findWindow(hwnd)) return OutOfMemory;
    if (!hdc && !hwnd) return OutOfMemory;
    auto* g = new GpGraphics();
    g->hdc = hdc;
    g->hwnd = hwnd;
    *graphics = g;
    return Ok;
}

gfx::RectF rectOf(REAL x, REAL y, REAL w, REAL h) { return gfx::RectF{x, y, w, h}; }

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreateFromHDC(HDC hdc, GpGraphics** graphics) { return createGraphics(hdc, nullptr, graphics); }

GpStatus WINGDIPAPI GdipCreateFromHWND(HWND hwnd, GpGraphics** graphics) { return createGraphics(nullptr, hwnd, graphics); }

GpStatus WINGDIPAPI GdipDeleteGraphics(GpGraphics* graphics) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g) return InvalidParameter;
    delete g;
    return Ok;
}

GpStatus WINGDIPAPI GdipGraphicsClear(GpGraphics* graphics, ARGB color) {
    if (!gdip::started()) return GdiplusNotInitialized;
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g) return InvalidParameter;
    gdip::Target t;
    if (!t.resolve(*g)) return Ok;
    // Clear replaces the pixels (no blending) inside the clip.
    gfx::fillClipped(t.surface, t.state.clip, gfx::premultiply(color), t.state.clipMask);
    t.done(*g);
    return Ok;
}

GpStatus WINGDIPAPI GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias8x8) return InvalidParameter;
    g->smoothing = mode;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !mode) return InvalidParameter;
    // The platform reports the default mode as the mode it stands for.
    *mode = g->smoothing == SmoothingModeDefault ? SmoothingModeNone : g->smoothing;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return InvalidParameter;
    g->pixelOffset = mode;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetPixelOffsetMode(GpGraphics* graphics, PixelOffsetMode* mode) {
    GpGraphics* g = lookup<GpGraphics>(graphics);
    if (!g || !mode) return InvalidParameter;
    *mode = g->pixelOffset;
    return Ok;
}

GpStatus WINGDIPAPI GdipDrawLine(GpGraphics* graphics, GpPen* pen, REAL x1, REAL y1, REAL x2, REAL y2) {
    if (!gdip::finite({x1, y1, x2, y2})) return InvalidParameter;
    gfx::Path path;
    path.addLine({x1, y1}, {x2, y2});
    return gdip::strokePath(graphics, pen, path);
}

GpStatus WINGDIPAPI GdipDrawLineI(GpGraphics* graphics, GpPen* pen, INT x1, INT y1, INT x2, INT y2) {
    return GdipDrawLine(graphics, pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2));
}

GpStatus WINGDIPAPI GdipDrawRectangle(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
    if (!gdip::finite({x, y, width, height})) return InvalidParameter;
    gfx::Path path;
    path.addRectangle(rectOf(x, y, width, height));
    return gdip::strokePath(graphics, pen, path);
}

GpStatus WINGDIPAPI GdipDrawRectangleI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
    return GdipDrawRectangle(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height) {
    if (!gdip::finite({x, y, width, height})) return InvalidParameter;
    gfx::Path path;
    path.addEllipse(rectOf(x, y, width, height));
    return gdip::strokePath(graphics, pen, path);
}

GpStatus WINGDIPAPI GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height) {
    return GdipDrawEllipse(graphics, pen, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    return gdip::strokePath(graphics, pen, p->path);
}

GpStatus WINGDIPAPI GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
    if (!gdip::finite({x, y, width, height})) return InvalidParameter;
    gfx::Path path;
    path.addRectangle(rectOf(x, y, width, height));
    return gdip::fillPath(graphics, brush, path, gfx::FillMode::Winding);
}

GpStatus WINGDIPAPI GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
    return GdipFillRectangle(graphics, brush, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height) {
    if (!gdip::finite({x, y, width, height})) return InvalidParameter;
    // Reused, so that filling ellipses by the thousand allocates nothing.
    thread_local gfx::Path path;
    path.reset();
    path.addEllipse(rectOf(x, y, width, height));
    return gdip::fillPath(graphics, brush, path, gfx::FillMode::Winding);
}

GpStatus WINGDIPAPI GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
    return GdipFillEllipse(graphics, brush, REAL(x), REAL(y), REAL(width), REAL(height));
}

GpStatus WINGDIPAPI GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path) {
    GpPath* p = lookup<GpPath>(path);
    if (!p) return InvalidParameter;
    return gdip::fillPath(graphics, brush, p->path, p->path.fillMode);
}

}  // extern "C"
