#pragma once
// The result screen, made from a game's result and its players: the ranking, the
// headline, the margin, the winner's picture and dots, the time and the rounds, on
// the largest board without its grid.

#include "game/GameTypes.h"
#include "game/Result.h"

#include <QImage>
#include <QString>
#include <vector>

class GlyphList;

// The result's lines, in the words the screen shows.
QString Werdykt(const TWynik& wynik);   // "Zwyciężył… !", the name isolated, or "Remis!"
QString Przewaga(const TWynik& wynik);  // "przewagą n punktów"; empty in a draw
QString CzasGry(const TWynik& wynik);   // "Całkowity czas gry: mm:ss"
QString IloscRund(const TWynik& wynik); // "Ilość rund: n"

// `text` between Unicode's first-strong isolate and pop-directional isolate: joined
// into a longer text, it takes its own writing direction and lends none to the rest.
QString isolated(const QString& text);

// `wynik` is ObliczWynik's result for `gracze` (two to four players).
QImage resultPicture(const TWynik& wynik, const std::vector<TGracz>& gracze, const GlyphList& glyphs);
