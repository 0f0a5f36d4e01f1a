#include "paint/texture.h"

#include <algorithm>
#include <cmath>

#include "paint/solid.h"

namespace gfx {

namespace {

int64_t floorMod(int64_t k, int64_t n) {
    const int64_t m = k % n;
    return m < 0 ? m + n : m;
}

// A pixel's sample point can fall exactly on the border between two texels (at the default pixel
// offset, pixel i of an untransformed texture samples at i). Nudging the sample point a little
// towards +x, +y in device space picks the texel the pixel's own area lies in: texel i there, as
// everyone expects, and the right one too when the texture is mirrored or turned. It stays below
// any visible shift.
constexpr double kSampleBias = 1.0 / 1024;

// The texel coordinate along one axis for an integer position k, per wrap policy; -1 is outside.
struct TileAxis {
    static int64_t map(int64_t k, int64_t n) { return floorMod(k, n); }
    // out[0 .. len-1] = texels of positions k .. k+len-1 along a row of the image.
    static void copy(const uint32_t* row, int64_t n, int64_t k, int len, uint32_t* out) {
        int64_t u = floorMod(k, n);
        while (len > 0) {
            const int count = int(std::min<int64_t>(n - u, len));
            std::copy(row + u, row + u + count, out);
            out += count;
            len -= count;
            u = 0;
        }
    }
};

struct FlipAxis {
    static int64_t map(int64_t k, int64_t n) {
        const int64_t m = floorMod(k, 2 * n);
        return m < n ? m : 2 * n - 1 - m;
    }
    static void copy(const uint32_t* row, int64_t n, int64_t k, int len, uint32_t* out) {
        int64_t m = floorMod(k, 2 * n);
        while (len > 0) {
            if (m < n) {
                const int count = int(std::min<int64_t>(n - m, len));
                std::copy(row + m, row + m + count, out);
                out += count;
                len -= count;
                m += count;
            } else {  // a mirrored copy: texels n-1 .. 0
                const int count = int(std::min<int64_t>(2 * n - m, len));
                const uint32_t* from = row + (2 * n - 1 - m);
                for (int i = 0; i < count; ++i) out[i] = from[-i];
                out += count;
                len -= count;
                m = 0;
            }
        }
    }
};

struct ClampAxis {
    static int64_t map(int64_t k, int64_t n) { return k >= 0 && k < n ? k : -1; }
    static void copy(const uint32_t* row, int64_t n, int64_t k, int len, uint32_t* out) {
        for (int i = 0; i < len; ++i, ++k) out[i] = k >= 0 && k < n ? row[k] : 0;
    }
};

// Positions far outside any sensible drawing are held to a range where the arithmetic is exact.
int64_t floorToInt(double v) { return int64_t(std::floor(std::clamp(v, -4e15, 4e15))); }

// The texture under a translation by whole texels: every row is a run of straight copies.
template <typename X, typename Y>
class AlignedTexture final : public Paint {
public:
    AlignedTexture(std::shared_ptr<const Pixmap> image, int64_t ox, int64_t oy, bool opaque)
        : image_(std::move(image)), ox_(ox), oy_(oy), opaque_(opaque) {}

    void fetch(int x, int y, int len, uint32_t* out) override {
        const int64_t ty = Y::map(y + oy_, image_->height);
        if (ty < 0) {
            std::fill(out, out + len, 0u);
            return;
        }
        X::copy(image_->row(int(ty)), image_->width, x + ox_, len, out);
    }
    bool isOpaque() const override { return opaque_; }

private:
    std::shared_ptr<const Pixmap> image_;
    int64_t ox_, oy_;
    bool opaque_;
};

// Any other transform: each pixel's sample point maps back to its nearest texel.
template <typename X, typename Y>
class MappedTexture final : public Paint {
public:
    MappedTexture(std::shared_ptr<const Pixmap> image, const Matrix& deviceToBrush, bool opaque)
        : image_(std::move(image)), m_(deviceToBrush), opaque_(opaque) {}

    void fetch(int x, int y, int len, uint32_t* out) override {
        const int64_t w = image_->width, h = image_->height;
        const double px = x + kSampleBias, py = y + kSampleBias;
        double sx = double(m_.m11) * px + double(m_.m21) * py + m_.dx;
        double sy = double(m_.m12) * px + double(m_.m22) * py + m_.dy;
        for (int i = 0; i < len; ++i, sx += m_.m11, sy += m_.m12) {
            const int64_t tx = X::map(floorToInt(sx), w), ty = Y::map(floorToInt(sy), h);
            out[i] = tx < 0 || ty < 0 ? 0 : image_->row(int(ty))[tx];
        }
    }
    bool isOpaque() const override { return opaque_; }

private:
    std::shared_ptr<const Pixmap> image_;
    Matrix m_;
    bool opaque_;
};

template <typename X, typename Y>
std::unique_ptr<Paint> make(std::shared_ptr<const Pixmap> image, const Matrix& inverse, bool opaque) {
    const bool translationOnly = inverse.m11 == 1 && inverse.m22 == 1 && inverse.m12 == 0 && inverse.m21 == 0;
    if (translationOnly)
        return std::make_unique<AlignedTexture<X, Y>>(std::move(image), floorToInt(inverse.dx + kSampleBias),
                                                      floorToInt(inverse.dy + kSampleBias), opaque);
    return std::make_unique<MappedTexture<X, Y>>(std::move(image), inverse, opaque);
}

}  // namespace

std::unique_ptr<Paint> makeTexturePaint(std::shared_ptr<const Pixmap> image, const Matrix& brushToDevice,
                                        WrapMode wrap) {
    Matrix inverse = brushToDevice;
    if (!image || image->empty() || !inverse.invert()) return std::make_unique<SolidPaint>(0);
    const bool opaque = image->opaque && wrap != WrapMode::Clamp;
    switch (wrap) {
        case WrapMode::Tile: return make<TileAxis, TileAxis>(std::move(image), inverse, opaque);
        case WrapMode::FlipX: return make<FlipAxis, TileAxis>(std::move(image), inverse, opaque);
        case WrapMode::FlipY: return make<TileAxis, FlipAxis>(std::move(image), inverse, opaque);
        case WrapMode::FlipXY: return make<FlipAxis, FlipAxis>(std::move(image), inverse, opaque);
        case WrapMode::Clamp: break;
    }
    return make<ClampAxis, ClampAxis>(std::move(image), inverse, opaque);
}

}  // namespace gfx
