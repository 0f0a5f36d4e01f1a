/*
 * Changes the colours a paint produces, one pixel at a time. The factory either returns the paint
 * it was given or wraps it in one that lets the inner paint fill the caller's buffer and then
 * adjusts that buffer in place. The adjuster settles in its constructor what doesn't depend on the
 * pixel: a 256-entry tone table and the flags that let later calls skip work or report opacity.
 */
#include "paint/image_attributes.h"

#include <algorithm>
#include <cmath>

#include "paint/color.h"

namespace gfx {

namespace {

// A matrix that leaves alpha alone: its alpha column is (0, 0, 0, 1, 0).
bool alphaColumnIsIdentity(const ColorMatrix5& m) {
    return m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1 && m[4][3] == 0;
}

uint32_t toByte(double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// Rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 returns early
// because it would divide by zero, so such pixels are adjusted as transparent black. The cap at
// 255 keeps a channel larger than its alpha from spilling into its neighbour.
uint32_t unpremultiply(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
}

class AdjustedPaint final : public Paint {
public:
    AdjustedPaint(std::unique_ptr<Paint> inner, const ColorAdjustment& adjustment)
        : inner_(std::move(inner)), adjuster_(adjustment) {}

    void fetch(int x, int y, int len, uint32_t* out) override {
        inner_->fetch(x, y, len, out);
        adjuster_.apply(out, len);
    }
    // Both conditions are needed, since an opaque inner paint can still be given transparency by a
    // matrix, remap or colour key.
    bool isOpaque() const override { return inner_->isOpaque() && adjuster_.keepsAlpha(); }

private:
    std::unique_ptr<Paint> inner_;
    ColorAdjuster adjuster_;
};

}  // namespace

ColorAdjuster::ColorAdjuster(const ColorAdjustment& adjustment) : a_(adjustment) {
    if (a_.noOp) {
        a_.hasMatrix = a_.hasThreshold = a_.hasGamma = a_.hasColorKey = a_.hasOutputChannel = false;
        a_.remap.clear();
    }
    // With Alternate, grey pixels take their alpha from the second matrix, so both must leave it
    // alone.
    keepsAlpha_ = !a_.hasMatrix || (alphaColumnIsIdentity(a_.matrix) &&
                                    (a_.grayMode != GrayMode::Alternate || alphaColumnIsIdentity(a_.grayMatrix)));
    for (int c = 0; c < 256; ++c) {
        double v = c / 255.0;
        if (a_.hasGamma) v = std::pow(v, double(a_.gamma));
        uint32_t out = toByte(v);
        // Tests the value after gamma. At threshold 0.5, 127 (0.498) becomes 0 and 128 (0.502)
        // becomes 255.
        if (a_.hasThreshold) out = double(out) / 255.0 > double(a_.threshold) ? 255 : 0;
        tone_[size_t(c)] = uint8_t(out);
        toneIsIdentity_ &= out == uint32_t(c);
    }
    changesAny_ = a_.hasMatrix || !toneIsIdentity_ || !a_.remap.empty() || a_.hasColorKey || a_.hasOutputChannel;
    // A colour key makes pixels transparent; a remap may change alpha.
    keepsAlpha_ = keepsAlpha_ && !a_.hasColorKey;
    for (const auto& [from, to] : a_.remap) keepsAlpha_ = keepsAlpha_ && (from >> 24) == (to >> 24);
}

uint32_t ColorAdjuster::adjust(uint32_t c) const {
    for (const auto& [from, to] : a_.remap)
        if (c == from) {
            c = to;
            // Stopping here keeps a replacement from being replaced again by a later entry.
            break;
        }
    if (a_.hasColorKey) {
        auto within = [&](int shift) {
            const uint32_t v = (c >> shift) & 0xFF;
            return v >= ((a_.keyLow >> shift) & 0xFF) && v <= ((a_.keyHigh >> shift) & 0xFF);
        };
        // The key sees the remapped colour, and returning at once keeps a matrix from adding alpha
        // back.
        if (within(16) && within(8) && within(0)) return 0;
    }
    uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF, a = c >> 24;
    const bool grey = r == g && g == b;
    if (a_.hasMatrix && !(grey && a_.grayMode == GrayMode::Skip)) {
        const ColorMatrix5& m = grey && a_.grayMode == GrayMode::Alternate ? a_.grayMatrix : a_.matrix;
        const double v[4] = {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
        double out[4];
        for (int j = 0; j < 4; ++j)
            out[j] = v[0] * m[0][j] + v[1] * m[1][j] + v[2] * m[2][j] + v[3] * m[3][j] + m[4][j];
        r = toByte(out[0]), g = toByte(out[1]), b = toByte(out[2]), a = toByte(out[3]);
    }
    r = tone_[r], g = tone_[g], b = tone_[b];
    if (a_.hasOutputChannel) {
        // The ink of the plain conversion to cyan, magenta, yellow and black (black takes what
        // the three have in common), shown as the grey of a printed plate: 255 for no ink.
        const double k = 1 - std::max({r, g, b}) / 255.0;
        double ink = k;
        if (a_.channel != InkChannel::Black) {
            const uint32_t v = a_.channel == InkChannel::Cyan ? r : a_.channel == InkChannel::Magenta ? g : b;
            // For red 200, green 50, k is 55/255 and magenta ink (255 - 50 - 55) / 200 = 0.75,
            // shown as 64. Pure black has k = 1, which would divide by zero, so its coloured inks
            // count as none.
            ink = k < 1 ? (1 - v / 255.0 - k) / (1 - k) : 0;
        }
        r = g = b = toByte(1 - ink);
    }
    return a << 24 | r << 16 | g << 8 | b;
}

void ColorAdjuster::apply(uint32_t* pixels, int count) const {
    if (!changesAny_) return;
    for (int i = 0; i < count; ++i) pixels[i] = premultiply(adjust(unpremultiply(pixels[i])));
}

std::unique_ptr<Paint> makeAdjustedPaint(std::unique_ptr<Paint> inner, const ColorAdjustment& adjustment) {
    // Goes by which adjustments are switched on, not their values, so an identity matrix still
    // gets a wrapper.
    if (!adjustment.changesColours()) return inner;
    return std::make_unique<AdjustedPaint>(std::move(inner), adjustment);
}

}  // namespace gfx
