#pragma once
// The result screen, made from a game's result and its players: the ranking, the
// headline, the margin, the winner's picture and dots, the time and the rounds, on
// the largest board without its grid.

#include "game/GameTypes.h"
#include "game/Result.h"

#include <QImage>
#include <vector>

class GlyphList;

// `wynik` is ObliczWynik's result for `gracze` (two to four players).
QImage resultPicture(const TWynik& wynik, const std::vector<TGracz>& gracze, const GlyphList& glyphs);
