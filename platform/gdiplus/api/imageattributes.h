// Image-attributes objects: one set of colour adjustments per category of what is drawn.
#pragma once

#include "api/objects.h"
#include "paint/image_attributes.h"

struct GpImageAttributes : gdip::Object {
    gfx::ColorAdjustment categories[Gdiplus::ColorAdjustTypeCount];
    // How drawn images are sampled beyond their edges (one for all categories).
    gfx::ImageWrap wrap;

    // What applies to one category: its own adjustments when anything is set in it (a no-op
    // included), else the default category's.
    const gfx::ColorAdjustment& forCategory(Gdiplus::ColorAdjustType type) const {
        const auto& own = categories[type];
        return own.isSet() ? own : categories[Gdiplus::ColorAdjustTypeDefault];
    }
    // What applies when an image is drawn.
    const gfx::ColorAdjustment& forBitmaps() const { return forCategory(Gdiplus::ColorAdjustTypeBitmap); }
};
