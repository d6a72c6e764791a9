// The result screen, drawn in place of the board when a game ends.

#include "pictures/ResultScreen.h"

#include "game/BoardGeometry.h"
#include "pictures/Board.h"
#include "pictures/Fonts.h"
#include "pictures/GlyphList.h"
#include "pictures/PlayerColours.h"
#include "pictures/TextCell.h"

#include <QPainter>

namespace {

// Draws `text` so that it ends at x = `right`; a text too wide loses its beginning.
void drawTextEndingAt(QPainter& painter, int right, int top, const QString& text)
{
    drawTextInCell(painter, {right - textWidth(painter, text), top}, text);
}

} // namespace

QImage resultPicture(const TWynik& wynik, const std::vector<TGracz>& gracze, const GlyphList& glyphs)
{
    Q_ASSERT(!wynik.Ranking.empty() && gracze.size() >= 2 && gracze.size() <= KoloryGraczy.size());
    QImage picture = boardPicture(MaxBoardSide, MaxBoardSide, true);
    QPainter painter(&picture);
    // Unsmoothed, so that each name keeps a clean edge of its player's colour.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    painter.setFont(bookAntiquaCell(18));

    // Every name has a line of its own; a place's label stands on the line of its
    // first member. A name is drawn in its player's colour and again in black one
    // pixel to the left, which leaves an edge of the colour on its right.
    int y = 100;
    for (std::size_t g = 0; g < wynik.Ranking.size(); ++g) {
        drawTextInCell(painter, {175, y}, QString::number(g + 1) + ".");
        for (const std::uint8_t i : wynik.Ranking[g]) {
            painter.setPen(KoloryGraczy[i]);
            drawTextInCell(painter, {196, y}, gracze[i].Imie);
            painter.setPen(Qt::black);
            drawTextInCell(painter, {195, y}, gracze[i].Imie);
            y += 18;
        }
    }

    painter.setFont(bookAntiquaCell(24));
    drawTextEndingAt(painter, 280, 25, wynik.Werdykt);
    if (!wynik.Przewaga.isEmpty()) {
        painter.setFont(bookAntiquaCell(14));
        drawTextEndingAt(painter, 280, 49, wynik.Przewaga);
    }

    // Drawn after the headline and the margin, so it covers a margin that reaches it.
    painter.drawImage(QPoint(10, 60), QImage(":/WINNER.bmp"));

    const TGrupa& liderzy = wynik.Ranking.front();
    for (std::size_t i = 0; i < liderzy.size(); ++i)
        glyphs.Draw(painter, {10 + 15 * int(i), 10}, 2 * liderzy[i]);

    painter.setFont(bookAntiquaCell(16));
    drawTextInCell(painter, {10, 240}, wynik.CzasGry);
    drawTextInCell(painter, {10, 256}, wynik.IloscRund);
    painter.end();
    return picture;
}
