#include "pictures/DotGlyphs.h"

#include <array>

namespace {

using Template = std::array<const char*, GlyphSize>;

// '.' is outside the disc; each letter a colour role, filled in per glyph below.
constexpr Template plainDot = {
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

constexpr Template capturedDot = {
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

constexpr QRgb grey = 0xff808080, black = 0xff000000, silver = 0xffc0c0c0, white = 0xffffffff;
constexpr QRgb navy = 0xff000080, blue = 0xff0000ff, teal = 0xff008080, green = 0xff008000;
constexpr QRgb lime = 0xff00ff00, maroon = 0xff800000, red = 0xffff0000, yellow = 0xffffff00;
constexpr QRgb olive = 0xff808000;

struct PlainColours { QRgb rim, fill, highlight; };
struct CapturedColours { QRgb rim, ring, centre, cross; };

// Player k's colours are entry k - 1.
constexpr std::array<PlainColours, 4> plainColours = {{
    {grey, black, silver},
    {navy, blue, silver},
    {green, lime, silver},
    {maroon, red, yellow},
}};

constexpr std::array<CapturedColours, 4> capturedColours = {{
    {grey, silver, white, black},
    {teal, silver, white, blue},
    {green, silver, white, green},
    {olive, silver, white, red},
}};

QRgb roleColour(char role, int index)
{
    const int player = index / 2;
    if (index % 2 == 0) {
        const PlainColours& c = plainColours[player];
        switch (role) {
        case 'R': return c.rim;
        case 'F': return c.fill;
        case 'H': return c.highlight;
        }
    } else {
        const CapturedColours& c = capturedColours[player];
        switch (role) {
        case 'R': return c.rim;
        case 'S': return c.ring;
        case 'W': return c.centre;
        case 'X': return c.cross;
        }
    }
    return 0; // '.': transparent
}

} // namespace

QImage dotGlyph(int index)
{
    const Template& rows = index % 2 == 0 ? plainDot : capturedDot;
    QImage glyph(GlyphSize, GlyphSize, QImage::Format_ARGB32);
    for (int y = 0; y < GlyphSize; ++y)
        for (int x = 0; x < GlyphSize; ++x)
            glyph.setPixel(x, y, roleColour(rows[y][x], index));
    return glyph;
}
