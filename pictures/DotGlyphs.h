#pragma once
// The eight 11 x 11 dot glyphs. Even indices are plain dots, odd ones captured dots:
// player k's dot is glyph 2(k - 1), captured 2(k - 1) + 1. All eight share one mask,
// a disc of 89 pixels, so a glyph drawn over another at the same place hides it.

#include "game/BoardGeometry.h"

#include <QImage>
#include <cstdint>

// Glyph `index` (0..7) as ARGB32: the disc opaque, the corners fully transparent.
QImage dotGlyph(int index);

// The glyph that shows player `gracz`'s dot, captured when `zdobywca` is another player.
constexpr int glyphIndex(std::uint8_t gracz, std::uint8_t zdobywca)
{
    const int plain = 2 * (gracz - 1);
    return zdobywca != 0 && zdobywca != gracz ? plain + 1 : plain;
}
