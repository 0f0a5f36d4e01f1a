// The work the contestants of the benchmark do, one family of workloads at a time, and the
// interface every contestant draws through.
//
// Families (every contestant draws the same picture on a surface that starts white):
//   Race        the 10,000 ellipses of Ovalrace's first click (the seven draws per ellipse from the
//               unseeded rand() sequence: blue, green, red, left, top, width, height), opaque,
//               filled without outline on 840 x 680;
//   Paint       one rectangle over the whole surface with a paint: a horizontal linear gradient,
//               a hatch, a 200 x 120 texture tiled (1024 x 768), Radiashade's triangle path
//               gradient tiled over 300 x 300;
//   Polylines   1,000 polylines of 10 segments, 5 px wide, miter joins, flat caps, on 1024 x 768:
//               anti-aliased, aliased, dashed (3 on, 1 off, in pen widths) and anti-aliased;
//   Text        a string drawn 1,000 times in black at 24 px, anti-aliased, on 1024 x 768:
//               40 Latin characters, 10 Hangul syllables.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

enum class Work {
    RaceAntialias,
    RaceAliased,
    LinearGradient,
    Hatch,
    Texture,
    PathGradient,
    PolylinesAntialias,
    PolylinesAliased,
    PolylinesDashed,
    TextLatin,
    TextHangul,
};

struct Size {
    int width, height;
};
Size surfaceSize(Work work);

// ---- the data of the workloads, shared by every contestant ----

struct Oval {
    int left, top, width, height;
    uint8_t red, green, blue;
    uint32_t argb() const { return 0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue; }
};
const std::vector<Oval>& ovals();

// Linear gradient: from kGradientFrom at x = 0 to kGradientTo at x = kGradientLength, tiled.
constexpr uint32_t kGradientFrom = 0xFF2040C0u, kGradientTo = 0xFFF0C020u;
constexpr int kGradientLength = 256;

// Hatch: the diagonal cross (style 5), black on white; its 8 x 8 premultiplied pixels.
const std::vector<uint32_t>& hatchTile();

// Texture: 200 x 120 opaque premultiplied pixels, a smooth pattern with sharp lines across it.
constexpr int kTextureWidth = 200, kTextureHeight = 120;
const std::vector<uint32_t>& textureImage();

// Path gradient: Radiashade's triangle, colours and centre, its 200 x 100 bounds tiled.
struct Corner {
    double x, y;
    uint32_t argb;
};
constexpr Corner kTriangle[3] = {{100, 0, 0xFFFF0000u}, {0, 100, 0xFF00FF00u}, {200, 100, 0xFF0000FFu}};
constexpr Corner kTriangleCentre = {120, 80, 0xFFFFFF00u};
constexpr int kTileWidth = 200, kTileHeight = 100;

struct Polyline {
    double x[11], y[11];
    uint32_t argb;
};
const std::vector<Polyline>& polylines();
constexpr double kPenWidth = 5;

// Text: the string, the font file every contestant uses, its family name, and where each of the
// 1,000 draws puts the top-left corner of its line.
struct TextWork {
    std::u16string text;
    std::string utf8;
    std::string family;
    std::string file;
};
const TextWork& textWork(Work work);
constexpr double kTextPixels = 24;
struct TextOrigin {
    double x, y;
};
const std::vector<TextOrigin>& textOrigins();

// ---- the contestants ----

// One way of drawing one workload. draw() is what is timed; it leaves the picture in pixels(),
// premultiplied ARGB32 rows of the workload's width (every contestant uses that layout).
class Contestant {
public:
    virtual ~Contestant() = default;
    virtual void clear() = 0;  // back to white, not timed
    virtual void draw() = 0;
    virtual const uint32_t* pixels() const = 0;
};

// Each returns null for a workload it does not take part in.
std::unique_ptr<Contestant> makeGdi(Work work);      // GDI's Ellipse: the race only
std::unique_ptr<Contestant> makeGdiplus(Work work);  // our GDI+
std::unique_ptr<Contestant> makeFloor(Work work);    // wmemset of the same rows
std::unique_ptr<Contestant> makeCairo(Work work);
std::unique_ptr<Contestant> makeQt(Work work);

// A surface of white pixels of the workload's size, for the contestants that own their pixels.
class OwnPixels : public Contestant {
public:
    explicit OwnPixels(Work work)
        : size_(surfaceSize(work)), pixels_(size_t(size_.width) * size_t(size_.height), kWhite) {}
    void clear() override { std::fill(pixels_.begin(), pixels_.end(), kWhite); }
    const uint32_t* pixels() const override { return pixels_.data(); }

protected:
    Size size_;
    std::vector<uint32_t> pixels_;
};

}  // namespace bench
