// The region object behind the flat interface, and what the region and clip calls share.
#pragma once

#include "api/objects.h"
#include "geometry/region.h"

struct GpRegion : gdip::Object {
    gfx::Region region;
};

namespace gdip {

inline bool validCombineMode(CombineMode mode) { return mode >= CombineModeReplace && mode <= CombineModeComplement; }

// `target` combined with `other` by a valid mode (Replace makes it `other`).
inline void combineRegion(gfx::Region& target, const gfx::Region& other, CombineMode mode) {
    if (mode == CombineModeReplace) target = other;
    else target.combine(other, gfx::RegionOp(mode));
}

}  // namespace gdip
