// Path iterators: walks over a copy of a path's points taken when the iterator is made, by
// figure (subpath), by runs of one segment kind within the current figure, and by marker
// sections; and copies of any stretch of the points.
#include <algorithm>
#include <vector>

#include "api/objects.h"
#include "api/target.h"

using namespace Gdiplus;
using gdip::lookup;
namespace PT = gfx::PathPointType;

struct GpPathIterator : gdip::Object {
    gfx::Path path;
    INT subpathNext = 0;    // where the next figure starts
    INT subpathStart = 0;   // the current figure, [subpathStart, subpathEnd]; none while end < start
    INT subpathEnd = -1;
    INT typeNext = 0;       // where the next run of one kind starts within the current figure
    INT markerNext = 0;     // where the next marker section starts

    INT count() const { return INT(path.points.size()); }
    uint8_t kind(INT i) const { return path.types[size_t(i)] & PT::TypeMask; }
    // The last point of the figure that starts at `start`.
    INT figureEnd(INT start) const {
        INT end = start;
        while (end + 1 < count() && kind(end + 1) != PT::Start) ++end;
        return end;
    }
};

namespace {

// Replaces what `to` holds by the points [start, end] of `from`, the first made a start point.
void copyStretch(const gfx::Path& from, INT start, INT end, gfx::Path& to) {
    to.points.assign(from.points.begin() + start, from.points.begin() + end + 1);
    to.types.assign(from.types.begin() + start, from.types.begin() + end + 1);
    if (!to.types.empty()) to.types[0] = uint8_t((to.types[0] & ~PT::TypeMask) | PT::Start);
    to.resumeLastFigure();
}

void copyOut(const gfx::Path& from, INT start, INT end, PointF* points, BYTE* types) {
    for (INT i = start; i <= end; ++i) {
        points[i - start] = PointF(from.points[size_t(i)].x, from.points[size_t(i)].y);
        types[i - start] = from.types[size_t(i)];
    }
}

// The next figure, or false at the end. Also makes it the figure whose runs NextPathType walks.
bool nextSubpath(GpPathIterator& it, INT& start, INT& end, bool& closed) {
    if (it.subpathNext >= it.count()) return false;
    start = it.subpathNext;
    end = it.figureEnd(start);
    closed = (it.path.types[size_t(end)] & PT::CloseSubpath) != 0;
    it.subpathStart = it.typeNext = start;
    it.subpathEnd = end;
    it.subpathNext = end + 1;
    return true;
}

// The next section up to a marked point (included) or the end of the path, or false at the end.
bool nextMarker(GpPathIterator& it, INT& start, INT& end) {
    if (it.markerNext >= it.count()) return false;
    start = it.markerNext;
    end = start;
    while (end + 1 < it.count() && !(it.path.types[size_t(end)] & PT::PathMarker)) ++end;
    it.markerNext = end + 1;
    return true;
}

}  // namespace

extern "C" {

GpStatus WINGDIPAPI GdipCreatePathIter(GpPathIterator** iterator, GpPath* path) {
    if (!iterator) return InvalidParameter;
    *iterator = nullptr;
    if (!gdip::started()) return GdiplusNotInitialized;
    // No path gives an iterator over nothing.
    GpPath* p = path ? lookup<GpPath>(path) : nullptr;
    if (path && !p) return InvalidParameter;
    auto* it = new GpPathIterator();
    if (p) it->path = p->path;
    *iterator = it;
    return Ok;
}

GpStatus WINGDIPAPI GdipDeletePathIter(GpPathIterator* iterator) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it) return InvalidParameter;
    delete it;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterNextSubpath(GpPathIterator* iterator, INT* resultCount, INT* startIndex,
                                            INT* endIndex, BOOL* isClosed) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !resultCount || !startIndex || !endIndex || !isClosed) return InvalidParameter;
    INT start = 0, end = 0;
    bool closed = false;
    if (!nextSubpath(*it, start, end, closed)) {
        *resultCount = *startIndex = *endIndex = 0;
        *isClosed = TRUE;
        return Ok;
    }
    *resultCount = end - start + 1;
    *startIndex = start;
    *endIndex = end;
    *isClosed = closed ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterNextSubpathPath(GpPathIterator* iterator, INT* resultCount, GpPath* path,
                                                BOOL* isClosed) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    GpPath* p = lookup<GpPath>(path);
    if (!it || !resultCount || !p || !isClosed) return InvalidParameter;
    INT start = 0, end = 0;
    bool closed = false;
    if (!nextSubpath(*it, start, end, closed)) {
        *resultCount = 0;
        *isClosed = TRUE;
        return Ok;
    }
    copyStretch(it->path, start, end, p->path);
    *resultCount = end - start + 1;
    *isClosed = closed ? TRUE : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterNextPathType(GpPathIterator* iterator, INT* resultCount, BYTE* pathType,
                                             INT* startIndex, INT* endIndex) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !resultCount || !pathType || !startIndex || !endIndex) return InvalidParameter;
    // A run starts at the point where the last one ended and holds the points after it that
    // share one kind; there is none before NextSubpath or once the figure is used up.
    if (it->subpathEnd < it->subpathStart || it->typeNext >= it->subpathEnd) {
        *resultCount = 0;
        return Ok;
    }
    const INT start = it->typeNext;
    const uint8_t kind = it->kind(start + 1);
    INT end = start + 1;
    while (end + 1 <= it->subpathEnd && it->kind(end + 1) == kind) ++end;
    it->typeNext = end;
    *resultCount = end - start + 1;
    *pathType = kind;
    *startIndex = start;
    *endIndex = end;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterNextMarker(GpPathIterator* iterator, INT* resultCount, INT* startIndex,
                                           INT* endIndex) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !resultCount || !startIndex || !endIndex) return InvalidParameter;
    INT start = 0, end = 0;
    if (!nextMarker(*it, start, end)) {
        *resultCount = 0;
        return Ok;
    }
    *resultCount = end - start + 1;
    *startIndex = start;
    *endIndex = end;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterNextMarkerPath(GpPathIterator* iterator, INT* resultCount, GpPath* path) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    GpPath* p = lookup<GpPath>(path);
    if (!it || !resultCount || !p) return InvalidParameter;
    INT start = 0, end = 0;
    if (!nextMarker(*it, start, end)) {
        *resultCount = 0;
        return Ok;
    }
    copyStretch(it->path, start, end, p->path);
    *resultCount = end - start + 1;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterGetCount(GpPathIterator* iterator, INT* count) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !count) return InvalidParameter;
    *count = it->count();
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterGetSubpathCount(GpPathIterator* iterator, INT* count) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !count) return InvalidParameter;
    *count = it->path.figureCount();
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterHasCurve(GpPathIterator* iterator, BOOL* hasCurve) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !hasCurve) return InvalidParameter;
    *hasCurve = std::any_of(it->path.types.begin(), it->path.types.end(),
                            [](uint8_t t) { return (t & PT::TypeMask) == PT::Bezier; })
                    ? TRUE
                    : FALSE;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterRewind(GpPathIterator* iterator) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it) return InvalidParameter;
    it->subpathNext = it->subpathStart = it->typeNext = it->markerNext = 0;
    it->subpathEnd = -1;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterIsValid(GpPathIterator* iterator, BOOL* valid) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !valid) return InvalidParameter;
    *valid = TRUE;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterEnumerate(GpPathIterator* iterator, INT* resultCount, PointF* points, BYTE* types,
                                          INT count) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !resultCount || !points || !types || count < 0) return InvalidParameter;
    const INT n = std::min(count, it->count());
    if (n > 0) copyOut(it->path, 0, n - 1, points, types);
    *resultCount = n;
    return Ok;
}

GpStatus WINGDIPAPI GdipPathIterCopyData(GpPathIterator* iterator, INT* resultCount, PointF* points, BYTE* types,
                                         INT startIndex, INT endIndex) {
    GpPathIterator* it = lookup<GpPathIterator>(iterator);
    if (!it || !resultCount || !points || !types) return InvalidParameter;
    // A stretch outside the points copies nothing.
    if (startIndex < 0 || endIndex < startIndex || endIndex >= it->count()) {
        *resultCount = 0;
        return Ok;
    }
    copyOut(it->path, startIndex, endIndex, points, types);
    *resultCount = endIndex - startIndex + 1;
    return Ok;
}

}  // extern "C"
