// 1,000 polylines of 10 segments, a 5-pixel opaque pen, on an 840 x 680 surface: ours through the
// flat API (anti-aliased, aliased, dashed) against Cairo doing the same. Not built by CMake; the
// engine benchmark will take these rows over. Build against a Release tree, for example:
//   g++ -O2 -std=c++20 bench/polyline_timing.cpp -Iplatform/include ... $(pkg-config --cflags --libs cairo)
// Prints the median CPU milliseconds of interleaved repetitions and our ratio to Cairo.
#include <windows.h>
#include <gdiplus.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Builds one fixed set of random polylines, wraps each way of drawing it in a closure, and times
// the closures in turn by the process's CPU clock. The three variants of each library share one
// surface and one set of drawing state, so each closure sets the modes it needs before it draws.
// Surfaces are not cleared between runs; the opaque strokes simply paint over the last ones. The
// contestants stand in pairs, ours and then Cairo's, and the report relies on that order.
constexpr int kWidth = 840, kHeight = 680, kLines = 1000, kSegments = 10;
constexpr float kPen = 5;

struct Line {
    Gdiplus::PointF pts[kSegments + 1];
    uint32_t argb;
};

std::vector<Line> lines() {
    std::vector<Line> v(kLines);
    // A fixed seed gives the same lines on each run with the same C library, so results can be
    // compared. Adding or reordering rand calls changes the whole workload.
    std::srand(2);
    for (Line& l : v) {
        // The alpha byte is forced to 255, which lets the Cairo side ignore it.
        l.argb = 0xFF000000u | uint32_t(std::rand() & 0xFFFFFF);
        float x = float(std::rand() % kWidth), y = float(std::rand() % kHeight);
        for (Gdiplus::PointF& p : l.pts) {
            p = {x, y};
            // The remainder of 121 less 60 gives a step from -60 to 60. Clamping keeps points on
            // the surface: from x 820 a step of 40 ends at 839, not 860.
            x = std::clamp(x + float(std::rand() % 121 - 60), 0.f, float(kWidth - 1));
            y = std::clamp(y + float(std::rand() % 121 - 60), 0.f, float(kHeight - 1));
        }
    }
    return v;
}

// Counts CPU time over all threads of the process and leaves out time spent waiting. 2 s and
// 500,000,000 ns give 2,500 ms.
double cpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Contestant {
    const char* name;
    std::function<void()> draw;
    std::vector<double> times;
};

}  // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::atoi(argv[1]) : 15;
    const std::vector<Line> work = lines();
    ULONG_PTR token;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    using namespace Gdiplus;

    // On a window, as the programs draw (a bitmap's graphics converts the image on every call).
    setenv("WIN32_BACKEND", "headless", 1);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"Polylines";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, u"Polylines", u"Polylines", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                                  nullptr, nullptr);
    // One graphics object and one pen serve all runs, so creating them is not timed.
    GpGraphics* graphics = nullptr;
    GdipCreateFromHWND(window, &graphics);
    GpPen* pen = nullptr;
    GdipCreatePen1(0xFF000000, kPen, UnitPixel, &pen);
    auto oursDraw = [&](bool aa, bool dashed) {
        // The two flags are copied because they are parameters that end when oursDraw returns; the
        // graphics, pen and lines are reached by reference and must outlive the closure.
        return [&, aa, dashed] {
            // Both modes are set either way, since the previous contestant may have left the other
            // one on.
            GdipSetSmoothingMode(graphics, aa ? SmoothingModeAntiAlias : SmoothingModeNone);
            GdipSetPenDashStyle(pen, dashed ? DashStyleDash : DashStyleSolid);
            for (const Line& l : work) {
                GdipSetPenColor(pen, l.argb);
                GdipDrawLines(graphics, pen, l.pts, kSegments + 1);
            }
        };
    };

    // Cairo draws straight into this buffer without a copy, so it must outlive the surface. It
    // starts opaque white.
    std::vector<uint32_t> theirs(size_t(kWidth) * kHeight, 0xFFFFFFFF);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(theirs.data()),
                                                                   CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
    cairo_t* cr = cairo_create(surface);
    auto cairoDraw = [&](bool aa, bool dashed) {
        return [&, aa, dashed] {
            cairo_set_antialias(cr, aa ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
            cairo_set_line_width(cr, kPen);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_set_miter_limit(cr, 10);
            // Cairo measures dashes in user units, not pen widths, so three and one widths become
            // 15 and 5.
            const double dash[2] = {3 * kPen, kPen};
            // A count of zero turns dashing off, which is needed after a dashed run on the shared
            // context.
            cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
            for (const Line& l : work) {
                // Cairo takes channels from 0 to 1: 0xFF336699 becomes 0.2, 0.4, 0.6.
                cairo_set_source_rgb(cr, ((l.argb >> 16) & 255) / 255.0, ((l.argb >> 8) & 255) / 255.0,
                                     (l.argb & 255) / 255.0);
                // Cairo's pixel centres lie at half-integers and GDI+'s default ones at integers,
                // so half a pixel lines the two up.
                cairo_move_to(cr, l.pts[0].X + 0.5, l.pts[0].Y + 0.5);
                for (int i = 1; i <= kSegments; ++i) cairo_line_to(cr, l.pts[i].X + 0.5, l.pts[i].Y + 0.5);
                // Stroking also clears the path, so the next polyline starts empty.
                cairo_stroke(cr);
            }
        };
    };

    std::vector<Contestant> all = {
        {"ours anti-aliased", oursDraw(true, false), {}},  {"cairo anti-aliased", cairoDraw(true, false), {}},
        {"ours aliased", oursDraw(false, false), {}},      {"cairo aliased", cairoDraw(false, false), {}},
        {"ours dashed", oursDraw(true, true), {}},         {"cairo dashed", cairoDraw(true, true), {}},
    };
    for (Contestant& c : all) c.draw();  // warm-up
    // Each repetition runs all contestants once, so a slow spell of the machine is spread over
    // them instead of falling on one.
    for (int r = 0; r < reps; ++r)
        for (Contestant& c : all) {
            const double t0 = cpuMs();
            c.draw();
            c.times.push_back(cpuMs() - t0);
        }
    // Sorts a copy. Of 15 times it takes the eighth; of an even number, the upper of the middle
    // two.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // Steps through the pairs; a ratio below 1 means ours used less CPU time.
    for (size_t i = 0; i < all.size(); i += 2) {
        const double a = median(all[i].times), b = median(all[i + 1].times);
        std::printf("%-20s %8.2f ms   %-20s %8.2f ms   ratio %.3f\n", all[i].name, a, all[i + 1].name, b, a / b);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    GdipDeletePen(pen);
    GdipDeleteGraphics(graphics);
    return 0;
}
