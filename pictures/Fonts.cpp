#include "pictures/Fonts.h"

#include <QFontMetrics>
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
    for (int pixels = cellHeight; pixels > 1; --pixels) {
        QFont font = bookAntiqua(pixels);
        if (QFontMetrics(font).height() <= cellHeight)
            return font;
    }
    return bookAntiqua(1);
}

QFont crisp(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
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
