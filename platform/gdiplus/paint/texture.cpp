#include "paint/texture.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "paint/solid.h"

namespace gfx {

namespace {

int64_t floorMod(int64_t k, int64_t n) {
    // Every row of a tiled fill asks this once or twice: the common cases skip the 64-bit
    // division, which costs several times a 32-bit one.
    if (uint64_t(k) < uint64_t(n)) return k;
    if (k >= INT32_MIN && k <= INT32_MAX && n <= INT32_MAX) {
        const int32_t m = int32_t(k) % int32_t(n);
        return m < 0 ? m + n : m;
    }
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

// Clamp for the blended filters of a drawn image: the edge texels repeat outward.
struct EdgeAxis {
    static int64_t map(int64_t k, int64_t n) { return std::clamp<int64_t>(k, 0, n - 1); }
    static void copy(const uint32_t* row, int64_t n, int64_t k, int len, uint32_t* out) {
        for (int i = 0; i < len; ++i, ++k) out[i] = row[map(k, n)];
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

// Keys' cubic convolution weights (a = -0.5) for the four taps around a point `t` (0 <= t < 1)
// past the second tap.
void cubicWeights(double t, double w[4]) {
    constexpr double a = -0.5;
    auto near = [](double x) { return ((a + 2) * x - (a + 3)) * x * x + 1; };          // |x| <= 1
    auto far = [](double x) { return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a; };     // 1 < |x| < 2
    w[0] = far(1 + t), w[1] = near(t), w[2] = near(1 - t), w[3] = far(2 - t);
}

// The blended filters: each pixel's centre maps back to the image, where texel (i, j) has its
// centre at (i + 0.5, j + 0.5), and the texels around that point are weighted. Taps beyond the
// image go through the wrap policy (-1 there: transparent).
template <typename X, typename Y>
class FilteredTexture final : public Paint {
public:
    FilteredTexture(std::shared_ptr<const Pixmap> image, const Matrix& deviceToBrush, bool cubic, bool opaque)
        : image_(std::move(image)), m_(deviceToBrush), cubic_(cubic), opaque_(opaque) {}

    void fetch(int x, int y, int len, uint32_t* out) override {
        const double px = x + 0.5, py = y + 0.5;
        double sx = double(m_.m11) * px + double(m_.m21) * py + m_.dx - 0.5;
        double sy = double(m_.m12) * px + double(m_.m22) * py + m_.dy - 0.5;
        for (int i = 0; i < len; ++i, sx += m_.m11, sy += m_.m12) out[i] = cubic_ ? bicubic(sx, sy) : bilinear(sx, sy);
    }
    bool isOpaque() const override { return opaque_; }

private:
    uint32_t texel(int64_t tx, int64_t ty) const {
        tx = X::map(tx, image_->width), ty = Y::map(ty, image_->height);
        return tx < 0 || ty < 0 ? 0 : image_->row(int(ty))[tx];
    }
    // Weighted sums of premultiplied channels, rounded and kept premultiplied (no channel above
    // alpha) where negative cubic lobes overshoot.
    static uint32_t pack(const double sum[4]) {
        uint32_t c[4];
        for (int k = 0; k < 4; ++k) c[k] = uint32_t(std::clamp(std::lround(sum[k]), 0L, 255L));
        for (int k = 0; k < 3; ++k) c[k] = std::min(c[k], c[3]);
        return c[3] << 24 | c[2] << 16 | c[1] << 8 | c[0];
    }
    uint32_t bilinear(double u, double v) const {
        const double fu = std::floor(std::clamp(u, -4e15, 4e15)), fv = std::floor(std::clamp(v, -4e15, 4e15));
        const double tu = u - fu, tv = v - fv;
        const int64_t x0 = int64_t(fu), y0 = int64_t(fv);
        // Exactly on a texel centre (every pixel of an image drawn at its size): that texel.
        if (tu == 0 && tv == 0) return texel(x0, y0);
        const double w[4] = {(1 - tu) * (1 - tv), tu * (1 - tv), (1 - tu) * tv, tu * tv};
        const uint32_t t[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
        double sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) sum[k] += w[i] * double((t[i] >> (8 * k)) & 0xFF);
        return pack(sum);
    }
    uint32_t bicubic(double u, double v) const {
        const double fu = std::floor(std::clamp(u, -4e15, 4e15)), fv = std::floor(std::clamp(v, -4e15, 4e15));
        const int64_t x0 = int64_t(fu), y0 = int64_t(fv);
        if (u == fu && v == fv) return texel(x0, y0);
        double wu[4], wv[4];
        cubicWeights(u - fu, wu);
        cubicWeights(v - fv, wv);
        double sum[4] = {0, 0, 0, 0};
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                const uint32_t t = texel(x0 - 1 + i, y0 - 1 + j);
                const double w = wu[i] * wv[j];
                for (int k = 0; k < 4; ++k) sum[k] += w * double((t >> (8 * k)) & 0xFF);
            }
        return pack(sum);
    }

    std::shared_ptr<const Pixmap> image_;
    Matrix m_;
    bool cubic_;
    bool opaque_;
};

// The image averaged over blocks of fx x fy texels (the last ones partial), for the high-quality
// filters when the image is drawn at less than half its size.
std::shared_ptr<const Pixmap> boxReduce(const Pixmap& image, int fx, int fy) {
    auto out = std::make_shared<Pixmap>();
    out->width = int((int64_t(image.width) + fx - 1) / fx);
    out->height = int((int64_t(image.height) + fy - 1) / fy);
    out->opaque = image.opaque;
    out->pixels.resize(size_t(out->width) * size_t(out->height));
    for (int by = 0; by < out->height; ++by)
        for (int bx = 0; bx < out->width; ++bx) {
            uint64_t sum[4] = {0, 0, 0, 0}, count = 0;
            for (int y = by * fy; y < std::min(image.height, (by + 1) * fy); ++y)
                for (int x = bx * fx; x < std::min(image.width, (bx + 1) * fx); ++x, ++count) {
                    const uint32_t p = image.row(y)[x];
                    for (int k = 0; k < 4; ++k) sum[k] += (p >> (8 * k)) & 0xFF;
                }
            uint32_t c = 0;
            for (int k = 0; k < 4; ++k) c |= uint32_t((sum[k] + count / 2) / count) << (8 * k);
            out->pixels[size_t(by) * size_t(out->width) + size_t(bx)] = c;
        }
    return out;
}

bool isInteger(double v) { return v == std::floor(v); }

template <typename X, typename Y>
std::unique_ptr<Paint> make(std::shared_ptr<const Pixmap> image, const Matrix& inverse, bool opaque, Filter filter) {
    const bool translationOnly = inverse.m11 == 1 && inverse.m22 == 1 && inverse.m12 == 0 && inverse.m21 == 0;
    // Nearest texels under any translation, and every filter under a whole-pixel one, are the
    // texels themselves, copied row by row.
    if (translationOnly && (filter == Filter::Nearest || (isInteger(inverse.dx) && isInteger(inverse.dy))))
        return std::make_unique<AlignedTexture<X, Y>>(std::move(image), floorToInt(inverse.dx + kSampleBias),
                                                      floorToInt(inverse.dy + kSampleBias), opaque);
    if (filter == Filter::Nearest) return std::make_unique<MappedTexture<X, Y>>(std::move(image), inverse, opaque);
    Matrix m = inverse;
    if (filter == Filter::HighQualityBilinear || filter == Filter::HighQualityBicubic) {
        // Texels per device pixel along each image axis: the lengths of the rows of the device to
        // image map's linear part, as the image's x and y move with a step of the device.
        const double perX = std::hypot(double(m.m11), double(m.m21)), perY = std::hypot(double(m.m12), double(m.m22));
        const int fx = int(std::clamp(std::floor(perX), 1.0, double(image->width)));
        const int fy = int(std::clamp(std::floor(perY), 1.0, double(image->height)));
        if (fx > 1 || fy > 1) {
            image = boxReduce(*image, fx, fy);
            m.m11 /= float(fx), m.m21 /= float(fx), m.dx /= float(fx);
            m.m12 /= float(fy), m.m22 /= float(fy), m.dy /= float(fy);
        }
    }
    const bool cubic = filter == Filter::Bicubic || filter == Filter::HighQualityBicubic;
    return std::make_unique<FilteredTexture<X, Y>>(std::move(image), m, cubic, opaque);
}

}  // namespace

std::unique_ptr<Paint> makeTexturePaint(std::shared_ptr<const Pixmap> image, const Matrix& brushToDevice,
                                        WrapMode wrap, Filter filter) {
    Matrix inverse = brushToDevice;
    if (!image || image->empty() || !inverse.invert()) return std::make_unique<SolidPaint>(0);
    const bool opaque = image->opaque && wrap != WrapMode::Clamp;
    switch (wrap) {
        case WrapMode::Tile: return make<TileAxis, TileAxis>(std::move(image), inverse, opaque, filter);
        case WrapMode::FlipX: return make<FlipAxis, TileAxis>(std::move(image), inverse, opaque, filter);
        case WrapMode::FlipY: return make<TileAxis, FlipAxis>(std::move(image), inverse, opaque, filter);
        case WrapMode::FlipXY: return make<FlipAxis, FlipAxis>(std::move(image), inverse, opaque, filter);
        case WrapMode::Clamp: break;
    }
    return make<ClampAxis, ClampAxis>(std::move(image), inverse, opaque, filter);
}

std::unique_ptr<Paint> makeImagePaint(std::shared_ptr<const Pixmap> image, const Matrix& imageToDevice, Filter filter) {
    if (filter == Filter::Nearest) return makeTexturePaint(std::move(image), imageToDevice, WrapMode::Clamp, filter);
    Matrix inverse = imageToDevice;
    if (!image || image->empty() || !inverse.invert()) return std::make_unique<SolidPaint>(0);
    // The taps never leave the image, so an opaque image paints opaque pixels.
    const bool opaque = image->opaque;
    return make<EdgeAxis, EdgeAxis>(std::move(image), inverse, opaque, filter);
}

}  // namespace gfx
