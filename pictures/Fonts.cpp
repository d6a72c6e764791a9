#include "pictures/Fonts.h"

#include "pictures/TextCell.h"

#include <QStringList>

QFont bookAntiqua(int pixels)
{
    QFont font;
    font.setFamilies({"Book Antiqua", "Palatino Linotype", "TeX Gyre Pagella", "P052"});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixels);
    return font;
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
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}
