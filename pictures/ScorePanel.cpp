// The score panel: one band of 35 rows per player with the name, the score and a
// score bar in the player's colour, the player to move in bold. White is the
// panel's transparent colour, so whatever stays white shows the window beneath.

#include "ui/Unit1.h"

#include "pictures/Fonts.h"
#include "pictures/PlayerColours.h"
#include "pictures/TextCell.h"
#include "ui/ImageControl.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr int bandHeight = 35;
constexpr int panelWidth = 161;
constexpr int barLineLength = 140;
constexpr int barLines = 3;

// One step of green below white: the shadow shows, white would not.
const QColor shadow(255, 254, 255);

// Draws `text` with the top-left corner of its cell at `topLeft`, over a light
// shadow one pixel right and down.
void drawShadowed(QPainter& painter, QPoint topLeft, const QString& text, const QColor& colour)
{
    painter.setPen(shadow);
    drawTextInCell(painter, topLeft + QPoint(1, 1), text);
    painter.setPen(colour);
    drawTextInCell(painter, topLeft, text);
}

} // namespace

void TForma::Updatuj()
{
    const int players = int(Gracze.size());
    QImage panel(panelWidth, bandHeight * players, QImage::Format_RGB32);
    panel.fill(Qt::white);

    if (GraTrwa) {
        QPainter painter(&panel);
        // Smoothed edges would blend into white, the colour that is cut out.
        QFont font = crisp(bookAntiqua(13));

        for (int i = 0; i < players; ++i) {
            const int a = bandHeight * i;
            const QColor& colour = KoloryGraczy[i];
            font.setBold(i == Aktualny - 1);
            painter.setFont(font);

            drawShadowed(painter, {10, a}, Gracze[i].Imie, colour);

            const QString score = QString::number(Gracze[i].Punkty);
            const int w = textWidth(painter, score);
            drawShadowed(painter, {142 - w, a}, score, colour);

            // One pixel per point, in lines of 140, at most three lines. The bar's
            // rows are its line's row and the row above, as a 2-pixel pen draws it.
            int rest = Gracze[i].Punkty;
            for (int j = 0; j < barLines && rest > 0; ++j) {
                const int length = std::min(rest, barLineLength);
                painter.fillRect(QRect(10, a + 20 + 4 * j - 1, length, 2), colour);
                rest -= length;
            }
        }
    }

    ImGr->setPicture(std::move(panel));
}
