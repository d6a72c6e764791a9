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

QString isolated(const QString& text)
{
    return QChar(0x2068) + text + QChar(0x2069); // first strong isolate ... pop directional isolate
}

QString Werdykt(const TWynik& wynik)
{
    if (!wynik.Zwyciezca)
        return "Remis!";
    // The verb agrees with the name: a name ending in a lowercase "a" is taken as a
    // woman's. The name is joined as data, never read as a format, and isolated, so
    // that its writing direction (a right-to-left override, say) stays inside it and
    // the "!" ends the headline whatever the name holds.
    const QString& imie = *wynik.Zwyciezca;
    const QString wstawka = (imie.endsWith(u'a') ? "a " : " ") + isolated(imie);
    return "Zwyciężył" + wstawka + "!";
}

QString Przewaga(const TWynik& wynik)
{
    return wynik.Zwyciezca ? QString::asprintf("przewagą %d punktów", wynik.Przewaga) : QString();
}

QString CzasGry(const TWynik& wynik)
{
    const std::int64_t s = wynik.Sekundy;
    return QString::asprintf("Całkowity czas gry: %.2lld:%.2lld", (long long)(s / 60), (long long)(s % 60));
}

QString IloscRund(const TWynik& wynik)
{
    return QString::asprintf("Ilość rund: %d", wynik.LiczbaRund);
}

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
    drawTextEndingAt(painter, 280, 25, Werdykt(wynik));
    if (const QString przewaga = Przewaga(wynik); !przewaga.isEmpty()) {
        painter.setFont(bookAntiquaCell(14));
        drawTextEndingAt(painter, 280, 49, przewaga);
    }

    // Drawn after the headline and the margin, so it covers a margin that reaches it.
    painter.drawImage(QPoint(10, 60), QImage(":/WINNER.bmp"));

    const TGrupa& liderzy = wynik.Ranking.front();
    for (std::size_t i = 0; i < liderzy.size(); ++i)
        glyphs.Draw(painter, {10 + 15 * int(i), 10}, 2 * liderzy[i]);

    painter.setFont(bookAntiquaCell(16));
    drawTextInCell(painter, {10, 240}, CzasGry(wynik));
    drawTextInCell(painter, {10, 256}, IloscRund(wynik));
    painter.end();
    return picture;
}
