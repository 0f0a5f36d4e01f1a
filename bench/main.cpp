// Ovalrace's work (10,000 opaque ellipses on 840 x 680) drawn by our GDI and GDI+, by Cairo and by
// Qt, and a wmemset floor; prints each median and the ratios, checks that our anti-aliased picture
// agrees with Cairo's, and with --png=DIR writes every contestant's picture.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "core/png_writer.h"
#include "workload.h"

namespace {

using namespace bench;

struct Entry {
    const char* name;   // the benchmark's name
    const char* label;  // the table's
    std::unique_ptr<Contestant> contestant;
};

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

std::vector<uint32_t> picture(Contestant& c) {
    c.clear();
    c.draw();
    return std::vector<uint32_t>(c.pixels(), c.pixels() + size_t(kWidth) * kHeight);
}

// Pixels that some ellipse's outline passes through (within a pixel of it, so that both sides'
// flattening is allowed for): the only pixels where two anti-aliased pictures may differ.
std::vector<bool> edgePixels() {
    std::vector<bool> edge(size_t(kWidth) * kHeight, false);
    for (const Oval& o : ovals()) {
        const double rx = o.width / 2.0, ry = o.height / 2.0, cx = o.left + rx, cy = o.top + ry;
        for (int y = std::max(0, o.top - 1); y <= std::min(kHeight - 1, o.top + o.height + 1); ++y)
            for (int x = std::max(0, o.left - 1); x <= std::min(kWidth - 1, o.left + o.width + 1); ++x) {
                const double u = (x - cx) / rx, v = (y - cy) / ry;
                const double g = u * u + v * v - 1;
                const double grad = 2 * std::sqrt(u * u / (rx * rx) + v * v / (ry * ry));
                if (std::abs(g) < 1.0 * grad) edge[size_t(y) * kWidth + x] = true;
            }
    }
    return edge;
}

int channelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return most;
}

void comparePictures(const char* what, const std::vector<uint32_t>& ours, const std::vector<uint32_t>& theirs) {
    const std::vector<bool> edge = edgePixels();
    int edgeMost = 0, insideMost = 0;
    long edgeCount = 0, insideCount = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        const int d = channelDifference(ours[i], theirs[i]);
        if (!d) continue;
        if (edge[i]) {
            ++edgeCount;
            edgeMost = std::max(edgeMost, d);
        } else {
            ++insideCount;
            insideMost = std::max(insideMost, d);
        }
    }
    std::printf("%s: %ld edge pixels differ, by at most %d/255; %ld other pixels differ, by at most %d/255 -> %s\n",
                what, edgeCount, edgeMost, insideCount, insideMost,
                insideCount == 0 && edgeMost <= 64 ? "goal met" : "GOAL MISSED");
}

void printTable(const std::vector<Entry>& entries, const std::map<std::string, double>& medians) {
    auto median = [&](const char* name) {
        auto it = medians.find(name);
        return it == medians.end() ? NAN : it->second;
    };
    const double floor = median("floor_wmemset");
    std::printf("\n%-28s %10s %9s %9s %9s\n", "contestant", "median ms", "/floor", "/Cairo", "/Qt");
    for (const Entry& e : entries) {
        const double t = median(e.name);
        if (std::isnan(t)) continue;
        // Ours against the others' picture of the same kind: aliased with aliased, smooth with smooth.
        const bool smooth = std::strstr(e.name, "antialias") != nullptr;
        const double cairo = median(smooth ? "cairo_antialias" : "cairo_aliased");
        const double qt = median(smooth ? "qt_antialias" : "qt_aliased");
        std::printf("%-28s %10.2f %9.2f %9.2f %9.2f\n", e.label, t, t / floor, t / cairo, t / qt);
    }
    auto goal = [](const char* what, double ratio, double limit) {
        if (!std::isnan(ratio)) std::printf("goal %-44s %5.2f (at most %.2f): %s\n", what, ratio, limit, ratio <= limit ? "met" : "MISSED");
    };
    std::printf("\n");
    goal("GDI Ellipse / floor", median("gdi_ellipse") / floor, 1.3);
    goal("GDI+ aliased / floor", median("gdiplus_aliased") / floor, 1.3);
    goal("GDI+ anti-aliased / Cairo anti-aliased", median("gdiplus_antialias") / median("cairo_antialias"), 0.33);
    goal("GDI+ anti-aliased / Qt anti-aliased", median("gdiplus_antialias") / median("qt_antialias"), 0.33);
}

}  // namespace

int main(int argc, char** argv) {
#if !defined(__OPTIMIZE__) || defined(__SANITIZE_ADDRESS__)
    std::printf("warning: built without optimisation or with sanitizers; configure a Release build to measure\n");
#endif
    std::string pngDir;
    std::vector<char*> args;
    bool repetitionsGiven = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--png=", 6) == 0) {
            pngDir = argv[i] + 6;
            continue;
        }
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repetitionsGiven = true;
        args.push_back(argv[i]);
    }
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

    std::vector<Entry> entries;
    entries.push_back({"floor_wmemset", "floor: spans by wmemset", makeFloor()});
    entries.push_back({"gdi_ellipse", "ours: GDI Ellipse", makeGdi()});
    entries.push_back({"gdiplus_aliased", "ours: GDI+ aliased", makeGdiplus(false)});
    entries.push_back({"gdiplus_antialias", "ours: GDI+ anti-aliased", makeGdiplus(true)});
    entries.push_back({"cairo_aliased", "Cairo: no anti-aliasing", makeCairo(false)});
    entries.push_back({"cairo_antialias", "Cairo: anti-aliased", makeCairo(true)});
    entries.push_back({"qt_aliased", "Qt QPainter: aliased", makeQt(false)});
    entries.push_back({"qt_antialias", "Qt QPainter: anti-aliased", makeQt(true)});
    for (Entry& e : entries) {
        Contestant* c = e.contestant.get();
        c->clear();
        benchmark::RegisterBenchmark(e.name, [c](benchmark::State& state) {
            for (auto _ : state) c->draw();
        })->Unit(benchmark::kMillisecond);
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printTable(entries, reporter.medians);

    // The pictures of the contestants that ran, each drawn once on a fresh white surface.
    std::map<std::string, std::vector<uint32_t>> pictures;
    for (Entry& e : entries)
        if (reporter.medians.count(e.name)) pictures[e.name] = picture(*e.contestant);
    std::printf("\n");
    auto compare = [&](const char* what, const char* ours, const char* theirs) {
        if (pictures.count(ours) && pictures.count(theirs)) comparePictures(what, pictures[ours], pictures[theirs]);
    };
    compare("GDI+ anti-aliased against Cairo anti-aliased", "gdiplus_antialias", "cairo_antialias");
    compare("GDI+ anti-aliased against Qt anti-aliased", "gdiplus_antialias", "qt_antialias");
    if (!pngDir.empty()) {
        for (auto& [name, pixels] : pictures) {
            win32::PixelBuffer buffer;
            buffer.width = kWidth;
            buffer.height = kHeight;
            buffer.pixels = pixels;
            const std::string path = pngDir + "/" + name + ".png";
            if (!win32::writePng(path, buffer)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
        }
        std::printf("pictures written to %s\n", pngDir.c_str());
    }
    return 0;
}
