// Colour adjustments of drawn images: what an image-attributes object does to every pixel of an
// image before it is composited. A paint that fetches the image's rows passes them through the
// adjustment, so it works for any transform and clip the image is drawn with.
#pragma once

#include <array>
#include <memory>

#include "paint/paint.h"

namespace gfx {

// 5 by 5, rows by columns. A colour is the row vector (red, green, blue, alpha, 1) with each
// component in 0..1; column j of the matrix gives the new component j, and the fifth row holds
// what is added. Results are clamped to 0..1.
using ColorMatrix5 = std::array<std::array<float, 5>, 5>;

// How grey pixels (red = green = blue) go through the matrix: like every other pixel, not at
// all, or through a second matrix of their own.
enum class GrayMode { Adjust, Skip, Alternate };

struct ColorAdjustment {
    bool noOp = false;  // every adjustment below is off
    bool hasMatrix = false;
    ColorMatrix5 matrix{};
    ColorMatrix5 grayMatrix{};
    GrayMode grayMode = GrayMode::Adjust;
    bool hasThreshold = false;
    float threshold = 0.5f;  // a component above threshold x 255 becomes 255, any other 0
    bool hasGamma = false;
    float gamma = 1.0f;  // each component c in 0..1 becomes c ^ gamma

    // True when some adjustment is set (a no-op counts: it stands for this category).
    bool isSet() const { return noOp || hasMatrix || hasThreshold || hasGamma; }
    // True when drawing through it changes some colour.
    bool changesColours() const { return !noOp && (hasMatrix || hasThreshold || hasGamma); }
};

// Adjusts premultiplied pixels in place. Each pixel is taken to straight colour, through the
// matrix, then gamma, then threshold (last, so a threshold always leaves only 0 and 255), and
// back. Matrix arithmetic is done in double precision and rounded to the nearest 8-bit value.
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
    bool keepsAlpha_ = true;
};

// `inner`'s colours through the adjustment.
std::unique_ptr<Paint> makeAdjustedPaint(std::unique_ptr<Paint> inner, const ColorAdjustment& adjustment);

}  // namespace gfx
