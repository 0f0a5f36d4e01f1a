// The work every contestant of the benchmark does: the 10,000 ellipses of Ovalrace's first click
// (the seven draws per ellipse from the unseeded rand() sequence: blue, green, red, left, top,
// width, height), opaque, filled without outline on an 840 x 680 surface that starts white.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

constexpr int kWidth = 840, kHeight = 680;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct Oval {
    int left, top, width, height;
    uint8_t red, green, blue;
    uint32_t argb() const { return 0xFF000000u | uint32_t(red) << 16 | uint32_t(green) << 8 | blue; }
};

const std::vector<Oval>& ovals();

// One way of drawing the work. draw() is what is timed; it leaves the picture in pixels(),
// premultiplied ARGB32 rows of kWidth pixels (every contestant uses that layout).
class Contestant {
public:
    virtual ~Contestant() = default;
    virtual void clear() = 0;  // back to white, not timed
    virtual void draw() = 0;
    virtual const uint32_t* pixels() const = 0;
};

std::unique_ptr<Contestant> makeGdi();
std::unique_ptr<Contestant> makeGdiplus(bool antialias);
std::unique_ptr<Contestant> makeFloor();
std::unique_ptr<Contestant> makeCairo(bool antialias);
std::unique_ptr<Contestant> makeQt(bool antialias);

}  // namespace bench
