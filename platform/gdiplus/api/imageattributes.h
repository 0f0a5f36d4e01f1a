// Image-attributes objects: one set of colour adjustments per category of what is drawn.
#pragma once

#include "api/objects.h"
#include "paint/image_attributes.h"

struct GpImageAttributes : gdip::Object {
    gfx::ColorAdjustment categories[Gdiplus::ColorAdjustTypeCount];

    // What applies when an image is drawn: the bitmap category when anything is set in it
    // (a no-op included), else the default category.
    const gfx::ColorAdjustment& forBitmaps() const {
        const auto& bitmap = categories[Gdiplus::ColorAdjustTypeBitmap];
        return bitmap.isSet() ? bitmap : categories[Gdiplus::ColorAdjustTypeDefault];
    }
};
