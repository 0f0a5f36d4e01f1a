// Image adjustments beyond the colour matrix: the remap table, the colour key, the output
// channel, each alone and in their order, worked out by hand on straight colours.
#include <gtest/gtest.h>

#include <functional>

#include "paint/color.h"
#include "paint/image_attributes.h"

using namespace gfx;

namespace {

uint32_t adjusted(const ColorAdjustment& a, uint32_t straight) {
    uint32_t p = premultiply(straight);
    ColorAdjuster(a).apply(&p, 1);
    return p;
}

}  // namespace

TEST(ImageAttributeOptions, EachAdjustmentOnChosenColours) {
    struct Case {
        const char* what;
        std::function<void(ColorAdjustment&)> set;
        uint32_t in, out;  // straight ARGB
    };
    auto remapRed = [](ColorAdjustment& a) { a.remap = {{0xFFFF0000, 0xFF0000FF}, {0xFFFF0000, 0xFF00FF00}}; };
    auto keyDark = [](ColorAdjustment& a) { a.hasColorKey = true, a.keyLow = 0xFF000000, a.keyHigh = 0xFF303030; };
    auto channel = [](InkChannel c) { return [c](ColorAdjustment& a) { a.hasOutputChannel = true, a.channel = c; }; };
    const Case cases[] = {
        {"remap: the first entry that matches", remapRed, 0xFFFF0000, 0xFF0000FF},
        {"remap: an exact match only", remapRed, 0xFFFE0000, 0xFFFE0000},
        {"remap: alpha is part of the colour", remapRed, 0x80FF0000, 0x80FF0000},
        {"key: inside the range", keyDark, 0xFF102030, 0},
        {"key: on its bounds", keyDark, 0xFF003030, 0},
        {"key: one channel above", keyDark, 0xFF103130, 0xFF103130},
        {"key: alpha is not compared", keyDark, 0x40101010, 0},
        // Red is magenta and yellow ink: no cyan (white plate), full magenta (black plate).
        {"cyan of red", channel(InkChannel::Cyan), 0xFFFF0000, 0xFFFFFFFF},
        {"magenta of red", channel(InkChannel::Magenta), 0xFFFF0000, 0xFF000000},
        {"black of red", channel(InkChannel::Black), 0xFFFF0000, 0xFFFFFFFF},
        // Mid grey is black ink only, at half strength.
        {"black of grey", channel(InkChannel::Black), 0xFF808080, 0xFF808080},
        {"cyan of grey", channel(InkChannel::Cyan), 0xFF808080, 0xFFFFFFFF},
        {"cyan of black", channel(InkChannel::Cyan), 0xFF000000, 0xFFFFFFFF},
        // (64, 128, 255): k = 0, cyan 1 - 64/255 = 0.749, so the plate is 64.
        {"cyan of a blue", channel(InkChannel::Cyan), 0xFF4080FF, 0xFF404040},
        // Remapped first, then keyed: red becomes black, which the key then takes out.
        {"remap then key",
         [&](ColorAdjustment& a) { a.remap = {{0xFFFF0000, 0xFF000000}}, keyDark(a); }, 0xFFFF0000, 0},
        // A no-op stands for the whole category: nothing changes.
        {"no-op over all of them", [&](ColorAdjustment& a) { remapRed(a), keyDark(a), a.noOp = true; }, 0xFFFF0000,
         0xFFFF0000},
    };
    for (const Case& c : cases) {
        ColorAdjustment a;
        c.set(a);
        EXPECT_EQ(adjusted(a, c.in), premultiply(c.out)) << c.what;
        EXPECT_EQ(a.isSet(), true) << c.what;
    }
}

TEST(ImageAttributeOptions, WhatKeepsAPaintOpaque) {
    struct Case {
        const char* what;
        std::function<void(ColorAdjustment&)> set;
        bool keepsAlpha;
    } cases[] = {
        {"nothing", [](auto&) {}, true},
        {"a colour key", [](auto& a) { a.hasColorKey = true; }, false},
        {"a remap to another alpha", [](auto& a) { a.remap = {{0xFFFF0000, 0x00000000}}; }, false},
        {"a remap keeping alpha", [](auto& a) { a.remap = {{0xFFFF0000, 0xFF000000}}; }, true},
        {"an output channel", [](auto& a) { a.hasOutputChannel = true; }, true},
    };
    for (const auto& c : cases) {
        ColorAdjustment a;
        c.set(a);
        EXPECT_EQ(ColorAdjuster(a).keepsAlpha(), c.keepsAlpha) << c.what;
    }
}
