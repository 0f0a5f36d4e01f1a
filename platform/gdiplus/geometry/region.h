// Regions: areas of the plane built exactly from rectangles and paths by set operations.
//
// A region is a tree: leaves are the empty set, the whole plane, a rectangle or a path (filled by
// its own fill mode), and inner nodes combine two regions. Nothing is rasterised when a region is
// made or combined, so a region transformed by a rotation is the rotated shapes themselves and
// stays exact; raster/region_raster.h turns a region into pixels under a given matrix. Children
// are shared and never changed, so copying a region is cheap.
//
// The tree is also the region's binary form (serialize/parse): a header, then the nodes in
// prefix order, as region records are stored in metafiles.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/matrix.h"
#include "geometry/path.h"
#include "geometry/types.h"

namespace gfx {

// The set operations, numbered as the binary form numbers its combine nodes.
enum class RegionOp : uint32_t {
    Intersect = 1,
    Union = 2,
    Xor = 3,
    Exclude = 4,     // the left region less the right one
    Complement = 5,  // the right region less the left one
};

// Whether a point is in the combination, given whether it is in each side.
inline bool combined(bool inLeft, bool inRight, RegionOp op) {
    switch (op) {
        case RegionOp::Intersect: return inLeft && inRight;
        case RegionOp::Union: return inLeft || inRight;
        case RegionOp::Xor: return inLeft != inRight;
        case RegionOp::Exclude: return inLeft && !inRight;
        case RegionOp::Complement: return inRight && !inLeft;
    }
    return false;
}

// The whole plane stands for this rectangle where a size has to be given (bounds, scans).
constexpr float kInfiniteOrigin = -4194304.0f;  // -2^22
constexpr float kInfiniteSize = 8388608.0f;     // 2^23

struct Region {
    enum class Kind { Empty, Infinite, Rect, Path, Combine };

    Kind kind = Kind::Infinite;
    RectF rect;  // Kind::Rect, width and height never negative
    Path path;   // Kind::Path
    RegionOp op = RegionOp::Intersect;              // Kind::Combine
    std::shared_ptr<const Region> left, right;     // Kind::Combine

    static Region empty();
    static Region infinite();
    static Region fromRect(const RectF& r);  // a rectangle with a negative size is normalised
    static Region fromPath(const Path& p);

    // This region becomes `this op other`. Combinations whose result is plainly one of the two
    // operands, the empty set or the plane (an intersection with the plane, a union with the
    // empty set, ...) are not stored as nodes.
    void combine(const Region& other, RegionOp op);

    // Maps the region through `m`: rectangles stay rectangles under scales and translations and
    // become four-point paths otherwise; the plane and the empty set stay as they are.
    void transform(const Matrix& m);
    void translate(float dx, float dy) { transform(Matrix(1, 0, 0, 1, dx, dy)); }

    // A rectangle holding the region (not always the smallest one: an exclusion keeps the bounds
    // of what it was taken from). The plane gives the infinite rectangle, the empty set zeros.
    RectF bounds() const;

    // Whether the point lies inside, with the rasterizer's rules: a rectangle holds its left and
    // top edges but not its right and bottom ones; a path holds what its fill mode fills.
    bool contains(PointF p) const;

    // True when the tree has a path leaf (its pixels then depend on anti-aliasing).
    bool hasPath() const;

    // The binary form, and back. parse refuses (nullopt) anything malformed: a wrong version or
    // node type, a count that disagrees, a size past the end, a path with bad types.
    std::vector<uint8_t> serialize() const;
    static std::optional<Region> parse(const uint8_t* data, size_t size);
};

}  // namespace gfx
