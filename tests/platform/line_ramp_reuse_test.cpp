// A linear-gradient brush keeps the colour ramp of its last draw: every change to what the ramp
// is made of (colours, blend, preset colours, gamma correction) must show in the next draw as it
// does with a brush made afresh with the same settings.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <functional>
#include <vector>

#include "gdiplus_window.h"

using namespace Gdiplus;

namespace {

class LineRampReuseTest : public GdiplusWindowTest {
protected:
    LineRampReuseTest() : GdiplusWindowTest(256, 8) {}
    std::vector<uint32_t> draw(LinearGradientBrush& brush) {
        Graphics g(hwnd);
        EXPECT_EQ(g.FillRectangle(&brush, 0, 0, 256, 8), Ok);
        return window().surface.pixels;
    }
};

TEST_F(LineRampReuseTest, EachChangeShowsInTheNextDraw) {
    const REAL factors[] = {0, 1, 0};
    const REAL positions[] = {0, 0.5f, 1};
    const REAL otherPositions[] = {0, 0.25f, 1};
    const Color presets[] = {Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF0000FF)};
    const Color otherPresets[] = {Color(0xFFFF0000), Color(0xFFFFFF00), Color(0xFF0000FF)};
    using Setup = std::function<void(LinearGradientBrush&)>;
    // Applied one after another to one brush; each step is also applied, all steps so far, to a
    // fresh brush.
    const std::vector<Setup> steps = {
        [](LinearGradientBrush& b) { b.SetLinearColors(Color(0xFF102030), Color(0xFFF0E0D0)); },
        [&](LinearGradientBrush& b) { b.SetBlend(factors, positions, 3); },
        [&](LinearGradientBrush& b) { b.SetBlend(factors, otherPositions, 3); },
        [](LinearGradientBrush& b) { b.SetGammaCorrection(TRUE); },
        [](LinearGradientBrush& b) { b.SetLinearColors(Color(0xFF000000), Color(0xFFFFFFFF)); },
        [&](LinearGradientBrush& b) { b.SetInterpolationColors(presets, positions, 3); },
        [&](LinearGradientBrush& b) { b.SetInterpolationColors(otherPresets, positions, 3); },
        [](LinearGradientBrush& b) { b.SetGammaCorrection(FALSE); },
    };
    LinearGradientBrush kept(PointF(0, 0), PointF(256, 0), Color(0xFF0000FF), Color(0xFFFF0000));
    std::vector<uint32_t> before = draw(kept);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        steps[i](kept);
        const std::vector<uint32_t> reused = draw(kept);
        LinearGradientBrush fresh(PointF(0, 0), PointF(256, 0), Color(0xFF0000FF), Color(0xFFFF0000));
        for (size_t k = 0; k <= i; ++k) steps[k](fresh);
        EXPECT_TRUE(reused == draw(fresh));
        EXPECT_FALSE(reused == before);  // every step changes the picture
        before = reused;
    }
}

}  // namespace
