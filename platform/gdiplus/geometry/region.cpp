/*
 * Builds regions as trees of shapes joined by set operations, answers questions about them, and
 * converts them to and from a flat byte form. Combining first looks for results that need no node
 * and otherwise hangs both operands under a new one. Bounds, point tests, transforms and writing
 * then walk that tree recursively, handling leaves directly and merging the answers of the two
 * sides. Writing emits nodes parent first, then left, then right, and reading relies on that same
 * order to rebuild the tree, since no node stores where its children lie.
 */
#include "geometry/region.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/bounds.h"
#include "geometry/hittest.h"
#include "geometry/path_edit.h"

namespace gfx {

namespace {

constexpr uint32_t kVersion = 0xDBC01002;
// Leaf codes lie far above the RegionOp numbers 1 to 5, so the first word of a node is enough to
// tell a leaf from a combination.
constexpr uint32_t kNodeRect = 0x10000000, kNodePath = 0x10000001, kNodeEmpty = 0x10000002,
                   kNodeInfinite = 0x10000003;
// Path point flags: points stored as 16-bit integers; the path fills by the winding rule.
constexpr uint32_t kPathCompressed = 0x4000, kPathWinding = 0x2000;
// Nested combinations deeper than this are refused when parsing (each level is a recursion).
constexpr int kMaxParseDepth = 1000;

// The version written, and the earlier one whose records have the same layout.
bool knownVersion(uint32_t v) { return v == kVersion || v == 0xDBC01001; }

const RectF kInfiniteRect{kInfiniteOrigin, kInfiniteOrigin, kInfiniteSize, kInfiniteSize};

// Works on edges, not sizes, and so needs widths and heights that are not negative. {0, 0, 2, 2}
// with {5, 1, 1, 4} has right edges 2 and 6 and bottom edges 2 and 5, giving {0, 0, 6, 5}.
RectF unite(const RectF& a, const RectF& b) {
    const float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const float r = std::max(a.x + a.width, b.x + b.width), btm = std::max(a.y + a.height, b.y + b.height);
    return {l, t, r - l, btm - t};
}

// The standard CRC-32 (the polynomial of zip and PNG), the checksum of the binary form.
uint32_t crc32(const uint8_t* data, size_t size) {
    // Filled on the first call and kept for later ones; entry i is the remainder of byte i after
    // eight shifts, so the loop below can take a whole byte per step.
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Low byte first whatever the machine's own byte order: 0x10000001 is written as 01 00 00 10.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// Copies the bit pattern, so a finite value reads back exactly, with no rounding through text or
// integers.
void putFloat(std::vector<uint8_t>& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(out, v);
}

int countNodes(const Region& r) {
    return r.kind == Region::Kind::Combine ? 1 + countNodes(*r.left) + countNodes(*r.right) : 1;
}

void writeNode(std::vector<uint8_t>& out, const Region& r) {
    switch (r.kind) {
        case Region::Kind::Empty: put32(out, kNodeEmpty); return;
        case Region::Kind::Infinite: put32(out, kNodeInfinite); return;
        case Region::Kind::Rect:
            put32(out, kNodeRect);
            for (float f : {r.rect.x, r.rect.y, r.rect.width, r.rect.height}) putFloat(out, f);
            return;
        case Region::Kind::Path: {
            put32(out, kNodePath);
            // The length is known only after the record is written, so its place is remembered as
            // an index; a pointer would dangle once the vector grows.
            const size_t lengthAt = out.size();
            put32(out, 0);
            const size_t start = out.size();
            put32(out, kVersion);
            put32(out, uint32_t(r.path.points.size()));
            put32(out, r.path.fillMode == FillMode::Winding ? kPathWinding : 0);
            for (const PointF& p : r.path.points) putFloat(out, p.x), putFloat(out, p.y);
            out.insert(out.end(), r.path.types.begin(), r.path.types.end());
            while ((out.size() - start) % 4) out.push_back(0);
            // Counts from the version word through the padding, but not the length word itself.
            // Three points take 12 + 3 * 8 + 3 = 39 bytes, padded to 40.
            const uint32_t length = uint32_t(out.size() - start);
            for (int i = 0; i < 4; ++i) out[lengthAt + size_t(i)] = uint8_t(length >> (8 * i));
            return;
        }
        case Region::Kind::Combine:
            put32(out, uint32_t(r.op));
            writeNode(out, *r.left);
            writeNode(out, *r.right);
            return;
    }
}

// A cursor over the bytes that keeps `at` <= `size`; the subtraction in get32 depends on this,
// because it is unsigned and would wrap to a huge value otherwise.
struct Reader {
    const uint8_t* data;
    size_t size, at = 0;
    int nodes = 0;

    bool get32(uint32_t* v) {
        if (size - at < 4) return false;
        *v = uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 3]) << 24;
        at += 4;
        return true;
    }
    bool getFloat(float* f) {
        uint32_t v;
        if (!get32(&v)) return false;
        std::memcpy(f, &v, 4);
        // Infinities and NaN are refused, so they can't reach the comparisons in bounds and
        // contains.
        return std::isfinite(*f);
    }

    bool path(Path* p) {
        uint32_t length, version, count, flags;
        if (!get32(&length) || length < 12 || length > size - at) return false;
        const size_t end = at + length;
        if (!get32(&version) || !get32(&count) || !get32(&flags)) return false;
        if (!knownVersion(version)) return false;
        if (flags & ~(kPathCompressed | kPathWinding)) return false;  // relative or packed forms: not read
        const bool compressed = flags & kPathCompressed;
        const size_t pointBytes = compressed ? 4 : 8;
        // Each point needs its coordinates and one type byte. Dividing avoids the overflow that
        // multiplying a huge count could cause, and the test comes before the resize so that a
        // false count can't demand memory. With length 40, 28 bytes remain after the three words,
        // and 28 / 9 allows 3 full-size points. The unchecked 16-bit reads and the copy of the
        // types below rely on it.
        if (count > (end - at) / (pointBytes + 1)) return false;
        p->points.resize(count);
        for (PointF& q : p->points) {
            if (compressed) {
                const auto s16 = [&](size_t i) { return float(int16_t(uint16_t(data[i] | data[i + 1] << 8))); };
                q = {s16(at), s16(at + 2)};
                at += 4;
            } else if (!getFloat(&q.x) || !getFloat(&q.y)) {
                return false;
            }
        }
        p->types.assign(data + at, data + at + count);
        at += count;
        // Also refuses a count of zero. It must pass before resumeLastFigure, which looks at the
        // last type.
        if (!validTypes(p->types.data(), int(count))) return false;
        p->fillMode = flags & kPathWinding ? FillMode::Winding : FillMode::Alternate;
        p->resumeLastFigure();
        at = end;  // past the padding
        return true;
    }

    bool node(Region* r, int depth) {
        uint32_t type;
        if (depth > kMaxParseDepth || !get32(&type)) return false;
        ++nodes;
        switch (type) {
            case kNodeEmpty: *r = Region::empty(); return true;
            case kNodeInfinite: *r = Region::infinite(); return true;
            case kNodeRect: {
                RectF q;
                if (!getFloat(&q.x) || !getFloat(&q.y) || !getFloat(&q.width) || !getFloat(&q.height)) return false;
                *r = Region::fromRect(q);
                r->rect = q;  // kept as written, so the round trip is exact
                // A negative size is refused here, not normalised, so a Rect leaf keeps its rule
                // about sizes.
                return q.width >= 0 && q.height >= 0;
            }
            case kNodePath: {
                Path p;
                if (!path(&p)) return false;
                *r = Region::fromPath(p);
                return true;
            }
            default: {
                // Any other word is an unknown node. The cast to RegionOp further down relies on
                // this range.
                if (type < uint32_t(RegionOp::Intersect) || type > uint32_t(RegionOp::Complement)) return false;
                Region a, b;
                if (!node(&a, depth + 1) || !node(&b, depth + 1)) return false;
                // Set directly, not through combine(), which might drop a node: a union with the
                // empty set stays as it was written.
                r->kind = Region::Kind::Combine;
                r->op = RegionOp(type);
                r->left = std::make_shared<const Region>(std::move(a));
                r->right = std::make_shared<const Region>(std::move(b));
                r->path = Path();
                return true;
            }
        }
    }
};

}  // namespace

Region Region::empty() {
    Region r;
    r.kind = Kind::Empty;
    return r;
}

Region Region::infinite() { return Region(); }

Region Region::fromRect(const RectF& q) {
    Region r;
    r.kind = Kind::Rect;
    r.rect = q;
    // The origin moves first, while the width is still negative: x 10 with width -4 becomes x 6
    // with width 4.
    if (r.rect.width < 0) r.rect.x += r.rect.width, r.rect.width = -r.rect.width;
    if (r.rect.height < 0) r.rect.y += r.rect.height, r.rect.height = -r.rect.height;
    return r;
}

Region Region::fromPath(const Path& p) {
    Region r;
    r.kind = Kind::Path;
    r.path = p;
    return r;
}

// Each case first returns when this region is already the answer, then replaces it when the answer
// is the other operand or the empty set. What falls through becomes a node. That includes the
// plane less a shape, and Xor with the plane, since no leaf kind can express the outside of a
// shape.
void Region::combine(const Region& other, RegionOp how) {
    const bool e1 = kind == Kind::Empty, e2 = other.kind == Kind::Empty;
    const bool i1 = kind == Kind::Infinite, i2 = other.kind == Kind::Infinite;
    switch (how) {
        case RegionOp::Intersect:
            if (e1 || i2) return;
            if (e2 || i1) return void(*this = other);
            break;
        case RegionOp::Union:
            if (i1 || e2) return;
            if (i2 || e1) return void(*this = other);
            break;
        case RegionOp::Xor:
            if (e2) return;
            if (e1) return void(*this = other);
            break;
        case RegionOp::Exclude:
            if (e1 || e2) return;
            if (i2) return void(*this = empty());
            break;
        case RegionOp::Complement:
            if (e2 || i1) return void(*this = empty());
            if (e1) return void(*this = other);
            break;
    }
    auto b = std::make_shared<const Region>(other);  // before *this moves: `other` may be *this
    // Moving is enough for the left side, as this object is reset and refilled just below.
    auto a = std::make_shared<const Region>(std::move(*this));
    *this = Region();
    kind = Kind::Combine;
    op = how;
    left = std::move(a);
    right = std::move(b);
}

void Region::transform(const Matrix& m) {
    switch (kind) {
        case Kind::Empty:
        case Kind::Infinite: return;
        case Kind::Rect:
            // Two opposite corners suffice without rotation or shear. A mirroring scale swaps
            // them, and fromRect repairs the negative size: {0, 0, 4, 2} scaled by -1 in x maps to
            // corners (0, 0) and (-4, 2), giving {-4, 0, 4, 2}. A quarter turn has non-zero m12
            // and m21, so it takes the path branch.
            if (m.m12 == 0 && m.m21 == 0) {
                const PointF a = m.map({rect.x, rect.y}), b = m.map({rect.x + rect.width, rect.y + rect.height});
                *this = fromRect({a.x, a.y, b.x - a.x, b.y - a.y});
            } else {
                Path p(FillMode::Alternate);
                p.addRectangle(rect);
                p.transform(m);
                *this = fromPath(p);
            }
            return;
        case Kind::Path: path.transform(m); return;
        case Kind::Combine: {
            // Other regions may share these children, so copies are transformed and put in their
            // place; changing the nodes themselves would move those regions too.
            Region a = *left, b = *right;
            a.transform(m);
            b.transform(m);
            left = std::make_shared<const Region>(std::move(a));
            right = std::make_shared<const Region>(std::move(b));
            return;
        }
    }
}

RectF Region::bounds() const {
    switch (kind) {
        case Kind::Empty: return {};
        case Kind::Infinite: return kInfiniteRect;
        case Kind::Rect: return rect;
        case Kind::Path: return pathBounds(path, Matrix());
        case Kind::Combine: break;
    }
    const bool e1 = left->kind == Kind::Empty, e2 = right->kind == Kind::Empty;
    const RectF a = left->bounds(), b = right->bounds();
    switch (op) {
        case RegionOp::Intersect: {
            const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
            const float r = std::min(a.x + a.width, b.x + b.width), btm = std::min(a.y + a.height, b.y + b.height);
            // Rectangles that only touch count as disjoint, which agrees with contains leaving out
            // right and bottom edges.
            if (r <= l || btm <= t) return {};
            return {l, t, r - l, btm - t};
        }
        case RegionOp::Union:
        // An empty side is skipped because its zero rectangle would pull the union to the origin:
        // {10, 10, 5, 5} would grow to {0, 0, 15, 15}.
        case RegionOp::Xor: return e1 ? b : e2 ? a : unite(a, b);
        case RegionOp::Exclude: return a;
        case RegionOp::Complement: return b;
    }
    return {};
}

bool Region::contains(PointF p) const {
    switch (kind) {
        case Kind::Empty: return false;
        case Kind::Infinite: return true;
        // With half-open edges, a point on the border shared by two adjoining rectangles belongs
        // to just one of them.
        case Kind::Rect: return p.x >= rect.x && p.x < rect.x + rect.width && p.y >= rect.y && p.y < rect.y + rect.height;
        case Kind::Path: return fillContains(path, Matrix(), p);
        case Kind::Combine: break;
    }
    return combined(left->contains(p), right->contains(p), op);
}

bool Region::hasPath() const {
    if (kind == Kind::Path) return true;
    return kind == Kind::Combine && (left->hasPath() || right->hasPath());
}

std::vector<uint8_t> Region::serialize() const {
    std::vector<uint8_t> out;
    put32(out, 0);  // size, written below
    put32(out, 0);  // checksum, written below
    put32(out, kVersion);
    put32(out, uint32_t(countNodes(*this) - 1));  // the nodes below the first
    writeNode(out, *this);
    // Both values leave out the first 8 bytes, which hold them, so they can be computed only when
    // the rest is complete. A single rectangle takes 16 + 20 = 36 bytes and stores size 28.
    const uint32_t size = uint32_t(out.size() - 8), check = crc32(out.data() + 8, out.size() - 8);
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(size >> (8 * i)), out[size_t(4 + i)] = uint8_t(check >> (8 * i));
    return out;
}

std::optional<Region> Region::parse(const uint8_t* data, size_t size) {
    if (!data || size < 16) return std::nullopt;
    Reader header{data, size};
    uint32_t length, checksum, version, count;
    header.get32(&length);
    header.get32(&checksum);
    // The size in the header bounds what is read: a buffer said to be longer is read no further.
    if (length < 8 || length > size - 8) return std::nullopt;
    // Starts at the version word and ends where the stored length says; the 8 added back are the
    // size and checksum words that it leaves out.
    Reader in{data, size_t(length) + 8, 8};
    if (!in.get32(&version) || !in.get32(&count)) return std::nullopt;
    if (!knownVersion(version)) return std::nullopt;
    Region r;
    // The root is not in the stored count, hence the 1 taken off: a union of two rectangles visits
    // 3 nodes and stores 2.
    if (!in.node(&r, 0) || uint32_t(in.nodes - 1) != count) return std::nullopt;
    return r;
}

}  // namespace gfx
