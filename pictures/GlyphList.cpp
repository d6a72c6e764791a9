/*
 * Renders all eight dot glyphs once, at construction; Draw reuses them.
 */
#include "pictures/GlyphList.h"

#include "pictures/DotGlyphs.h"

GlyphList::GlyphList()
{
    for (int i = 0; i < int(glyphs_.size()); ++i)
        glyphs_[i] = dotGlyph(i);
}
