// Texture brushes: an image repeated from the world origin with a wrap mode.
#include "api/brushes.h"
#include "api/image.h"
#include "paint/texture.h"

using namespace Gdiplus;
using gdip::lookup;

namespace gdip {

std::unique_ptr<GpBrush> TextureFill::clone() const {
    auto c = std::make_unique<TextureFill>();
    c->image = image;
    c->wrap = wrap;
    c->transform = transform;
    return c;
}

std::unique_ptr<gfx::Paint> TextureFill::makePaint(const gfx::Matrix& world) const {
    return gfx::makeTexturePaint(image, gfx::Matrix::product(transform, world), gfx::WrapMode(wrap));
}

std::unique_ptr<gfx::Paint> brushPaint(const GpBrush& brush, const gfx::Matrix& world, const GpGraphics& g) {
    if (const auto* texture = dynamic_cast<const TextureFill*>(&brush))
        return gfx::makeTexturePaint(texture->image, gfx::Matrix::product(texture->transform, world),
                                     gfx::WrapMode(texture->wrap), filterOf(g.interpolation));
    return brush.makePaintWithOrigin(world, g.renderingOriginX, g.renderingOriginY);
}

}  // namespace gdip

namespace {

bool validWrap(WrapMode wrap) { return wrap >= WrapModeTile && wrap <= WrapModeClamp; }

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreateTexture(GpImage* image, WrapMode wrapMode, GpTexture** texture) {
    if (!texture) return InvalidParameter;
    *texture = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    GpImage* source = lookup<GpImage>(image);
    if (!source || !validWrap(wrapMode)) return InvalidParameter;
    auto* b = new gdip::TextureFill();
    // The image's own premultiplied pixels, converted once and shared: the brush keeps them as
    // they are now, whatever is done to the image later, without a copy per brush.
    b->image = source->pixmap();
    b->wrap = wrapMode;
    *texture = b;
    return Ok;
}

GpStatus WINGDIPAPI GdipSetTextureWrapMode(GpTexture* brush, WrapMode wrapMode) {
    auto* b = lookup<gdip::TextureFill>(brush);
    if (!b || !validWrap(wrapMode)) return InvalidParameter;
    b->wrap = wrapMode;
    return Ok;
}

GpStatus WINGDIPAPI GdipGetTextureWrapMode(GpTexture* brush, WrapMode* wrapMode) {
    auto* b = lookup<gdip::TextureFill>(brush);
    if (!b || !wrapMode) return InvalidParameter;
    *wrapMode = b->wrap;
    return Ok;
}

}  // extern "C"
