#include "geometry/path_edit.h"

#include <algorithm>

namespace gfx {

namespace PT = PathPointType;

void appendPath(Path& path, const Path& other, bool connect) {
    if (other.empty()) return;
    const bool join = connect && path.figureOpen();
    // Copies first: `other` may be `path`.
    const std::vector<PointF> pts = other.points;
    const std::vector<uint8_t> types = other.types;
    const size_t at = path.points.size();
    path.points.insert(path.points.end(), pts.begin(), pts.end());
    path.types.insert(path.types.end(), types.begin(), types.end());
    if (join) path.types[at] = uint8_t((path.types[at] & ~PT::TypeMask) | PT::Line);
    path.resumeLastFigure();
}

void closeAllFigures(Path& path) {
    const size_t n = path.types.size();
    for (size_t i = 0; i < n; ++i)
        if (i + 1 == n || (path.types[i + 1] & PT::TypeMask) == PT::Start) path.types[i] |= PT::CloseSubpath;
    path.startFigure();
}

void setMarker(Path& path) {
    if (!path.types.empty()) path.types.back() |= PT::PathMarker;
}

void clearMarkers(Path& path) {
    for (uint8_t& t : path.types) t &= uint8_t(~PT::PathMarker);
}

void reversePath(Path& path) {
    const size_t n = path.points.size();
    if (n == 0) return;
    std::vector<PointF> pts;
    std::vector<uint8_t> types;
    pts.reserve(n);
    types.reserve(n);
    // Figures from the last to the first.
    size_t end = n;
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && (path.types[start] & PT::TypeMask) != PT::Start) --start;
        const bool closed = (path.types[end - 1] & PT::CloseSubpath) != 0;
        const bool endMarked = (path.types[end - 1] & PT::PathMarker) != 0;
        for (size_t i = end; i-- > start;) {
            pts.push_back(path.points[i]);
            if (i + 1 < end) {
                // A marker between points i and i + 1 now belongs to point i + 1, the earlier of
                // the two in the new order, pushed just before this one.
                if (path.types[i] & PT::PathMarker) types.back() |= PT::PathMarker;
                // The segment that now arrives at point i is the one that left it: it keeps the
                // kind the point after it had.
                types.push_back(uint8_t(path.types[i + 1] & PT::TypeMask));
            } else {
                types.push_back(PT::Start);
            }
        }
        if (closed) types.back() |= PT::CloseSubpath;
        if (endMarked) types.back() |= PT::PathMarker;
        end = start;
    }
    path.points = std::move(pts);
    path.types = std::move(types);
    path.resumeLastFigure();
}

bool validTypes(const uint8_t* types, int count) {
    if (!types || count <= 0) return false;
    int bezierRun = 0;  // Bezier points since the last point of another kind
    for (int i = 0; i < count; ++i) {
        const uint8_t t = types[i];
        if (t & ~(PT::TypeMask | PT::DashMode | PT::PathMarker | PT::CloseSubpath)) return false;
        const uint8_t kind = t & PT::TypeMask;
        if (i == 0 && kind != PT::Start) return false;
        if (kind == PT::Bezier) {
            ++bezierRun;
        } else {
            if (bezierRun % 3 != 0) return false;
            if (kind != PT::Start && kind != PT::Line) return false;
            bezierRun = 0;
        }
        // A figure may end (close, or a start follows) only after a whole Bezier.
        const bool figureEnds = i + 1 == count || (types[i + 1] & PT::TypeMask) == PT::Start;
        if ((figureEnds || (t & PT::CloseSubpath)) && bezierRun % 3 != 0) return false;
    }
    return true;
}

}  // namespace gfx
