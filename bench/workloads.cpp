// The data of the workloads: made once, deterministically, and shared by every contestant.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "workload.h"

namespace bench {

// Supplies the surface size of each workload and builds the input data that the contestants draw.
// Each data accessor fills a function-local static through a lambda on its first call and returns
// a const reference to it, so later calls hand out the same object without rebuilding it. The
// ovals reseed rand(), the polylines run a private generator from a fixed seed, and the tiles and
// text origins follow from their indices. Font paths are the exception: they come from the
// fontconfig setup of the machine.
Size surfaceSize(Work work) {
    switch (work) {
    case Work::RaceAntialias:
    case Work::RaceAliased: return {840, 680};
    case Work::PathGradient: return {300, 300};
    default: return {1024, 768};
    }
}

const std::vector<Oval>& ovals() {
    static const std::vector<Oval> list = [] {
        std::vector<Oval> v;
        std::srand(1);  // the sequence of a program that never seeds
        for (int i = 0; i < 10000; ++i) {
            Oval o;
            // The order of these seven calls is part of the data: swapping two of them changes
            // this oval and the picture.
            o.blue = uint8_t(std::rand() % 256);
            o.green = uint8_t(std::rand() % 256);
            o.red = uint8_t(std::rand() % 256);
            // The ranges keep every oval on the 840 x 680 surface: at most 639 + 199 = 838 across
            // and 479 + 199 = 678 down.
            o.left = std::rand() % 640;
            o.top = std::rand() % 480;
            o.width = std::rand() % 150 + 50;
            o.height = std::rand() % 150 + 50;
            v.push_back(o);
        }
        return v;
    }();
    return list;
}

const std::vector<uint32_t>& hatchTile() {
    static const std::vector<uint32_t> tile = [] {
        // The diagonal cross: a set bit (bit 7 leftmost) is the black foreground.
        constexpr uint8_t rows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
        std::vector<uint32_t> t(64);
        // For example, x = 1 in row 1 shifts 0x42 right by 6, which leaves a set lowest bit, so
        // the pixel is black.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) t[size_t(y * 8 + x)] = (rows[y] >> (7 - x)) & 1 ? 0xFF000000u : kWhite;
        return t;
    }();
    return tile;
}

const std::vector<uint32_t>& textureImage() {
    static const std::vector<uint32_t> image = [] {
        std::vector<uint32_t> p(size_t(kTextureWidth) * kTextureHeight);
        for (int y = 0; y < kTextureHeight; ++y)
            for (int x = 0; x < kTextureWidth; ++x) {
                uint32_t r = uint32_t(x * 255 / (kTextureWidth - 1)), g = uint32_t(y * 255 / (kTextureHeight - 1));
                // The sine term stays within 1 to 255, so the conversion to unsigned never sees a
                // negative value.
                uint32_t b = uint32_t(128 + 127 * std::sin((x + y) * 0.1));
                // The black lines move two pixels left per row: x = 0, 37, 74 in row 0, then 35,
                // 72 in row 1.
                if ((x + 2 * y) % 37 == 0) r = g = b = 0;
                p[size_t(y) * kTextureWidth + x] = 0xFF000000u | r << 16 | g << 8 | b;
            }
        return p;
    }();
    return image;
}

namespace {

// A small generator of our own, so that the race's rand() sequence stays as Ovalrace has it.
struct Lcg {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Keeps the top 31 bits, so the result is below 2147483648 and uniform() scales a fraction
        // below 1.
        return uint32_t(state >> 33);
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 2147483648.0); }
};

// Returns an empty string when no file is found. The match is the closest font, so a missing
// family can yield another family's file.
std::string fontFile(const std::string& family) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

const std::vector<Polyline>& polylines() {
    static const std::vector<Polyline> list = [] {
        std::vector<Polyline> v(1000);
        Lcg random{7};
        for (Polyline& p : v) {
            p.x[0] = random.uniform(40, 984);
            p.y[0] = random.uniform(40, 728);
            for (int i = 1; i < 11; ++i) {
                // Clamping keeps the points 10 px inside the surface: 1000 + 50 becomes 1014.
                p.x[i] = std::clamp(p.x[i - 1] + random.uniform(-60, 60), 10.0, 1014.0);
                p.y[i] = std::clamp(p.y[i - 1] + random.uniform(-60, 60), 10.0, 758.0);
            }
            p.argb = 0xFF000000u | (random.next() & 0xFFFFFFu);
        }
        return v;
    }();
    return list;
}

const TextWork& textWork(Work work) {
    // The fonts the suite installs: Liberation Sans (the face behind "Arial") and the Un fonts.
    static const TextWork latin = [] {
        TextWork t{u"The quick brown fox jumps over a lazy dog", "The quick brown fox jumps over a lazy dog",
                   "Liberation Sans", ""};
        // The sentence has 41 characters; this drops the final g.
        t.text.resize(40);
        t.utf8.resize(40);
        t.file = fontFile(t.family);
        return t;
    }();
    static const TextWork hangul = [] {
        TextWork t{u"동해물과백두산이마르", "동해물과백두산이마르", "UnDotum", ""};
        t.file = fontFile(t.family);
        return t;
    }();
    return work == Work::TextHangul ? hangul : latin;
}

const std::vector<TextOrigin>& textOrigins() {
    static const std::vector<TextOrigin> list = [] {
        std::vector<TextOrigin> v;
        // For example, i = 10 gives x = 8 + 530 % 480 = 58 and y = 4 + 290 = 294.
        for (int i = 0; i < 1000; ++i) v.push_back({double(8 + (i * 53) % 480), double(4 + (i * 29) % 720)});
        return v;
    }();
    return list;
}

}  // namespace bench
