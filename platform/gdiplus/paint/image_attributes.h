// Colour adjustments of drawn images: what an image-attributes object does to every pixel of an
// image before it is composited. A paint that fetches the image's rows passes them through the
// adjustment, so it works for any transform and clip the image is drawn with.
#pragma once

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "paint/paint.h"
#include "paint/wrap.h"

namespace gfx {

// 5 by 5, rows by columns. A colour is the row vector (red, green, blue, alpha, 1) with each
// component in 0..1; column j of the matrix gives the new component j, and the fifth row holds
// what is added. Results are clamped to 0..1.
using ColorMatrix5 = std::array<std::array<float, 5>, 5>;

// How grey pixels (red = green = blue) go through the matrix: like every other pixel, not at
// all, or through a second matrix of their own.
enum class GrayMode { Adjust, Skip, Alternate };

// The ink whose amount SetOutputChannel shows, as a grey level (more ink, darker).
enum class InkChannel { Cyan, Magenta, Yellow, Black };

struct ColorAdjustment {
    bool noOp = false;  // every adjustment below is off
    // Exact straight ARGB colours replaced by others; the first entry that matches applies.
    std::vector<std::pair<uint32_t, uint32_t>> remap;
    // Pixels whose red, green and blue each lie within the key's low and high (inclusive) become
    // fully transparent; alpha is not compared.
    bool hasColorKey = false;
    uint32_t keyLow = 0, keyHigh = 0;
    bool hasMatrix = false;
    ColorMatrix5 matrix{};
    ColorMatrix5 grayMatrix{};
    GrayMode grayMode = GrayMode::Adjust;
    bool hasThreshold = false;
    float threshold = 0.5f;  // a component above threshold x 255 becomes 255, any other 0
    bool hasGamma = false;
    float gamma = 1.0f;  // each component c in 0..1 becomes c ^ gamma
    bool hasOutputChannel = false;
    InkChannel channel = InkChannel::Cyan;

    // True when some adjustment is set (a no-op counts: it stands for this category).
    bool isSet() const { return noOp || changes(); }
    // True when drawing through it changes some colour.
    bool changesColours() const { return !noOp && changes(); }

private:
    bool changes() const { return hasMatrix || hasThreshold || hasGamma || !remap.empty() || hasColorKey || hasOutputChannel; }
};

// How an image is sampled beyond its edges when it is drawn through image attributes: tiled or
// mirrored by `mode`, or with Clamp, the `color` (straight ARGB) outside. `clamp` is kept as the
// caller gave it. The image-drawing code reads this; the attributes object only keeps it.
struct ImageWrap {
    WrapMode mode = WrapMode::Clamp;
    uint32_t color = 0;
    bool clamp = false;
};

// Adjusts premultiplied pixels in place. Each pixel is taken to straight colour, through the
// remap table, the colour key, the matrix, then gamma, then threshold (so a threshold always
// leaves only 0 and 255), then the output channel, and back. Matrix arithmetic is done in double precision and rounded to the nearest 8-bit value.
class ColorAdjuster {
public:
    explicit ColorAdjuster(const ColorAdjustment& adjustment);
    void apply(uint32_t* pixels, int count) const;
    // Alpha comes out as it went in.
    bool keepsAlpha() const { return keepsAlpha_; }

private:
    uint32_t adjust(uint32_t straight) const;

    ColorAdjustment a_;
    std::array<uint8_t, 256> tone_{};  // gamma, then threshold, for one 8-bit component
    bool toneIsIdentity_ = true;
    bool changesAny_ = false;
    bool keepsAlpha_ = true;
};

// `inner`'s colours through the adjustment.
std::unique_ptr<Paint> makeAdjustedPaint(std::unique_ptr<Paint> inner, const ColorAdjustment& adjustment);

}  // namespace gfx
