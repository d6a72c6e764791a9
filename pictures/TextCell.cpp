/*
 * Measures each font's text cell from the ink of sample tall and deep letters drawn on a white
 * image, caches it per font and hinting preference, and places text by the top of that cell rather
 * than by its baseline. drawTextInCell and textWidth both pass text through shownText first, so a
 * name is measured and drawn with the same characters.
 */
#include "pictures/TextCell.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// Capitals with diacritics and tall letters set the top of the cell; descenders and
// ogoneks its bottom.
const QString TallAndDeepLetters = QStringLiteral(u"ŻŚĆŃÓŹŁÁÉbdfhklgjpyąęĘĄ");

TextCell measuredCell(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int em = std::max(1, QFontInfo(font).pixelSize());
    const int baseline = 2 * em;
    // The canvas leaves one em beside the letters and two ems above and below the baseline, room
    // for accents and ogoneks to ink inside it.
    QImage ink(metrics.horizontalAdvance(TallAndDeepLetters) + 2 * em, 4 * em,
               QImage::Format_RGB32);
    ink.fill(Qt::white);
    QPainter painter(&ink);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(em, baseline, TallAndDeepLetters);
    painter.end();

    // With top below bottom to begin with, a font that inks nothing gives zero on both sides, and
    // the result falls back to the face's own ascent and descent.
    int top = baseline, bottom = baseline - 1;
    for (int y = 0; y < ink.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        if (std::any_of(row, row + ink.width(), [](QRgb pixel) { return pixel != 0xffffffff; })) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {std::max(metrics.ascent(), baseline - top), std::max(metrics.descent(), bottom + 1 - baseline)};
}

} // namespace

TextCell textCell(const QFont& font)
{
    // Measured once per font: the score panel is set after every move.
    static QHash<QString, TextCell> cells;
    // Fonts that differ only in their hinting preference get separate entries.
    const QString key = font.key() + u'/' + QString::number(font.hintingPreference());
    const auto found = cells.constFind(key);
    if (found != cells.constEnd())
        return *found;
    return *cells.insert(key, measuredCell(font));
}

void drawTextInCell(QPainter& painter, QPoint topLeft, const QString& text)
{
    painter.drawText(topLeft + QPoint(0, textCell(painter.font()).ascent), shownText(text));
}

int textWidth(const QPainter& painter, const QString& text)
{
    return painter.fontMetrics().horizontalAdvance(shownText(text));
}

QString shownText(QString text)
{
    for (QChar& c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    return text;
}
