#include "pictures/Fonts.h"

#include "pictures/TextCell.h"

#include <QStringList>

namespace {

// Qt's own defaults but for the faces, the kind and the size, and marked as setting
// every property. QFont() would copy the application's font, and a font that leaves a
// property open takes it from the widget's or the picture's: both are the desktop's
// (a bold or italic one from its Qt integration would reach every caption).
QFont ownFont(const QStringList& families, QFont::StyleHint hint, int pixels)
{
    QFont font(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace

QFont bookAntiqua(int pixels)
{
    return ownFont({"Book Antiqua", "Palatino Linotype", "TeX Gyre Pagella", "P052"},
                   QFont::Serif, pixels);
}

QFont bookAntiquaCell(int cellHeight)
{
    // A cell is taller than its letters, so the search starts at the cell's height.
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        QFont font = crisp(bookAntiqua(pixels));
        if (textCell(font).height() <= cellHeight)
            return font;
    }
    return crisp(bookAntiqua(1));
}

QFont crisp(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont msSansSerif(int pixels)
{
    return ownFont({"MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"},
                   QFont::SansSerif, pixels);
}
