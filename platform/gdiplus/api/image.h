// Image objects behind GpImage: a decoded image in its own pixel format.
#pragma once

#include "api/objects.h"
#include "image/image.h"

struct GpImage : gdip::Object {
    img::Image image;
};

namespace gdip {

// The flat interface's status for an image loading or decoding result.
Status imageStatus(img::Status status);

}  // namespace gdip
