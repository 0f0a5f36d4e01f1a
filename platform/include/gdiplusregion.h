// The Region wrapper: an area built from rectangles and paths by set operations.
#pragma once

#include "gdiplusbase.h"
#include "gdiplusmatrix.h"
#include "gdipluspath.h"

namespace Gdiplus {

// Owns one GDI+ region handle and turns operations on it into calls to the flat Gdip functions.
// Constructors cannot return a status, so they leave it in lastResult; the methods with bodies
// here pass theirs through SetStatus. Set operations change the region in place, and those that
// take a path or another region go through the two Combine helpers, which unwrap its handle.
// Serialized data and scan rectangles are read in two steps: ask for the size or count, provide
// the room, then fetch.
class Graphics;

class Region : public GdiplusWrapper {
public:
    // GDI+ starts a default region as infinite, not empty. Intersecting it with a rectangle gives
    // that rectangle, but a union leaves it infinite, so call MakeEmpty before building an area up
    // with Union.
    Region() { lastResult = GdipCreateRegion(&nativeRegion); }
    Region(const RectF& rect) { lastResult = GdipCreateRegionRect(&rect, &nativeRegion); }
    Region(const Rect& rect) { lastResult = GdipCreateRegionRectI(&rect, &nativeRegion); }
    Region(const GraphicsPath* path) { lastResult = GdipCreateRegionPath(path ? path->nativePath : nullptr, &nativeRegion); }
    // Takes the bytes that GetData writes, so a region can be stored and rebuilt. GetDataSize
    // gives a UINT while this size is an INT.
    Region(const BYTE* regionData, INT size) { lastResult = GdipCreateRegionRgnData(regionData, size, &nativeRegion); }
    ~Region() { GdipDeleteRegion(nativeRegion); }
    // Copying is barred because two objects holding the same handle would both delete it; Clone
    // makes a separate native region instead.
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    // The caller owns the result and must delete it. Failure gives a null pointer, so the status
    // is kept on the source object.
    Region* Clone() const {
        GpRegion* clone = nullptr;
        SetStatus(GdipCloneRegion(nativeRegion, &clone));
        return clone ? new Region(clone) : nullptr;
    }

    Status MakeInfinite() { return SetStatus(GdipSetInfinite(nativeRegion)); }
    Status MakeEmpty() { return SetStatus(GdipSetEmpty(nativeRegion)); }

    // Take this region as x from 0 to 10 and the other as 5 to 15, with equal heights. Intersect
    // leaves 5 to 10, Union 0 to 15, Xor 0 to 5 and 10 to 15, Exclude 0 to 5, and Complement 10 to
    // 15.
    Status Intersect(const RectF& rect) { return SetStatus(GdipCombineRegionRect(nativeRegion, &rect, CombineModeIntersect)); }
    Status Intersect(const Rect& rect) { return SetStatus(GdipCombineRegionRectI(nativeRegion, &rect, CombineModeIntersect)); }
    Status Intersect(const GraphicsPath* path) { return Combine(path, CombineModeIntersect); }
    Status Intersect(const Region* region) { return Combine(region, CombineModeIntersect); }
    Status Union(const RectF& rect) { return SetStatus(GdipCombineRegionRect(nativeRegion, &rect, CombineModeUnion)); }
    Status Union(const Rect& rect) { return SetStatus(GdipCombineRegionRectI(nativeRegion, &rect, CombineModeUnion)); }
    Status Union(const GraphicsPath* path) { return Combine(path, CombineModeUnion); }
    Status Union(const Region* region) { return Combine(region, CombineModeUnion); }
    Status Xor(const RectF& rect) { return SetStatus(GdipCombineRegionRect(nativeRegion, &rect, CombineModeXor)); }
    Status Xor(const Rect& rect) { return SetStatus(GdipCombineRegionRectI(nativeRegion, &rect, CombineModeXor)); }
    Status Xor(const GraphicsPath* path) { return Combine(path, CombineModeXor); }
    Status Xor(const Region* region) { return Combine(region, CombineModeXor); }
    Status Exclude(const RectF& rect) { return SetStatus(GdipCombineRegionRect(nativeRegion, &rect, CombineModeExclude)); }
    Status Exclude(const Rect& rect) { return SetStatus(GdipCombineRegionRectI(nativeRegion, &rect, CombineModeExclude)); }
    Status Exclude(const GraphicsPath* path) { return Combine(path, CombineModeExclude); }
    Status Exclude(const Region* region) { return Combine(region, CombineModeExclude); }
    Status Complement(const RectF& rect) {
        return SetStatus(GdipCombineRegionRect(nativeRegion, &rect, CombineModeComplement));
    }
    Status Complement(const Rect& rect) {
        return SetStatus(GdipCombineRegionRectI(nativeRegion, &rect, CombineModeComplement));
    }
    Status Complement(const GraphicsPath* path) { return Combine(path, CombineModeComplement); }
    Status Complement(const Region* region) { return Combine(region, CombineModeComplement); }

    // The arguments must agree in type: a call that mixes an INT with a REAL matches neither
    // overload better and does not compile.
    Status Translate(REAL dx, REAL dy) { return SetStatus(GdipTranslateRegion(nativeRegion, dx, dy)); }
    Status Translate(INT dx, INT dy) { return SetStatus(GdipTranslateRegionI(nativeRegion, dx, dy)); }
    Status Transform(const Matrix* matrix) {
        return SetStatus(GdipTransformRegion(nativeRegion, matrix ? matrix->nativeMatrix : nullptr));
    }

    // These have no bodies here because Graphics is only forward declared, and code that reads its
    // members needs the full class.
    Status GetBounds(RectF* rect, const Graphics* g) const;
    Status GetBounds(Rect* rect, const Graphics* g) const;
    BOOL IsEmpty(const Graphics* g) const;
    BOOL IsInfinite(const Graphics* g) const;
    BOOL Equals(const Region* region, const Graphics* g) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const;
    // The coordinate type picks the overload: PointF holds REAL and reaches the REAL version,
    // Point holds INT and reaches the INT one.
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const { return IsVisible(point.X, point.Y, g); }
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const { return IsVisible(point.X, point.Y, g); }
    BOOL IsVisible(REAL x, REAL y, REAL width, REAL height, const Graphics* g = nullptr) const;
    BOOL IsVisible(INT x, INT y, INT width, INT height, const Graphics* g = nullptr) const;
    BOOL IsVisible(const RectF& rect, const Graphics* g = nullptr) const {
        return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
    }
    BOOL IsVisible(const Rect& rect, const Graphics* g = nullptr) const {
        return IsVisible(rect.X, rect.Y, rect.Width, rect.Height, g);
    }

    // Call this before GetData to size the buffer, and again after the region changes. The result
    // stays 0 if the call fails without writing a size.
    UINT GetDataSize() const {
        UINT size = 0;
        SetStatus(GdipGetRegionDataSize(nativeRegion, &size));
        return size;
    }
    Status GetData(BYTE* buffer, UINT bufferSize, UINT* sizeFilled = nullptr) const {
        return SetStatus(GdipGetRegionData(nativeRegion, buffer, bufferSize, sizeFilled));
    }

    // Use the same matrix here and in GetRegionScans: the region is split into rectangles after
    // the transform, so a rotation can change how many there are. The array given to
    // GetRegionScans needs room for this count.
    UINT GetRegionScansCount(const Matrix* matrix) const {
        UINT count = 0;
        SetStatus(GdipGetRegionScansCount(nativeRegion, &count, matrix ? matrix->nativeMatrix : nullptr));
        return count;
    }
    Status GetRegionScans(const Matrix* matrix, RectF* rects, INT* count) const {
        return SetStatus(GdipGetRegionScans(nativeRegion, rects, count, matrix ? matrix->nativeMatrix : nullptr));
    }
    Status GetRegionScans(const Matrix* matrix, Rect* rects, INT* count) const {
        return SetStatus(GdipGetRegionScansI(nativeRegion, rects, count, matrix ? matrix->nativeMatrix : nullptr));
    }

protected:
    // Adopts an existing handle, which the destructor will then delete, so the handle must not
    // have another owner. Clone uses it.
    explicit Region(GpRegion* region) : nativeRegion(region) {}
    // A null pointer is passed on as a null handle rather than read through, which leaves the
    // resulting status to the library.
    Status Combine(const GraphicsPath* path, CombineMode mode) {
        return SetStatus(GdipCombineRegionPath(nativeRegion, path ? path->nativePath : nullptr, mode));
    }
    Status Combine(const Region* region, CombineMode mode) {
        return SetStatus(GdipCombineRegionRegion(nativeRegion, region ? region->nativeRegion : nullptr, mode));
    }

    GpRegion* nativeRegion = nullptr;

    friend class Graphics;
};

}  // namespace Gdiplus
