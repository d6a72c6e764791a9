/*
 * Builds each of the eight dot glyphs pixel by pixel: an even index paints the plain template, an
 * odd one the captured template. roleColour turns each template letter into the colour that the
 * glyph's player gives that role. The player is index / 2, so indices 4 and 5 both use entry 2 of
 * their tables. '.' and any letter the chosen table lacks become 0, a fully transparent pixel.
 */
#include "pictures/DotGlyphs.h"

#include <array>

namespace {

using Template = std::array<const char*, GlyphSize>;

// '.' is outside the disc; each letter a colour role, filled in per glyph below.
constexpr Template PlainDot = {
    "....RRR....",
    "..RRFFFRR..",
    ".RFFHHFFFR.",
    ".RFHFFFFFR.",
    "RFHFFFFFFFR",
    "RFHFFFFFFFR",
    "RFFFFFFFFFR",
    ".RFFFFFFFR.",
    ".RFFFFFFFR.",
    "..RRFFFRR..",
    "....RRR....",
};

constexpr Template CapturedDot = {
    "....RRR....",
    "..RRSSSRR..",
    ".RSSWWWSSR.",
    ".RSXWWWXSR.",
    "RSWWXWXWWSR",
    "RSWWWXWWWSR",
    "RSWWXWXWWSR",
    ".RSXWWWXSR.",
    ".RSSWWWSSR.",
    "..RRSSSRR..",
    "....RRR....",
};

constexpr QRgb Grey = 0xff808080, Black = 0xff000000, Silver = 0xffc0c0c0, White = 0xffffffff;
constexpr QRgb Navy = 0xff000080, Blue = 0xff0000ff, Teal = 0xff008080, Green = 0xff008000;
constexpr QRgb Lime = 0xff00ff00, Maroon = 0xff800000, Red = 0xffff0000, Yellow = 0xffffff00;
constexpr QRgb Olive = 0xff808000;

struct PlainColours { QRgb rim, fill, highlight; };
struct CapturedColours { QRgb rim, ring, centre, cross; };

// Player k's colours are entry k - 1.
constexpr std::array<PlainColours, 4> PlainDotColours = {{
    {Grey, Black, Silver},
    {Navy, Blue, Silver},
    {Green, Lime, Silver},
    {Maroon, Red, Yellow},
}};

constexpr std::array<CapturedColours, 4> CapturedDotColours = {{
    {Grey, Silver, White, Black},
    {Teal, Silver, White, Blue},
    {Green, Silver, White, Green},
    {Olive, Silver, White, Red},
}};

QRgb roleColour(char role, int index)
{
    // Index 5, for example, gives entry 2, and being odd it takes the captured colours.
    const int player = index / 2;
    if (index % 2 == 0) {
        const PlainColours& c = PlainDotColours[player];
        switch (role) {
        case 'R': return c.rim;
        case 'F': return c.fill;
        case 'H': return c.highlight;
        }
    } else {
        const CapturedColours& c = CapturedDotColours[player];
        switch (role) {
        case 'R': return c.rim;
        case 'S': return c.ring;
        case 'W': return c.centre;
        case 'X': return c.cross;
        }
    }
    // Under ARGB32 the value 0 has zero alpha, so Draw leaves whatever lies beneath the corners.
    return 0; // '.': transparent
}

} // namespace

QImage dotGlyph(int index)
{
    // The template must follow the same parity as roleColour: a plain letter such as 'F' has no
    // captured colour and would come out transparent.
    const Template& rows = index % 2 == 0 ? PlainDot : CapturedDot;
    QImage glyph(GlyphSize, GlyphSize, QImage::Format_ARGB32);
    for (int y = 0; y < GlyphSize; ++y)
        for (int x = 0; x < GlyphSize; ++x)
            glyph.setPixel(x, y, roleColour(rows[y][x], index));
    return glyph;
}
