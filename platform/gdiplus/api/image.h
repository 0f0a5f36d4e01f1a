// Image objects behind GpImage: a decoded image in its own pixel format.
#pragma once

#include <memory>

#include "api/objects.h"
#include "image/image.h"

struct GpImage : gdip::Object {
    img::Image image;

    // The pixels premultiplied, for drawing: made when first asked for and kept until changed()
    // says `image` was altered, so repainting an unchanged image converts nothing.
    std::shared_ptr<const gfx::Pixmap> pixmap() {
        if (!cachedPixmap) cachedPixmap = std::make_shared<const gfx::Pixmap>(img::toPixmap(image));
        return cachedPixmap;
    }
    void changed() { cachedPixmap.reset(); }

private:
    std::shared_ptr<const gfx::Pixmap> cachedPixmap;
};

namespace gdip {

// The flat interface's status for an image loading or decoding result.
Status imageStatus(img::Status status);

}  // namespace gdip
