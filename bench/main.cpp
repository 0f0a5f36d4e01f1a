// The engine benchmark: every workload (see workload.h) drawn by our GDI+ (and GDI's Ellipse in
// the race), Cairo, Qt and a wmemset floor of the same rows where one makes sense. Prints each
// median CPU time, a table of the ratios beside the goals, and how far our pictures are from the
// peers'. With --check it only draws each picture once and checks the agreement (no timing; the
// test suite runs that); with --png=DIR it also writes every picture. With --memory it draws each
// of our pictures twice and tells what the second draw took from the heap: how many blocks (per
// draw and per shape) and the most its bytes in use rose, beside the surface's own size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/png_writer.h"
#include "heap.h"
#include "workload.h"

namespace {

using namespace bench;

enum class Engine { Ours, Gdi, Cairo, Qt, Floor };
const char* engineName(Engine e) {
    switch (e) {
    case Engine::Ours: return "gdiplus";
    case Engine::Gdi: return "gdi";
    case Engine::Cairo: return "cairo";
    case Engine::Qt: return "qt";
    case Engine::Floor: return "floor";
    }
    return "";
}

// How a picture of ours is compared with a peer's.
enum class Agreement {
    Shapes,  // equal away from the edges of the peer's picture
    Smooth,  // every pixel within a few levels (gradients)
    Exact,   // every pixel equal (patterns of whole pixels)
    Shaded,  // within a few levels away from the edges (the path gradient)
    Text,    // ink bounds within a few pixels, ink totals within a sixth
    None,    // not compared: GDI's Ellipse without a pen is documented to leave out the last row
             // and column, a different picture from the others'
};

// A row of the table: a workload, which of our contestants it times, and the goal for it.
struct Row {
    Work work;
    const char* name;
    const char* label;
    Engine ours;        // Ours, or Gdi for GDI's Ellipse
    Engine goalAgainst; // the contestant the goal's ratio is taken against
    double goal;
    double goal2;       // a second goal against Qt (the anti-aliased race), or 0
    Agreement agreement;
};

const Row kRows[] = {
    {Work::RaceAntialias, "race_aa", "race, 10,000 anti-aliased ellipses", Engine::Ours, Engine::Cairo, 0.22, 0.26, Agreement::Shapes},
    {Work::RaceAliased, "race_aliased", "race, aliased (GDI+)", Engine::Ours, Engine::Floor, 1.3, 0, Agreement::Shapes},
    {Work::RaceAliased, "race_aliased", "race, GDI Ellipse", Engine::Gdi, Engine::Floor, 1.2, 0, Agreement::None},
    {Work::LinearGradient, "linear_gradient", "linear gradient over 1024x768", Engine::Ours, Engine::Floor, 1.6, 0, Agreement::Smooth},
    {Work::Hatch, "hatch", "hatch over 1024x768", Engine::Ours, Engine::Floor, 2.5, 0, Agreement::Exact},
    {Work::Texture, "texture", "200x120 texture tiled over 1024x768", Engine::Ours, Engine::Floor, 1.5, 0, Agreement::Exact},
    {Work::PathGradient, "path_gradient", "triangle path gradient, 300x300 tiled", Engine::Ours, Engine::Cairo, 0.05, 0, Agreement::Shaded},
    {Work::PolylinesAntialias, "polylines_aa", "1,000 polylines, 5 px, anti-aliased", Engine::Ours, Engine::Cairo, 0.16, 0, Agreement::Shapes},
    {Work::PolylinesAliased, "polylines_aliased", "the same, aliased", Engine::Ours, Engine::Cairo, 0.7, 0, Agreement::Shapes},
    {Work::PolylinesDashed, "polylines_dashed", "the same, dashed, anti-aliased", Engine::Ours, Engine::Cairo, 0.16, 0, Agreement::Shapes},
    {Work::TextLatin, "text_latin", "40 Latin characters x 1,000, 24 px", Engine::Ours, Engine::Cairo, 0.8, 0, Agreement::Text},
    {Work::TextHangul, "text_hangul", "10 Hangul characters x 1,000", Engine::Ours, Engine::Cairo, 0.8, 0, Agreement::Text},
};

// The contestants, one per workload and engine, made once.
struct Entry {
    Work work;
    const char* workName;
    Engine engine;
    std::unique_ptr<Contestant> contestant;
    std::string name() const { return std::string(workName) + "/" + engineName(engine); }
};

std::vector<Entry> makeEntries(const std::string& filter) {
    std::vector<Entry> entries;
    std::map<std::string, bool> seen;
    for (const Row& row : kRows) {
        if (seen[row.name]) continue;
        seen[row.name] = true;
        if (!filter.empty() && std::string(row.name).find(filter) == std::string::npos) continue;
        const Engine engines[] = {Engine::Floor, Engine::Gdi, Engine::Ours, Engine::Cairo, Engine::Qt};
        for (Engine e : engines) {
            std::unique_ptr<Contestant> c;
            switch (e) {
            case Engine::Ours: c = makeGdiplus(row.work); break;
            case Engine::Gdi: c = makeGdi(row.work); break;
            case Engine::Cairo: c = makeCairo(row.work); break;
            case Engine::Qt: c = makeQt(row.work); break;
            case Engine::Floor: c = makeFloor(row.work); break;
            }
            if (c) entries.push_back({row.work, row.name, e, std::move(c)});
        }
    }
    return entries;
}

// Keeps the median CPU time of every benchmark (or of its only run without repetitions): on a
// machine shared with other work, CPU time is what the drawing costs, wall time what it waited.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;  // milliseconds

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
            medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
        }
    }
};

std::vector<uint32_t> picture(Contestant& c, Size size) {
    c.clear();
    c.draw();
    return std::vector<uint32_t>(c.pixels(), c.pixels() + size_t(size.width) * size.height);
}

int channelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

// Pixels within a pixel of a change of colour (by more than `step` levels) in `picture`: where two
// drawings of the same shapes may differ by their flattening and anti-aliasing, or two shadings
// by where a repeat of a gradient starts.
std::vector<bool> edgesOf(const std::vector<uint32_t>& picture, Size size, int step) {
    std::vector<bool> edge(picture.size(), false);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const uint32_t p = picture[size_t(y) * size.width + x];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= size.width || ny >= size.height) continue;
                    if (channelDifference(picture[size_t(ny) * size.width + nx], p) > step) {
                        edge[size_t(y) * size.width + x] = true;
                        dx = dy = 2;
                    }
                }
        }
    return edge;
}

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    double total = 0;  // coverage summed over the picture, in pixels
};

Ink inkOf(const std::vector<uint32_t>& picture, Size size) {
    Ink ink;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const uint32_t p = picture[size_t(y) * size.width + x];
            const int darkness = 255 - int((p >> 8) & 255);  // black text on white
            if (darkness <= 0) continue;
            ink.total += darkness / 255.0;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// Prints how our picture differs from a peer's and answers whether it agrees.
bool compare(const char* what, Agreement agreement, Size size, const std::vector<uint32_t>& ours,
             const std::vector<uint32_t>& theirs) {
    if (agreement == Agreement::Text) {
        const Ink a = inkOf(ours, size), b = inkOf(theirs, size);
        const int bounds = std::max({std::abs(a.left - b.left), std::abs(a.top - b.top), std::abs(a.right - b.right),
                                     std::abs(a.bottom - b.bottom)});
        const double ratio = b.total > 0 ? a.total / b.total : 0;
        const bool ok = bounds <= 4 && ratio > 5.0 / 6 && ratio < 6.0 / 5;
        std::printf("%-44s ink bounds differ by at most %d px, ink total %.3f of theirs -> %s\n", what, bounds, ratio,
                    ok ? "agree" : "DIFFER");
        return ok;
    }
    if (agreement == Agreement::None) return true;
    std::vector<bool> edge;
    if (agreement == Agreement::Shapes) {
        // Edges of either picture: a sliver one engine samples and the other does not (the tip
        // of a sharp miter, aliased) is an edge of the picture that has it.
        edge = edgesOf(theirs, size, 0);
        const std::vector<bool> own = edgesOf(ours, size, 0);
        for (size_t i = 0; i < edge.size(); ++i) edge[i] = edge[i] || own[i];
    }
    if (agreement == Agreement::Smooth || agreement == Agreement::Shaded) edge = edgesOf(theirs, size, 16);
    // Flat colours away from the edges are equal but for the rounding of blends where
    // anti-aliased edges overlap; shaded and smooth colours are computed differently by each
    // engine: a few levels either way (Cairo's mesh, which subdivides patches in fixed point, up
    // to 7 against our exact interpolation).
    const int tolerance = agreement == Agreement::Exact ? 0 : agreement == Agreement::Shaded ? 8 : 4;
    int edgeMost = 0, otherMost = 0;
    long edgeCount = 0, otherCount = 0;
    size_t first = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        const int d = channelDifference(ours[i], theirs[i]);
        if (!d) continue;
        if (!edge.empty() && edge[i]) {
            ++edgeCount;
            edgeMost = std::max(edgeMost, d);
        } else if (d > tolerance) {
            if (!otherCount) first = i;
            ++otherCount;
            otherMost = std::max(otherMost, d);
        }
    }
    const bool ok = otherCount == 0;
    std::printf("%-44s %ld edge pixels differ (at most %d/255); %ld other pixels differ by more than %d/255 "
                "(at most %d/255%s) -> %s\n",
                what, edgeCount, edgeMost, otherCount, tolerance, otherMost,
                ok ? "" : (", the first at " + std::to_string(first % size.width) + "," + std::to_string(first / size.width)).c_str(),
                ok ? "agree" : "DIFFER");
    return ok;
}

// Draws every picture once and compares ours with the peers'. True when all agree.
bool checkPictures(std::vector<Entry>& entries, const std::string& pngDir) {
    std::map<std::string, std::vector<uint32_t>> pictures;
    for (Entry& e : entries) pictures[e.name()] = picture(*e.contestant, surfaceSize(e.work));
    bool all = true;
    for (const Row& row : kRows) {
        const std::string ours = std::string(row.name) + "/" + engineName(row.ours);
        if (!pictures.count(ours)) continue;
        for (Engine peer : {Engine::Cairo, Engine::Qt}) {
            const std::string theirs = std::string(row.name) + "/" + engineName(peer);
            if (!pictures.count(theirs)) continue;
            const std::string what = ours + " vs " + engineName(peer);
            all &= compare(what.c_str(), row.agreement, surfaceSize(row.work), pictures[ours], pictures[theirs]);
        }
    }
    if (!pngDir.empty()) {
        for (Entry& e : entries) {
            const Size size = surfaceSize(e.work);
            win32::PixelBuffer buffer;
            buffer.width = size.width;
            buffer.height = size.height;
            buffer.pixels = pictures[e.name()];
            std::string file = e.name();
            std::replace(file.begin(), file.end(), '/', '-');
            const std::string path = pngDir + "/" + file + ".png";
            if (!win32::writePng(path, buffer)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
        }
        std::printf("pictures written to %s\n", pngDir.c_str());
    }
    return all;
}

void printTable(const std::map<std::string, double>& medians) {
    auto median = [&](const Row& row, Engine e) {
        auto it = medians.find(std::string(row.name) + "/" + engineName(e));
        return it == medians.end() ? NAN : it->second;
    };
    auto cell = [](double v) {
        static char text[8][16];
        static int next = 0;
        char* t = text[next++ % 8];
        if (std::isnan(v)) std::snprintf(t, 16, "%s", "");
        else std::snprintf(t, 16, v < 1 ? "%.3f" : v < 100 ? "%.2f" : "%.1f", v);
        return t;
    };
    std::printf("\nmedian CPU ms; ratio = ours / the contestant the goal names\n");
    std::printf("%-40s %9s %9s %9s %9s %7s %16s %s\n", "work", "ours", "Cairo", "Qt", "floor", "ratio", "goal", "");
    for (const Row& row : kRows) {
        const double ours = median(row, row.ours);
        if (std::isnan(ours)) continue;
        const double against = median(row, row.goalAgainst);
        const double ratio = ours / against;
        char goal[32];
        std::snprintf(goal, sizeof goal, "<= %.2fx %s", row.goal, engineName(row.goalAgainst));
        bool met = ratio <= row.goal;
        std::printf("%-40s %9s %9s %9s %9s %7.2f %16s %s\n", row.label, cell(ours), cell(median(row, Engine::Cairo)),
                    cell(median(row, Engine::Qt)), cell(median(row, Engine::Floor)), ratio, goal, met ? "met" : "MISSED");
        if (row.goal2 > 0) {
            const double r2 = ours / median(row, Engine::Qt);
            std::snprintf(goal, sizeof goal, "<= %.2fx qt", row.goal2);
            std::printf("%-40s %9s %9s %9s %9s %7.2f %16s %s\n", "", "", "", "", "", r2, goal, r2 <= row.goal2 ? "met" : "MISSED");
        }
    }
}

// The shapes (or strings, or fills) one draw of a workload makes.
int shapesPerDraw(Work work) {
    switch (work) {
    case Work::RaceAntialias:
    case Work::RaceAliased: return int(ovals().size());
    case Work::PolylinesAntialias:
    case Work::PolylinesAliased:
    case Work::PolylinesDashed: return int(polylines().size());
    case Work::TextLatin:
    case Work::TextHangul: return int(textOrigins().size());
    default: return 1;
    }
}

// Our contestants' heap use in steady state: a first draw warms every buffer up, the second is
// counted.
void printMemory(std::vector<Entry>& entries) {
    std::printf("heap use of a draw after the first (C++ allocations)\n");
    std::printf("%-40s %12s %12s %14s %14s %10s\n", "work", "allocations", "per shape", "peak extra kB",
                "surface kB", "total/surf");
    for (const Row& row : kRows) {
        for (Entry& e : entries) {
            if (e.work != row.work || e.engine != row.ours || std::string(e.workName) != row.name) continue;
            e.contestant->clear();
            e.contestant->draw();
            e.contestant->clear();
            heap::start();
            e.contestant->draw();
            const heap::Counts counts = heap::stop();
            const Size size = surfaceSize(e.work);
            const double surface = double(size.width) * size.height * 4;
            std::printf("%-40s %12ld %12.3f %14.1f %14.1f %10.2f\n", row.label, counts.allocations,
                        double(counts.allocations) / shapesPerDraw(e.work), counts.peakBytes / 1024.0, surface / 1024.0,
                        (surface + double(counts.peakBytes)) / surface);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string pngDir, filter;
    bool checkOnly = false, memoryOnly = false;
    std::vector<char*> args;
    bool repetitionsGiven = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) == 0) {
            pngDir = argv[i] + 6;
            continue;
        }
        if (std::strcmp(argv[i], "--check") == 0) {
            checkOnly = true;
            continue;
        }
        if (std::strcmp(argv[i], "--memory") == 0) {
            memoryOnly = true;
            continue;
        }
        if (std::strncmp(argv[i], "--work=", 7) == 0) {
            filter = argv[i] + 7;
            continue;
        }
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitionsGiven = true;
        args.push_back(argv[i]);
    }
    std::vector<Entry> entries = makeEntries(filter);
    if (checkOnly) return checkPictures(entries, pngDir) ? 0 : 1;
    if (memoryOnly) {
        printMemory(entries);
        return 0;
    }

#if !defined(__OPTIMIZE__) || defined(__SANITIZE_ADDRESS__)
    std::printf("warning: built without optimisation or with sanitizers; configure a Release build to measure\n");
#endif
    static char repetitions[] = "--benchmark_repetitions=7";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    // Repetitions of the contestants in random turns, so that a change of load on a shared
    // machine falls on all of them alike.
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitionsGiven) {
        args.push_back(repetitions);
        args.push_back(aggregatesOnly);
        args.push_back(interleaved);
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    for (Entry& e : entries) {
        Contestant* c = e.contestant.get();
        c->clear();
        benchmark::RegisterBenchmark(e.name().c_str(), [c](benchmark::State& state) {
            for (auto _ : state) c->draw();
        })->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(reporter.medians);
    std::printf("\n");
    checkPictures(entries, pngDir);
    return 0;
}
