#pragma once
// The score panel, made from the players, the player to move and whether a game runs.

#include "game/GameTypes.h"

#include <QImage>
#include <vector>

// One band per player, 161 pixels wide; white where nothing is drawn, all white while
// no game runs. `toMove` is 1..N while a game runs. No players give a null picture.
QImage scorePanelPicture(const std::vector<TGracz>& gracze, int toMove, bool running);
