// The score panel: one band of 35 rows per player with the name, the score and a
// score bar in the player's colour, the player to move in bold. White is the
// panel's transparent colour, so whatever stays white shows the window beneath.

#include "pictures/ScorePanel.h"

#include "pictures/Fonts.h"
#include "pictures/PlayerColours.h"
#include "pictures/TextCell.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int BarLineLength = 140;
constexpr int BarLines = 3;

// One step of green below white: the shadow shows, white would not.
const QColor Shadow(255, 254, 255);

// Draws `text` with the top-left corner of its cell at `topLeft`, over a light
// shadow one pixel right and down.
void drawShadowed(QPainter& painter, QPoint topLeft, const QString& text, const QColor& colour)
{
    painter.setPen(Shadow);
    drawTextInCell(painter, topLeft + QPoint(1, 1), text);
    painter.setPen(colour);
    drawTextInCell(painter, topLeft, text);
}

} // namespace

QImage scorePanelPicture(const std::vector<TGracz>& gracze, int toMove, bool running)
{
    const int players = int(gracze.size());
    QImage panel(ScorePanelWidth, ScoreBandHeight * players, QImage::Format_RGB32);
    panel.fill(Qt::white);

    if (running) {
        Q_ASSERT(toMove >= 1 && toMove <= players);
        QPainter painter(&panel);
        // Smoothed edges would blend into white, the colour that is cut out.
        QFont font = crisp(bookAntiqua(13));

        for (int i = 0; i < players; ++i) {
            const int a = ScoreBandHeight * i;
            const QColor& colour = KoloryGraczy[i];
            font.setBold(i == toMove - 1);
            painter.setFont(font);

            drawShadowed(painter, {10, a}, gracze[i].Imie, colour);

            const QString score = QString::number(gracze[i].Punkty);
            const int w = textWidth(painter, score);
            drawShadowed(painter, {142 - w, a}, score, colour);

            // One pixel per point, in lines of 140, at most three lines. The bar's
            // rows are its line's row and the row above, as a 2-pixel pen draws it.
            int rest = gracze[i].Punkty;
            for (int j = 0; j < BarLines && rest > 0; ++j) {
                const int length = std::min(rest, BarLineLength);
                painter.fillRect(QRect(10, a + 20 + 4 * j - 1, length, 2), colour);
                rest -= length;
            }
        }
    }

    return panel;
}
