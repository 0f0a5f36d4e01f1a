// How a brush repeats beyond its rectangle: the values of GDI+'s WrapMode, in its order.
#pragma once

namespace gfx {

enum class WrapMode { Tile = 0, FlipX = 1, FlipY = 2, FlipXY = 3, Clamp = 4 };

constexpr bool flipsX(WrapMode w) { return w == WrapMode::FlipX || w == WrapMode::FlipXY; }
constexpr bool flipsY(WrapMode w) { return w == WrapMode::FlipY || w == WrapMode::FlipXY; }

}  // namespace gfx
