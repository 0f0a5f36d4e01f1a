// Image attributes: the colour adjustments applied to an image while it is drawn.
#pragma once

#include "gdiplusbase.h"

namespace Gdiplus {

// Holds one native set of colour adjustments and changes it through GDI+'s flat functions. Most
// settings come as a Set and Clear pair over a single native call, told apart by an enable
// argument of TRUE or FALSE. They are kept per ColorAdjustType, so a Clear must name the same type
// as the Set it undoes. Graphics is a friend and can reach the native object directly.
class Graphics;

class ImageAttributes : public GdiplusWrapper {
public:
    ImageAttributes() { lastResult = GdipCreateImageAttributes(&nativeImageAttr); }
    ~ImageAttributes() { GdipDisposeImageAttributes(nativeImageAttr); }
    // Two wrappers of one native object would both dispose of it, so copying is left to Clone.
    ImageAttributes(const ImageAttributes&) = delete;
    ImageAttributes& operator=(const ImageAttributes&) = delete;

    // A wrapper comes back even when the native clone fails, so check its status; the caller
    // deletes it.
    ImageAttributes* Clone() const {
        GpImageAttributes* clone = nullptr;
        SetStatus(GdipCloneImageAttributes(nativeImageAttr, &clone));
        // Read after SetStatus, so the new object starts with the status recorded on this one.
        return new ImageAttributes(clone, lastResult);
    }

    // Switches adjustment off for the type without discarding its settings; ClearNoOp brings them
    // back into force.
    Status SetNoOp(ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, TRUE));
    }
    Status ClearNoOp(ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesNoOp(nativeImageAttr, type, FALSE));
    }
    Status SetColorMatrix(const ColorMatrix* colorMatrix, ColorMatrixFlags mode = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault) {
        // The null is the separate grey matrix; a mode that needs one has to go through
        // SetColorMatrices.
        return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, TRUE, colorMatrix, nullptr, mode));
    }
    Status SetColorMatrices(const ColorMatrix* colorMatrix, const ColorMatrix* grayMatrix,
                            ColorMatrixFlags mode = ColorMatrixFlagsDefault, ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, TRUE, colorMatrix, grayMatrix, mode));
    }
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault) {
        // With FALSE the matrices and mode are mere fillers, as are the zero and null values in
        // the other Clear methods.
        return SetStatus(GdipSetImageAttributesColorMatrix(nativeImageAttr, type, FALSE, nullptr, nullptr,
                                                           ColorMatrixFlagsDefault));
    }
    // The threshold is a fraction of full intensity. At 0.5 the cut lies at 127.5, so a channel of
    // 200 becomes 255 and one of 100 becomes 0.
    Status SetThreshold(REAL threshold, ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, TRUE, threshold));
    }
    Status ClearThreshold(ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesThreshold(nativeImageAttr, type, FALSE, 0.0f));
    }
    Status SetGamma(REAL gamma, ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, TRUE, gamma));
    }
    Status ClearGamma(ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesGamma(nativeImageAttr, type, FALSE, 0.0f));
    }

    // Pixels whose red, green and blue each lie between the two colours' are not drawn.
    Status SetColorKey(const Color& colorLow, const Color& colorHigh, ColorAdjustType type = ColorAdjustTypeDefault) {
        // All three channels must be in range: with a low of (0, 0, 0) and a high of (10, 10, 10),
        // a pixel of (5, 5, 5) is left out but (5, 5, 11) is drawn.
        return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, TRUE, colorLow.GetValue(),
                                                         colorHigh.GetValue()));
    }
    Status ClearColorKey(ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesColorKeys(nativeImageAttr, type, FALSE, 0, 0));
    }
    // mapSize counts the ColorMap entries, not bytes.
    Status SetRemapTable(UINT mapSize, const ColorMap* map, ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, TRUE, mapSize, map));
    }
    Status ClearRemapTable(ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesRemapTable(nativeImageAttr, type, FALSE, 0, nullptr));
    }
    Status SetOutputChannel(ColorChannelFlags channelFlags, ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesOutputChannel(nativeImageAttr, type, TRUE, channelFlags));
    }
    Status ClearOutputChannel(ColorAdjustType type = ColorAdjustTypeDefault) {
        return SetStatus(GdipSetImageAttributesOutputChannel(nativeImageAttr, type, FALSE, ColorChannelFlagsLast));
    }
    // Takes no adjust type, unlike the other setters. The colour matters for the clamp wrap mode,
    // where it fills the area outside the image.
    Status SetWrapMode(WrapMode wrap, const Color& color = Color(), BOOL clamp = FALSE) {
        return SetStatus(GdipSetImageAttributesWrapMode(nativeImageAttr, wrap, color.GetValue(), clamp));
    }

protected:
    // Adopts a native object that already exists; the destructor will dispose of it.
    ImageAttributes(GpImageAttributes* attributes, Status status) : nativeImageAttr(attributes) { lastResult = status; }

    GpImageAttributes* nativeImageAttr = nullptr;

    friend class Graphics;
};

}  // namespace Gdiplus
