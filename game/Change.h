#pragma once
// What a rule changed, for whoever shows the game: the points whose dot glyph changed
// and whether the score panel shows something else now. The glyph of each point
// follows from the grids (pictures/DotGlyphs.h, glyphIndex).

#include <QPoint>
#include <vector>

struct TZmiana {
    std::vector<QPoint> Kropki; // in the order in which they changed
    bool Panel = false;         // a score or the player to move changed
};
