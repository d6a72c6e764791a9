#pragma once
// How the pictures set text: by character cell. A cell runs from the top of the
// face's tallest accented capital or tall letter down to the bottom of its deepest
// descender or ogonek, so a Polish name always fits the cell it is given. Faces
// often report less (the ascent of TeX Gyre Pagella leaves the accents out), so the
// cell is measured from the letters' ink, in the font as it is drawn.

#include <QFont>
#include <QPoint>
#include <QString>

class QPainter;

struct TextCell {
    int ascent = 0;  // rows above the baseline
    int descent = 0; // rows from the baseline down
    int height() const { return ascent + descent; }
};

// The cell of `font`: each side at least what the face itself reports.
TextCell textCell(const QFont& font);

// Draws `text` in the painter's font and pen with the top-left corner of its cell
// at `topLeft`, showing it as a one-line edit shows it (see shownText).
void drawTextInCell(QPainter& painter, QPoint topLeft, const QString& text);

// The width of `text` as drawTextInCell draws it in the painter's font.
int textWidth(const QPainter& painter, const QString& text);

// `text` as the name edits show it: line breaks and the other control characters
// that a one-line edit turns into blanks, turned into blanks. Tabs stay, and stop
// where they stop in the edit. A name is data; only its picture changes.
QString shownText(QString text);
